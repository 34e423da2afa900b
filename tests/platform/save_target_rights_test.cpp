// What a Save asks of the kernel about the file it replaces, and what the new file keeps of it.
// Whether its user may write the file is the kernel's answer, access lists included, also where
// the kernel lacks the newer call for it or a container's filter refuses that call. The new file
// is the saving user's, with the replaced file's mode, group (where the user may give it) and
// access list; no set-id bit of another's; nothing another user may read while it is written;
// and no failure where the file system keeps no owners or /proc is missing. Where owner or group
// change, every user and group may do what the old file let them, no more, as the kernel answers;
// a list that cannot be kept (a user namespace that maps only the user, a file system that keeps
// no lists) fails the Save, which tells it.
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
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "common/btrfs_mount.h"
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

// What `as` may do with `path` as the kernel answers their opens, in a thread of its own: "r" or
// "-", then "w" or "-".
QString f_may(const QString& path, const TestUser& as) {
  QString may = "??";
  std::thread([&] {
    const testing_support::ThreadUser user(as);
    if (!user.ok()) return;
    const auto opens = [&path](int flags) {
      const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      return fd >= 0;
    };
    may = QString(opens(O_RDONLY) ? "r" : "-") + (opens(O_WRONLY) ? "w" : "-");
  }).join();
  return may;
}

// What each of `users` may do with `path`, in their order.
QStringList f_each_may(const QString& path, const std::vector<TestUser>& users) {
  QStringList each;
  for (const TestUser& user : users) each << f_may(path, user);
  return each;
}

