// The replacing of a file whole, as the disk and the file system answer it: the new file synced
// before its rename and the folder after, a folder sync that fails told, a new name given what any
// new file of the process gets, and each call that fails as a disk or a file system would either
// failing the replacing with the old file as it was or, where it only refuses a right, not.
#include "platform/place/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/file_bytes.h"
#include "common/ownerless_folder.h"
#include "platform/place/access_list.h"
#include "platform/place/folder_fd.h"

namespace {

const platform::PlaceMark kMark{".test-replace-", false};

platform::FolderFd f_folder(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return platform::FolderFd(fd, fd < 0 ? errno : 0);
}

platform::Replaced f_replaced(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
  const platform::FolderFd fd = f_folder(folder);
  if (!fd.ok()) return {false, fd.error()};
  return platform::f_file_replaced(fd.get(), name, bytes, kMark, {});
}

QStringList f_names(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A file's bytes, mode and access list, read from its path.
struct FileSeen {
  QByteArray bytes;
  mode_t mode = 0;
  platform::AccessList acl;
  bool operator==(const FileSeen&) const = default;
};

FileSeen f_seen(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) return {};
  FileSeen seen;
  if (::fstat(fd, &st) == 0)
    seen = {testing_support::f_bytes(path), st.st_mode & 07777, platform::f_access_list(fd, st)};
  ::close(fd);
  return seen;
}

// The syncs the placing asks for, as the file system met them: what was synced and what the
// target's name held at that moment. The observer is a plain function, so it reports here.
struct SyncSeen {
  bool folder = false;
  ino_t inode = 0;
  QByteArray target_bytes;  // what the target's name held then
  bool operator==(const SyncSeen&) const = default;
};
QString g_target;
std::vector<SyncSeen> g_syncs;
int g_folder_sync_answer = 0;
int g_file_sync_answer = 0;

int f_sync_observed(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  g_syncs.push_back({S_ISDIR(st.st_mode), st.st_ino, testing_support::f_bytes(g_target)});
  const int answer = S_ISDIR(st.st_mode) ? g_folder_sync_answer : g_file_sync_answer;
  if (answer != 0) {
    errno = answer;
    return -1;
  }
  return ::fsync(fd);
}

class FileReplace : public testing::Test {
 protected:
  void SetUp() override {
    g_syncs.clear();
    g_folder_sync_answer = 0;
    g_file_sync_answer = 0;
    g_target = folder.filePath("kept.vud");
    platform::g_place_fsync = f_sync_observed;
  }
  void TearDown() override { platform::g_place_fsync = ::fsync; }

