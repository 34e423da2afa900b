// What a Save asks of the kernel about the file it replaces, and what the new file keeps of it.
// Whether its user may write the file is the kernel's answer, access lists included, also where
// the kernel lacks the newer call for it or a container's filter refuses that call. The new file
// is the saving user's, with the replaced file's mode, group (where the user may give it) and
// access list; no set-id bit of another's; nothing another user may read while it is written;
// and no failure where the file system keeps no owners or /proc is missing. A group that is not the
// old file's gets no more than the old file gave to others; a list that cannot be kept where the
// user namespace maps only the user fails the Save, which tells it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "common/file_bytes.h"
#include "common/given_to.h"
#include "common/ownerless_folder.h"
#include "common/syscall_refused.h"
#include "common/test_users.h"
#include "common/thread_user.h"
#include "platform/core/file_hooks.h"
#include "platform/core/save_target.h"
#include "platform/place/access_list.h"

namespace {

using testing_support::TestUser;
using testing_support::TestUsers;

// `path` made anew with `bytes`, of `owner` and `group`, mode `mode`, and the access-list entries
// `acl` as setfacl takes them (none when empty).
bool s_file_made(const QString& path, const QByteArray& bytes, uid_t owner, gid_t group, mode_t mode,
                 const QString& acl = {}) {
  QFile::remove(path);
  const QByteArray name = QFile::encodeName(path);
  return testing_support::s_put(path, bytes) && ::chown(name.constData(), owner, group) == 0 &&
         ::chmod(name.constData(), mode) == 0 &&
         (acl.isEmpty() || QProcess::execute("setfacl", {"-m", acl, path}) == 0);
}

// A file as a Save leaves it: its bytes, owner, group, mode and access list.
struct FileSeen {
  QByteArray bytes;
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  platform::AccessList acl;
};

FileSeen f_seen(const QString& path) {
  FileSeen seen;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) return seen;
  if (::fstat(fd, &st) == 0) {
    seen = {testing_support::f_bytes(path), st.st_uid, st.st_gid, st.st_mode & 07777,
            platform::f_access_list(fd, st)};
  }
  ::close(fd);
  return seen;
}

// The Save of `bytes` to `path` in a thread of its own, as `as` (root when null), whose calls to
// faccessat2 fail with `refused` (0: none do).
platform::SaveTarget::Written f_saved(const QString& path, const QString& installation,
                                      const QByteArray& bytes, const TestUser* as, int refused) {
  platform::SaveTarget::Written written{false, -1};
  std::thread([&] {
    std::optional<testing_support::ThreadUser> user;
    if (as != nullptr) {
      user.emplace(*as);
      if (!user->ok()) return;
    }
    if (refused != 0 && !testing_support::s_syscall_refused(testing_support::kFaccessat2, refused)) return;
    written = platform::SaveTarget(path, installation).f_write(bytes);
  }).join();
  return written;
}

// The error number `as` meets opening `path` to read it in a thread of its own; 0 where it opens.
int f_read_refusal(const QString& path, const TestUser& as) {
  int error = -1;
  std::thread([&] {
    const testing_support::ThreadUser user(as);
    if (!user.ok()) return;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    error = fd >= 0 ? 0 : errno;
    if (fd >= 0) ::close(fd);
  }).join();
  return error;
}

// Users of the tests' own: the saver; the owner of files the saver replaces, who shares the group
// "team" with the saver; a third user that access lists name; and another who looks in. A folder
// of the saver's own, and one that stands for the installation, which no Save here is in.
class SaveTargetRights : public testing::Test {
 protected:
  void SetUp() override {
    if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
    ASSERT_TRUE(testing_support::s_give_to(mine.path(), saver));
  }

  const TestUsers users{
      {"team"}, {"saver", "owner", "third", "other"}, {{"saver", {"team"}}, {"owner", {"team"}}}};
  const TestUser saver = users.user("saver");
  const TestUser owner = users.user("owner");
  const TestUser other = users.user("other");
  const gid_t team = users.group("team");
  QTemporaryDir install;
  QTemporaryDir mine;
};