// A user with no name and in no group of the tests': anyone else.
const TestUser kAnyone{54321, 54321, {}};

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
  const TestUser third = users.user("third");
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
// saver's Save: the new file is the saver's, keeps the mode and what each user may do with it, and
// keeps the group where the saver may give it (a group the saver is in), else has the saver's own.
// Root's Save keeps the owner too, as the kernel lets root: the file stays the user's it was, with
// its very list.
TEST_F(SaveTargetRights, AFileReplacedKeepsItsModeAccessListAndGroupWhereItsUserMayGiveIt) {
  ASSERT_EQ(::chmod(QFile::encodeName(mine.path()).constData(), 0755), 0);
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
    EXPECT_EQ(f_each_may(path, {owner, saver, third, other, kAnyone}),
              QStringList({"rw", "rw", "r-", "rw", "rw"}));
    if (c.as == nullptr) {
      EXPECT_TRUE(after.acl == before.acl) << "the access list kept";
    }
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

// Files of another user the saver may write by an access-list entry, the groups each user's own,
// replaced by the saver's Save: the new file is the saver's, and the old owner may do with it what
// it could, by an entry of its own; nobody else may do more. The old list is read through a
// descriptor, also where the saver may write but not read the file.
TEST_F(SaveTargetRights, TheOldOwnerKeepsWhatItMayDoWithItsFileAndNobodyElseGains) {
  ASSERT_EQ(::chmod(QFile::encodeName(mine.path()).constData(), 0755), 0);
  const QString path = mine.filePath("drop.vud");
  const QString named = "u:" + TestUsers::f_name("saver");
  const struct {
    const char* name;
    mode_t mode;
    QString entry;
    gid_t group;
    QStringList may;  // the owner's, the third user's, the other user's, anyone's
  } cases[] = {
      {"read and write, the owner's group", 0660, named + ":rw", owner.gid, {"rw", "--", "--", "--"}},
      {"write only, the owner's group", 0600, named + ":w", owner.gid, {"rw", "--", "--", "--"}},
      {"read and write, others read", 0644, named + ":rw", owner.gid, {"rw", "r-", "r-", "r-"}},
      {"read and write, a group shared with the saver", 0640, named + ":rw", team, {"rw", "--", "--", "--"}},
      {"a mask that lets the named users only write",
       0600,
       named + ":rw,u:" + TestUsers::f_name("third") + ":rw,m::w",
       owner.gid,
       {"rw", "-w", "--", "--"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s_file_made(path, "old", owner.uid, c.group, c.mode, c.entry));
    ASSERT_EQ(f_each_may(path, {owner, third, other, kAnyone}), c.may) << "as the old file let them";
    const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", &saver, 0);
    ASSERT_TRUE(written.ok) << std::strerror(written.error);
    const FileSeen after = f_seen(path);
    EXPECT_EQ(after.bytes, QByteArray("new"));
    EXPECT_EQ(after.owner, saver.uid);
    EXPECT_EQ(after.group, c.group == team ? team : saver.gid);
    EXPECT_EQ(f_each_may(path, {owner, third, other, kAnyone}), c.may);
    EXPECT_EQ(f_may(path, saver).right(1), "w");
  }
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

// With `group`, the namespace maps the user's own group too, as desktop sandboxes do.
SavedInNamespace f_saved_in_namespace(const QString& path, const QString& installation,
                                      const QByteArray& bytes, const TestUser& as, bool group = false) {
  SavedInNamespace saved{false, 0, false, ENOSYS};
  const std::function<bool()> become = as.f_become();
  const QByteArray map = QByteArray::number(as.uid) + ' ' + QByteArray::number(as.uid) + " 1\n";
  const QByteArray group_map = QByteArray::number(as.gid) + ' ' + QByteArray::number(as.gid) + " 1\n";
  // The one map line each file takes, written whole.
  const auto s_written = [](const char* file, const QByteArray& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.constData(), text.size()) == text.size();
    if (fd >= 0) ::close(fd);
    return written;
  };
  int told[2];
  if (::pipe(told) != 0) return saved;
  const pid_t child = ::fork();
  if (child == 0) {
    SavedInNamespace result{false, 0, false, 0};
    // A change of user leaves the process undumpable, and its /proc files root's.
    if (!become() || ::prctl(PR_SET_DUMPABLE, 1) != 0 || ::unshare(CLONE_NEWUSER) != 0) {
      result.namespace_error = errno;
    } else if (!s_written("/proc/self/uid_map", map) ||
               (group && (!s_written("/proc/self/setgroups", "deny") ||
                          !s_written("/proc/self/gid_map", group_map)))) {
      result.namespace_error = errno;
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

// A Save in a namespace refused as a list it cannot hold: the old file `path` (seen `before`)
// whole, and `name` alone in its folder, no temporary left.
void s_expect_list_refused(const SavedInNamespace& saved, const QString& path, const FileSeen& before,
                           const QString& name) {
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.error, EINVAL) << std::strerror(saved.error);
  EXPECT_TRUE(saved.access_list);
  const FileSeen after = f_seen(path);
  EXPECT_EQ(after.bytes, QByteArray("old"));
  EXPECT_TRUE(after.owner == before.owner && after.group == before.group && after.mode == before.mode &&
              after.acl == before.acl);
  EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({name}));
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
  s_expect_list_refused(saved, path, before, "listed.vud");
}

// A colleague's file the saver may write by an entry, saved in a sandbox that maps only the
// saver's own user and group: the new file would be the saver's, and no list there can name the
// colleague and the group that must keep what they had, so the Save fails as for any list the
// namespace cannot hold, the old file whole and no temporary left.
TEST_F(SaveTargetRights, AnOwnerAndGroupTheUserNamespaceCannotNameFailTheSaveAndAreTold) {
  ASSERT_EQ(::chmod(QFile::encodeName(mine.path()).constData(), 0755), 0);
  const QString path = mine.filePath("shared.vud");
  ASSERT_TRUE(s_file_made(path, "old", owner.uid, team, 0660, "u:" + TestUsers::f_name("saver") + ":rw"));
  const FileSeen before = f_seen(path);
  const SavedInNamespace saved = f_saved_in_namespace(path, install.path(), "new", saver, true);
  if (saved.namespace_error != 0)
    GTEST_SKIP() << "no user namespace of the saver's own: " << std::strerror(saved.namespace_error);
  s_expect_list_refused(saved, path, before, "shared.vud");
}

// Users made with one primary group for all (useradd -N), as some systems make them: the saver; a
// colleague and a mate of theirs, both also in the group "proj"; and a member of the common group
// who is not in "proj". A folder of the saver's that everyone may pass through.
class SaveTargetCommonGroup : public testing::Test {
 protected:
  void SetUp() override {
    if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
    ASSERT_TRUE(testing_support::s_give_to(mine.path(), writer));
    ASSERT_EQ(::chmod(QFile::encodeName(mine.path()).constData(), 0755), 0);
  }

  const TestUsers users{{"common", "proj"},
                        {"writer", "colleague", "mate", "member"},
                        {{"colleague", {"proj"}}, {"mate", {"proj"}}},
                        "common"};
  const TestUser writer = users.user("writer");
  const TestUser colleague = users.user("colleague");
  const TestUser mate = users.user("mate");
  const TestUser member = users.user("member");
  const gid_t common = users.group("common");
  const gid_t proj = users.group("proj");
  QTemporaryDir install;
  QTemporaryDir mine;
};

// The colleague's files of group "proj", which the saver may write by an access-list entry or by
// the others' bits, replaced by the saver's Save: the new file is the saver's and of the saver's
// group, the common one, and still each user may do what the old file let them, no more, as the
// kernel answers: the colleague and "proj" by entries of their own, the common group as the old
// file let it (its own entry, else the others'). Root's Save keeps owner, group and list.
TEST_F(SaveTargetCommonGroup, EachUserAndGroupMayDoWhatTheOldFileLetThemNoMore) {
  const QString path = mine.filePath("shared.vud");
  const QString writer_entry = "u:" + TestUsers::f_name("writer") + ":rw";
  const struct {
    const char* name;
    mode_t mode;
    QString acl;  // setfacl's; none when empty
    const TestUser* as;
    QStringList may;  // the colleague's, the mate's, the member's, anyone's
  } cases[] = {
      {"an entry lets the saver write", 0660, writer_entry, &writer, {"rw", "rw", "--", "--"}},
      {"all may read but the common group",
       0644,
       "g:" + TestUsers::f_name("common") + ":-," + writer_entry,
       &writer,
       {"rw", "r-", "--", "r-"}},
      {"the others' bits let the saver write", 0662, "", &writer, {"rw", "rw", "-w", "-w"}},
      {"root saves", 0660, writer_entry, nullptr, {"rw", "rw", "--", "--"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s_file_made(path, "old", colleague.uid, proj, c.mode, c.acl));
    const FileSeen before = f_seen(path);
    ASSERT_EQ(f_each_may(path, {colleague, mate, member, kAnyone}), c.may) << "as the old file let them";
    const platform::SaveTarget::Written written = f_saved(path, install.path(), "new", c.as, 0);
    ASSERT_TRUE(written.ok) << std::strerror(written.error);
    const FileSeen after = f_seen(path);
    EXPECT_EQ(after.bytes, QByteArray("new"));
    EXPECT_EQ(after.owner, c.as != nullptr ? writer.uid : colleague.uid);
    EXPECT_EQ(after.group, c.as != nullptr ? common : proj);
    EXPECT_EQ(f_each_may(path, {colleague, mate, member, kAnyone}), c.may);
    EXPECT_EQ(f_may(path, writer), "rw");
    if (c.as == nullptr) {
      EXPECT_TRUE(after.acl == before.acl) << after.acl.size() << " entries";
    }
  }
}

// On a file system that keeps no access lists, the colleague's file that only others' bits let
// the saver write: where some user or group would lose or gain by the new owner and group, the
// Save is refused before the old file is touched, says it is the access list, and leaves no
// temporary; where all may do alike, it saves.
TEST_F(SaveTargetCommonGroup, WhereNoListCanKeepWhatEachMayDoTheSaveIsRefused) {
  const testing_support::BtrfsMount disk("noacl");
  if (!disk.why_not().isEmpty()) GTEST_SKIP() << disk.why_not().toStdString();
  const QString folder = disk.folder();
  ASSERT_TRUE(::chmod(QFile::encodeName(disk.outside()).constData(), 0755) == 0 &&
              ::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
  const QString path = QDir(folder).filePath("shared.vud");
  ASSERT_TRUE(s_file_made(path, "old", colleague.uid, proj, 0662));
  ASSERT_NE(QProcess::execute("setfacl", {"-m", "u:" + TestUsers::f_name("writer") + ":rw", path}), 0)
      << "the file system keeps no lists";
  const FileSeen before = f_seen(path);
  platform::SaveTarget::Written written = f_saved(path, install.path(), "new", &writer, 0);
  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(written.access_list);
  EXPECT_EQ(written.error, EOPNOTSUPP) << std::strerror(written.error);
  const FileSeen after = f_seen(path);
  EXPECT_EQ(after.bytes, QByteArray("old"));
  EXPECT_TRUE(after.owner == before.owner && after.group == before.group && after.mode == before.mode);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({"shared.vud"}));

  ASSERT_TRUE(s_file_made(path, "old", colleague.uid, proj, 0666));
  written = f_saved(path, install.path(), "new", &writer, 0);
  ASSERT_TRUE(written.ok) << std::strerror(written.error);
  EXPECT_EQ(f_seen(path).bytes, QByteArray("new"));
  EXPECT_EQ(f_seen(path).mode, 0666u);
}

}  // namespace