  QTemporaryDir folder;
};

// A file replaced and a new name: the new file is synced while the name still holds what it held,
// and the folder once the name holds the new file, that file being the one synced.
TEST_F(FileReplace, TheNewFileIsSyncedBeforeItsRenameAndTheFolderAfter) {
  for (const bool replaces : {true, false}) {
    SCOPED_TRACE(replaces ? "a file replaced" : "a new name");
    QFile::remove(g_target);
    if (replaces) {
      ASSERT_TRUE(testing_support::s_put(g_target, "old"));
    }
    g_syncs.clear();
    const platform::Replaced replaced = f_replaced(folder.path(), "kept.vud", "new");
    ASSERT_TRUE(replaced.ok) << std::strerror(replaced.error);
    struct stat target {};
    struct stat holder {};
    ASSERT_EQ(::stat(QFile::encodeName(g_target).constData(), &target), 0);
    ASSERT_EQ(::stat(QFile::encodeName(folder.path()).constData(), &holder), 0);
    const std::vector<SyncSeen> expected{{false, target.st_ino, replaces ? "old" : ""},
                                         {true, holder.st_ino, "new"}};
    EXPECT_TRUE(g_syncs == expected) << g_syncs.size() << " syncs";
  }
}

// How many descriptors of this process are open on the file of status `st`.
int f_held_open(const struct stat& st) {
  int held = 0;
  const long most = ::sysconf(_SC_OPEN_MAX);
  for (int fd = 0; fd < (most > 0 && most < 65536 ? most : 65536); ++fd) {
    struct stat seen {};
    if (::fstat(fd, &seen) == 0 && seen.st_dev == st.st_dev && seen.st_ino == st.st_ino) ++held;
  }
  return held;
}

// Its rights given, the old file is let go before the rename: a file system that keeps a replaced
// file that is still open under a hidden name of its own (NFS, FUSE) would leave that name beside
// the new file.
TEST_F(FileReplace, TheOldFileIsNotHeldOpenOverTheRename) {
  ASSERT_TRUE(testing_support::s_put(g_target, "old"));
  struct stat old {};
  ASSERT_EQ(::stat(QFile::encodeName(g_target).constData(), &old), 0);
  const platform::FolderFd fd = f_folder(folder.path());
  ASSERT_TRUE(fd.ok());
  int held_at_rename = -1;
  const platform::Replaced replaced = platform::f_file_replaced(
      fd.get(), "kept.vud", "new", kMark, [&](platform::PlaceStep step, const QByteArray&) {
        if (step == platform::PlaceStep::Rename) held_at_rename = f_held_open(old);
        return 0;
      });
  ASSERT_TRUE(replaced.ok) << std::strerror(replaced.error);
  EXPECT_EQ(held_at_rename, 0);
  EXPECT_EQ(testing_support::f_bytes(g_target), QByteArray("new"));
}

// The folder's sync after the rename: a failure is told, the file being in place; a file system
// that cannot sync folders (EINVAL) is no failure. A failed sync of the new file fails the
// replacing before its rename: the old file whole, no temporary left.
TEST_F(FileReplace, ASyncThatFailsIsTold) {
  const struct {
    const char* name;
    int file_answer;
    int folder_answer;
    bool ok;
    int error;
    int unsynced;
  } cases[] = {
      {"the folder's sync fails", 0, EIO, true, 0, EIO},
      {"the folder cannot be synced", 0, EINVAL, true, 0, 0},
      {"the file's sync fails", EIO, 0, false, EIO, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(testing_support::s_put(g_target, "old"));
    g_file_sync_answer = c.file_answer;
    g_folder_sync_answer = c.folder_answer;
    const platform::Replaced replaced = f_replaced(folder.path(), "kept.vud", "new");
    EXPECT_EQ(replaced.ok, c.ok);
    EXPECT_EQ(replaced.error, c.error) << std::strerror(replaced.error);
    EXPECT_EQ(replaced.unsynced, c.unsynced) << std::strerror(replaced.unsynced);
    EXPECT_EQ(testing_support::f_bytes(g_target), c.ok ? QByteArray("new") : QByteArray("old"));
    EXPECT_EQ(f_names(folder.path()), QStringList({"kept.vud"}));
  }
}

// A name that held nothing gets what any new file of this process gets: the umask's mode, or the
// folder's default access list, whose named user may then read and write it.
TEST_F(FileReplace, ANewNameGetsWhatAnyNewFileOfTheProcessGets) {
  const mode_t umask_before = ::umask(027);
  const platform::Replaced by_umask = f_replaced(folder.path(), "kept.vud", "new");
  ::umask(umask_before);
  ASSERT_TRUE(by_umask.ok) << std::strerror(by_umask.error);
  EXPECT_EQ(f_seen(g_target).mode, 0640u) << std::oct << f_seen(g_target).mode;

  QTemporaryDir listed;
  ASSERT_EQ(QProcess::execute("setfacl", {"-d", "-m", "u:4242:rw", listed.path()}), 0);
  const QString path = listed.filePath("kept.vud");
  const mode_t umask_then = ::umask(077);
  const platform::Replaced by_list = f_replaced(listed.path(), "kept.vud", "new");
  ::umask(umask_then);
  ASSERT_TRUE(by_list.ok) << std::strerror(by_list.error);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_TRUE(platform::f_access_grants(f_seen(path).acl, st, 4242, 4242, {}, 6))
      << "the named user reads and writes it";
}

// A folder shown by a file system whose calls fail on command and that keeps no access lists,
// holding another's file of mode 0640 with an access list. A call that fails as a disk would (the
// look at the old file, its open, the read of its list, the change of owner, the new file's close)
// fails the replacing, the old file as it was; so does an owner that is not this process's to give,
// since no list can name the old owner there (EOPNOTSUPP, as the refusal of that list); a file
// system that keeps no owners at all, or a mode refused, does not.
TEST_F(FileReplace, EachFailingCallFailsTheReplacingOrOnlyKeepsARight) {
  platform::g_place_fsync = ::fsync;
  QTemporaryDir work;
  const QString backing = work.filePath("backing");
  const QString shown = work.filePath("shown");
  ASSERT_TRUE(QDir().mkpath(backing) && QDir().mkpath(shown));
  const QString old_path = QDir(backing).filePath("kept.vud");
  testing_support::OwnerlessFolder fs(backing, shown, work.filePath("control"));
  if (fs.no_fuse()) GTEST_SKIP() << fs.why_not().toStdString();
  ASSERT_TRUE(fs.why_not().isEmpty()) << fs.why_not().toStdString();
  // The look at the old file fails once: a later call, the rename, would fail on its own.
  const struct {
    const char* call;
    const char* name;
    int error;
    long times;
    int expected;  // the replacing's error; 0: it succeeds
  } cases[] = {
      {"getattr", "kept.vud", EIO, 1, EIO},  {"open", "kept.vud", EIO, 0, EIO},
      {"getxattr", "kept.vud", EIO, 0, EIO}, {"chown", "*", EIO, 0, EIO},
      {"flush", "*", EIO, 0, EIO},           {"chown", "*", EINVAL, 0, EOPNOTSUPP},
      {"chown", "*", EPERM, 0, EOPNOTSUPP},  {"chown", "*", ENOSYS, 0, 0},
      {"chmod", "*", EPERM, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::strerror(c.error));
    ASSERT_TRUE(fs.s_fail("getattr", "-", 0));
    QFile::remove(old_path);
    const QByteArray name = QFile::encodeName(old_path);
    ASSERT_TRUE(testing_support::s_put(old_path, "old") && ::chown(name.constData(), 4242, 4242) == 0 &&
                ::chmod(name.constData(), 0640) == 0 &&
                QProcess::execute("setfacl", {"-m", "u:4243:r", old_path}) == 0);
    const FileSeen before = f_seen(old_path);
    ASSERT_TRUE(fs.s_fail(c.call, c.name, c.error, c.times));
    const platform::Replaced replaced = f_replaced(shown, "kept.vud", "new");
    ASSERT_TRUE(fs.s_fail("getattr", "-", 0));
    EXPECT_EQ(replaced.ok, c.expected == 0);
    EXPECT_EQ(replaced.error, c.expected) << std::strerror(replaced.error);
    EXPECT_EQ(replaced.access_list, c.expected == EOPNOTSUPP);
    if (c.expected != 0)
      EXPECT_TRUE(f_seen(old_path) == before) << "the old file as it was";
    else
      EXPECT_EQ(testing_support::f_bytes(old_path), QByteArray("new"));
    EXPECT_EQ(f_names(backing), QStringList({"kept.vud"}));
  }
}

}  // namespace