// A file of another user that its mode keeps from the saver and an access-list entry lets the
// saver write, and one of root's the saver may not write. Each saved as the saver where the
// kernel answers faccessat2, where it lacks it (ENOSYS) and where a filter refuses it (EPERM):
// the first is replaced, the second told "Permission denied" and left as it was.
TEST_F(SaveTargetRights, WhetherTheUserMayWriteIsTheKernelsAnswerWhereItsNewerCallIsMissing) {
  const QString shared = mine.filePath("shared.vud");
  const QString roots = mine.filePath("roots.vud");
  const QString entry = "u:" + TestUsers::f_name("saver") + ":rw";
  const struct {
    const char* name;
    int refused;
  } kernels[] = {{"faccessat2 answered", 0}, {"faccessat2 missing", ENOSYS}, {"faccessat2 refused", EPERM}};
  for (const auto& k : kernels) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(s_file_made(shared, "old", owner.uid, owner.gid, 0644, entry) &&
                s_file_made(roots, "old", 0, 0, 0644));
    const platform::SaveTarget::Written to_shared = f_saved(shared, install.path(), "new", &saver, k.refused);
    EXPECT_TRUE(to_shared.ok) << std::strerror(to_shared.error);
    EXPECT_EQ(testing_support::f_bytes(shared), QByteArray("new"));
    const FileSeen before = f_seen(roots);
    const platform::SaveTarget::Written to_roots = f_saved(roots, install.path(), "new", &saver, k.refused);
    EXPECT_FALSE(to_roots.ok);
    EXPECT_EQ(to_roots.error, EACCES) << std::strerror(to_roots.error);
    const FileSeen after = f_seen(roots);
    EXPECT_TRUE(after.bytes == before.bytes && after.owner == before.owner && after.mode == before.mode);
    EXPECT_EQ(QDir(mine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"roots.vud", "shared.vud"}));
  }
}

// Another user's file of mode 0666 with an access-list entry for a third user, replaced by the
// saver's Save: the new file is the saver's, keeps the mode and the access list, and keeps the
// group where the saver may give it (a group the saver is in), else has the saver's own. Root's
// Save keeps the owner too, as the kernel lets root: the file stays the user's it was.
TEST_F(SaveTargetRights, AFileReplacedKeepsItsModeAccessListAndGroupWhereItsUserMayGiveIt) {
  const QString path = mine.filePath("shared.vud");
  const struct {
    const char* name;
    const TestUser* as;
    gid_t group;  // the file's
    uid_t owner_after;
    gid_t group_after;
  } cases[] = {
      {"the saver, the file's group one of theirs", &saver, team, saver.uid, team},
      {"the saver, the file's group the owner's own", &saver, owner.gid, saver.uid, saver.gid},
      {"root", nullptr, team, owner.uid, team},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s_file_made(path, "old", owner.uid, c.group, 0666, "u:" + TestUsers::f_name("third") + ":r"));
    const FileSeen before = f_seen(path);
    ASSERT_EQ(before.mode, 0666u);
    ASSERT_EQ(before.acl.size(), 5u) << "owner, owning group, the third user, mask, others";
    const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", c.as, 0);
    ASSERT_TRUE(written.ok) << std::strerror(written.error);
    const FileSeen after = f_seen(path);
    EXPECT_EQ(after.bytes, QByteArray("new"));
    EXPECT_EQ(after.owner, c.owner_after);
    EXPECT_EQ(after.group, c.group_after);
    EXPECT_EQ(after.mode, 0666u);
    EXPECT_TRUE(after.acl == before.acl) << "the access list kept";
    EXPECT_EQ(QDir(mine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"shared.vud"}));
  }
}

// A file without an access list, in a folder whose default list gives each new file an entry:
// replaced by the saver's Save, the new file has no list either, and the file's mode.
TEST_F(SaveTargetRights, AFileWithoutAnAccessListIsReplacedByOneWithoutItWhateverTheFolderGives) {
  ASSERT_EQ(
      QProcess::execute("setfacl", {"-d", "-m", "u:" + TestUsers::f_name("third") + ":rw", mine.path()}), 0);
  const QString path = mine.filePath("own.vud");
  ASSERT_TRUE(s_file_made(path, "old", saver.uid, saver.gid, 0640) &&
              QProcess::execute("setfacl", {"-b", path}) == 0 &&
              ::chmod(QFile::encodeName(path).constData(), 0640) == 0);
  const FileSeen before = f_seen(path);
  ASSERT_EQ(before.acl.size(), 3u) << "owner, owning group, others";
  const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", &saver, 0);
  ASSERT_TRUE(written.ok) << std::strerror(written.error);
  const FileSeen after = f_seen(path);
  EXPECT_EQ(after.bytes, QByteArray("new"));
  EXPECT_EQ(after.mode, 0640u);
  EXPECT_TRUE(after.acl == before.acl) << after.acl.size() << " entries";
}

// Another user's file the saver may write but not read, by an access-list entry: read through a
// descriptor all the same, its list is kept.
TEST_F(SaveTargetRights, AFileItsUserMayWriteButNotReadKeepsItsAccessList) {
  const QString path = mine.filePath("drop.vud");
  ASSERT_TRUE(s_file_made(path, "old", owner.uid, owner.gid, 0600, "u:" + TestUsers::f_name("saver") + ":w"));
  const FileSeen before = f_seen(path);
  const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", &saver, 0);
  ASSERT_TRUE(written.ok) << std::strerror(written.error);
  const FileSeen after = f_seen(path);
  EXPECT_EQ(after.bytes, QByteArray("new"));
  EXPECT_EQ(after.owner, saver.uid);
  EXPECT_EQ(after.mode, before.mode);
  EXPECT_TRUE(after.acl == before.acl) << after.acl.size() << " entries";
}

// What another user met, looking into the folder while the Save wrote its new file: the error
// number of each open of a temporary file (0: it opened). The step watcher is a plain function, so
// what it sees is kept here for the test to read once the Save is over.
struct OthersLook {
  const TestUser* as = nullptr;
  QString folder;
  std::vector<int> opens;
};
OthersLook g_others_look;

// At the Save's write, another user lists the folder and opens every file there but the old one.
void s_others_look(platform::FileStep step) {
  if (step != platform::FileStep::Write) return;
  std::thread([] {
    // A new thread has the saver's ids, and root's saved one to become root again by.
    if (::syscall(SYS_setresuid, 0, 0, -1) != 0) return;
    const testing_support::ThreadUser user(*g_others_look.as);
    if (!user.ok()) return;
    const QDir folder(g_others_look.folder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      if (name == "secret.vud") continue;
      const int fd = ::open(QFile::encodeName(folder.filePath(name)).constData(), O_RDONLY | O_CLOEXEC);
      g_others_look.opens.push_back(fd >= 0 ? 0 : errno);
      if (fd >= 0) ::close(fd);
    }
  }).join();
}

// The saver's file of mode 0600 in a folder every user may list, replaced while the umask would
// let others read a new file: the other user, trying to open the new file as its bytes are about
// to be written (a descriptor opened then would read them all), is refused.
TEST_F(SaveTargetRights, NoOtherUserOpensTheNewFileWhileItIsWritten) {
  ASSERT_EQ(::chmod(QFile::encodeName(mine.path()).constData(), 0755), 0);
  const QString path = mine.filePath("secret.vud");
  ASSERT_TRUE(s_file_made(path, "old", saver.uid, saver.gid, 0600));
  g_others_look = {&other, mine.path(), {}};
  const mode_t umask_before = ::umask(022);
  platform::s_set_step_watcher(s_others_look);
  const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", &saver, 0);
  platform::s_set_step_watcher(nullptr);
  ::umask(umask_before);
  ASSERT_TRUE(written.ok) << std::strerror(written.error);
  EXPECT_EQ(g_others_look.opens, std::vector<int>({EACCES})) << "one new file, refused to the other user";
  const FileSeen after = f_seen(path);
  EXPECT_EQ(after.bytes, QByteArray("new"));
  EXPECT_EQ(after.owner, saver.uid);
  EXPECT_EQ(after.mode, 0600u);
}

// Files of set-id modes, in a folder every user may write, replaced by a Save. A set-id bit stays
// only where the new file has the owner (set-user-id) or the group (set-group-id) it was given
// with: another's file becomes the saver's without them, the saver's own keeps them, and root's
// Save, which keeps owner and group, keeps them too.
TEST_F(SaveTargetRights, ASetIdBitStaysOnlyWithTheOwnerOrGroupItWasGivenWith) {
  QTemporaryDir shared;
  ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
  const QString path = shared.filePath("program.vud");
  const struct {
    const char* name;
    const TestUser& of;
    gid_t group;
    mode_t mode;
    const TestUser* as;
    uid_t owner_after;
    gid_t group_after;
    mode_t mode_after;
  } cases[] = {
      {"another's, set-user-id", owner, owner.gid, 04666, &saver, saver.uid, saver.gid, 0666},
      {"another's, both bits", owner, owner.gid, 06666, &saver, saver.uid, saver.gid, 0666},
      {"another's program, both bits", owner, owner.gid, 06777, &saver, saver.uid, saver.gid, 0777},
      {"another's, set-group-id of a group of the saver's", owner, team, 02666, &saver, saver.uid, team,
       0666},
      {"the saver's own program, set-user-id", saver, saver.gid, 04755, &saver, saver.uid, saver.gid, 04755},
      {"the saver's own, set-group-id of its group", saver, team, 02775, &saver, saver.uid, team, 02775},
      {"the saver's own, set-group-id of another's group", saver, owner.gid, 02777, &saver, saver.uid,
       saver.gid, 0777},
      {"a user's program saved by root", owner, owner.gid, 04755, nullptr, owner.uid, owner.gid, 04755},
      {"a user's, both bits, saved by root", owner, team, 06775, nullptr, owner.uid, team, 06775},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s_file_made(path, "old", c.of.uid, c.group, c.mode));
    ASSERT_EQ(f_seen(path).mode, c.mode);
    const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", c.as, 0);
    ASSERT_TRUE(written.ok) << std::strerror(written.error);
    const FileSeen after = f_seen(path);
    EXPECT_EQ(after.bytes, QByteArray("new"));
    EXPECT_EQ(after.owner, c.owner_after);
    EXPECT_EQ(after.group, c.group_after);
    EXPECT_EQ(after.mode, c.mode_after) << std::oct << after.mode;
  }
}

// In a folder whose set-group-id bit gives each new file its group, another's file of a group the
// saver is not in: the saver may not give it that group, and the new file has the folder's.
TEST_F(SaveTargetRights, AFileWhoseGroupTheSaverMayNotGiveTakesTheGroupASetGroupIdFolderGives) {
  QTemporaryDir shared;
  const QByteArray folder = QFile::encodeName(shared.path());
  ASSERT_TRUE(::chown(folder.constData(), 0, team) == 0 && ::chmod(folder.constData(), 02777) == 0);
  const QString path = shared.filePath("shared.vud");
  ASSERT_TRUE(s_file_made(path, "old", owner.uid, owner.gid, 0666));
  const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", &saver, 0);
  ASSERT_TRUE(written.ok) << std::strerror(written.error);
  const FileSeen after = f_seen(path);
  EXPECT_EQ(after.owner, saver.uid);
  EXPECT_EQ(after.group, team);
  EXPECT_EQ(after.mode, 0666u);
}

// A file system whose every change of owner answers ENOSYS: a Save over a file there keeps what
// it may and succeeds. The new file's group is root's, not the old one's, so its group may read no
// more than others could.
TEST_F(SaveTargetRights, AFileIsReplacedWhereTheFileSystemKeepsNoOwners) {
  QTemporaryDir work;
  const QString backing = work.filePath("backing");
  const QString shown = work.filePath("shown");
  ASSERT_TRUE(QDir().mkpath(backing) && QDir().mkpath(shown));
  ASSERT_TRUE(s_file_made(QDir(backing).filePath("kept.vud"), "old", 4242, 4242, 0640));
  const testing_support::OwnerlessFolder ownerless(backing, shown);
  if (ownerless.no_fuse()) GTEST_SKIP() << ownerless.why_not().toStdString();
  ASSERT_TRUE(ownerless.why_not().isEmpty()) << ownerless.why_not().toStdString();
  const QString path = QDir(shown).filePath("kept.vud");
  ASSERT_NE(::chown(QFile::encodeName(path).constData(), 0, 0), 0);
  ASSERT_EQ(errno, ENOSYS);
  const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", nullptr, 0);
  ASSERT_TRUE(written.ok) << std::strerror(written.error);
  EXPECT_EQ(testing_support::f_bytes(path), QByteArray("new"));
  EXPECT_EQ(f_seen(path).mode, 0600u);
  EXPECT_EQ(QDir(backing).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"kept.vud"}));
}

// In a mount namespace of its own whose /proc is an empty folder, as in a chroot or a container
// without one: a Save over a file with an access list succeeds and keeps the list.
TEST_F(SaveTargetRights, AFileIsReplacedWithItsAccessListWhereProcIsMissing) {
  const QString path = mine.filePath("listed.vud");
  ASSERT_TRUE(s_file_made(path, "old", 0, 0, 0640, "u:4242:rw"));
  const FileSeen before = f_seen(path);
  ASSERT_EQ(before.acl.size(), 5u) << "owner, owning group, the named user, mask, others";
  platform::SaveTarget::Written written{false, -1};
  QString why_not;
  std::thread([&] {
    // A thread's own mount namespace: the test's other threads keep theirs.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
      why_not = QString::fromLocal8Bit(std::strerror(errno));
      return;
    }
    if (::access("/proc/self", F_OK) == 0) {
      why_not = "/proc is still there";
      return;
    }
    written = platform::SaveTarget(path, install.path()).f_write("new");
  }).join();
  if (!why_not.isEmpty()) GTEST_SKIP() << "no mount namespace without /proc: " << why_not.toStdString();
  ASSERT_TRUE(written.ok) << std::strerror(written.error);
  const FileSeen after = f_seen(path);
  EXPECT_EQ(after.bytes, QByteArray("new"));
  EXPECT_EQ(after.mode, before.mode);
  EXPECT_TRUE(after.acl == before.acl) << after.acl.size() << " entries";
}

// The Save of `bytes` to `path` by a child process of `as` in a user namespace of its own that maps
// only that user, as desktop sandboxes run applications. The namespace needs a process of one
// thread, which only a child of the test's is.
struct SavedInNamespace {
  bool ok = false;
  int error = 0;
  bool access_list = false;
  int namespace_error = 0;  // why no such namespace could be made; 0 when it was
};

SavedInNamespace f_saved_in_namespace(const QString& path, const QString& installation,
                                      const QByteArray& bytes, const TestUser& as) {
  SavedInNamespace saved{false, 0, false, ENOSYS};
  const std::function<bool()> become = as.f_become();
  const QByteArray map = QByteArray::number(as.uid) + ' ' + QByteArray::number(as.uid) + " 1\n";
  int told[2];
  if (::pipe(told) != 0) return saved;
  const pid_t child = ::fork();
  if (child == 0) {
    SavedInNamespace result{false, 0, false, 0};
    // A change of user leaves the process undumpable, and its /proc files root's.
    if (!become() || ::prctl(PR_SET_DUMPABLE, 1) != 0 || ::unshare(CLONE_NEWUSER) != 0) {
      result.namespace_error = errno;
    } else {
      const int fd = ::open("/proc/self/uid_map", O_WRONLY | O_CLOEXEC);
      if (fd < 0 || ::write(fd, map.constData(), map.size()) != map.size()) result.namespace_error = errno;
      if (fd >= 0) ::close(fd);
    }
    if (result.namespace_error == 0) {
      const platform::SaveTarget::Written written = platform::SaveTarget(path, installation).f_write(bytes);
      result.ok = written.ok;
      result.error = written.error;
      result.access_list = written.access_list;
    }
    const bool sent = ::write(told[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::_exit(sent ? 0 : 1);
  }
  ::close(told[1]);
  if (child > 0 && ::read(told[0], &saved, sizeof saved) != static_cast<ssize_t>(sizeof saved))
    saved.namespace_error = ECHILD;
  ::close(told[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return saved;
}

// The saver's own file with an entry for a third user, saved in a user namespace that maps only
// the saver: the third user's entry cannot be given there, so the Save fails and says it is the
// access list, the old file whole and no temporary left.
TEST_F(SaveTargetRights, AnAccessListTheUserNamespaceCannotHoldFailsTheSaveAndIsTold) {
  ASSERT_EQ(::chmod(QFile::encodeName(mine.path()).constData(), 0755), 0);
  const QString path = mine.filePath("listed.vud");
  ASSERT_TRUE(s_file_made(path, "old", saver.uid, saver.gid, 0640, "u:" + TestUsers::f_name("third") + ":r"));
  const FileSeen before = f_seen(path);
  ASSERT_EQ(before.acl.size(), 5u) << "owner, owning group, the third user, mask, others";
  const SavedInNamespace saved = f_saved_in_namespace(path, install.path(), "new", saver);
  if (saved.namespace_error != 0)
    GTEST_SKIP() << "no user namespace of the saver's own: " << std::strerror(saved.namespace_error);
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.error, EINVAL) << std::strerror(saved.error);
  EXPECT_TRUE(saved.access_list);
  const FileSeen after = f_seen(path);
  EXPECT_EQ(after.bytes, QByteArray("old"));
  EXPECT_TRUE(after.owner == before.owner && after.group == before.group && after.mode == before.mode &&
              after.acl == before.acl);
  EXPECT_EQ(QDir(mine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"listed.vud"}));
}

// Users made with one primary group for all (useradd -N), as some systems make them: the saver; a
// colleague, also in the group "proj"; and a member of the common group who is not in "proj". A
// folder of the saver's that everyone may pass through.
class SaveTargetCommonGroup : public testing::Test {
 protected:
  void SetUp() override {
    if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
    ASSERT_TRUE(testing_support::s_give_to(mine.path(), writer));
    ASSERT_EQ(::chmod(QFile::encodeName(mine.path()).constData(), 0755), 0);
  }

  const TestUsers users{
      {"common", "proj"}, {"writer", "colleague", "member"}, {{"colleague", {"proj"}}}, "common"};
  const TestUser writer = users.user("writer");
  const TestUser colleague = users.user("colleague");
  const TestUser member = users.user("member");
  const gid_t common = users.group("common");
  const gid_t proj = users.group("proj");
  QTemporaryDir install;
  QTemporaryDir mine;
};

// The colleague's file of group "proj", which the saver may write by an access-list entry or by
// the others' bits, replaced by the saver's Save: the new file takes the saver's group, which may
// not read what "proj" could, but only what others could; the member of the common group does not
// read the new content. With a list its owning-group entry loses what others lack and the mask
// stays; without one the mode's group bits do.
TEST_F(SaveTargetCommonGroup, AGroupThatIsNotTheOldOneGetsNoMoreThanTheOldFileGaveToOthers) {
  using Kind = platform::AccessEntry::Kind;
  const QString path = mine.filePath("shared.vud");
  const struct {
    const char* name;
    mode_t mode;
    const char* entry;  // setfacl's, the saver's name before it; none when empty
    mode_t mode_after;
    platform::AccessList acl_after;
  } cases[] = {
      {"an access-list entry lets the saver write",
       0660,
       ":rw",
       0660,
       {{Kind::Owner, -1, 6},
        {Kind::User, writer.uid, 6},
        {Kind::OwningGroup, -1, 0},
        {Kind::Mask, -1, 6},
        {Kind::Other, -1, 0}}},
      {"the others' bits let the saver write",
       0662,
       "",
       0622,
       {{Kind::Owner, -1, 6}, {Kind::OwningGroup, -1, 2}, {Kind::Other, -1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString entry = *c.entry != '\0' ? "u:" + TestUsers::f_name("writer") + c.entry : QString();
    ASSERT_TRUE(s_file_made(path, "old", colleague.uid, proj, c.mode, entry));
    ASSERT_EQ(f_read_refusal(path, member), EACCES) << "the member may not read the old file";
    const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", &writer, 0);
    ASSERT_TRUE(written.ok) << std::strerror(written.error);
    const FileSeen after = f_seen(path);
    EXPECT_EQ(after.bytes, QByteArray("new"));
    EXPECT_EQ(after.owner, writer.uid);
    EXPECT_EQ(after.group, common);
    EXPECT_EQ(after.mode, c.mode_after) << std::oct << after.mode;
    EXPECT_TRUE(after.acl == c.acl_after) << after.acl.size() << " entries";
    EXPECT_EQ(f_read_refusal(path, member), EACCES) << "the member may not read the new file";
  }
}

}  // namespace
