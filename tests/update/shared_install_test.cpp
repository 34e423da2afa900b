// An installation shared by a group: the folder A:G mode 2775 (or 3775, with the sticky bit), its
// files writable by G. Whatever a member's or the superuser's run leaves when killed, the next
// member's run can go on from it; a run that meets the lock of a running update says so, and is
// never told to remove a file in use; a file found under the lock's name changes hands empty.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>

#include "common/btrfs_mount.h"
#include "common/file_read_loop.h"
#include "common/test_users.h"
#include "run_lock.h"
#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

// Users of no account: the system needs none to run a process as them.
constexpr uid_t c_owner = 4001;
constexpr uid_t c_member = 4002;
constexpr uid_t c_other_member = 4003;
constexpr uid_t c_stranger = 4004;  // no member
constexpr gid_t c_group = 4100;
constexpr gid_t c_own_group = 4200;  // each member's own group, not the installation's

const QString c_busy = "別の更新プログラムが実行中のため、更新を中止しました。";
const QString c_lock_name = "nelvo.update-lock";

// Makes this process `uid`, a member of the installation's group; false when it cannot.
bool f_become(uid_t uid) {
  if (uid == 0) return true;
  const gid_t groups[] = {c_group};
  return setgroups(1, groups) == 0 && setresgid(c_own_group, c_own_group, c_own_group) == 0 &&
         setresuid(uid, uid, uid) == 0;
}

void s_chown(const QString& path, uid_t uid, gid_t gid) {
  ASSERT_EQ(lchown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
}

void s_chmod(const QString& path, mode_t mode) {
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// The release in a folder of the owner's shared with the group as `folder_mode`; each member's
// settings file (one here) open to every member.
void s_shared_release_write(const TempFolder& dir, mode_t folder_mode, uid_t owner = c_owner,
                            gid_t group = c_group) {
  s_release_write(dir, 0775, 0664, 0664);
  s_chmod(dir.base(), 0755);
  for (const QString& name : dir.f_entries()) s_chown(dir.folder() + "/" + name, owner, group);
  s_chown(dir.folder(), owner, group);
  s_chmod(dir.folder(), folder_mode);
  s_chmod(dir.base() + "/config", 0777);
  s_chmod(dir.base() + "/config/Orvandelle", 0777);
  s_chmod(dir.base() + "/config/Orvandelle/Brenvik.ini", 0666);
}

// Runs the update in a child as `uid`; the window's line, or why there is none.
QString f_run_as(uid_t uid, unsigned time_limit = 120) {
  return f_child_run_told([uid] { return f_become(uid); }, time_limit);
}

// Goes on in a process namespace of its own with a /proc of its own, as `uid`, as a run in a
// container does: no process outside it is seen. The process that calls it waits for the one that
// goes on and ends with its exit code.
bool f_become_in_own_pid_namespace(uid_t uid) {
  if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) return false;
  const pid_t inner = fork();
  if (inner < 0) return false;
  if (inner > 0) {
    int status = 0;
    _exit(waitpid(inner, &status, 0) == inner && WIFEXITED(status) ? WEXITSTATUS(status) : 4);
  }
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  alarm(120);
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0 && f_become(uid);
}

// A process of `uid` that holds an exclusive flock(2) on `path` (made when missing) until killed;
// 0 when it could not.
pid_t f_holding_as(uid_t uid, const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  int ready[2];
  if (pipe(ready) != 0) return 0;
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Its files open to its user's other processes, as any process's that did not change user.
    const bool became = f_become(uid) && prctl(PR_SET_DUMPABLE, 1) == 0;
    const int fd = became ? open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600) : -1;
    const char ok = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char ok = 'n';
  const bool held = child > 0 && read(ready[0], &ok, 1) == 1 && ok == 'y';
  close(ready[0]);
  close(ready[1]);
  if (child > 0 && !held) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return held ? child : 0;
}

void s_holder_end(pid_t holder) {
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
}

// Whether `uid` may open the file for reading and writing, as a run opens the lock.
bool f_opens(uid_t uid, const QString& path) {
  return f_run_limited(RLIM_INFINITY, [&] {
           if (!f_become(uid)) return 2;
           const int fd = open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
           return fd >= 0 ? 0 : 1;
         }) == 0;
}

void s_expect_updated(const TempFolder& dir) {
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(f_settings_version(), "2.09.051");
}

// Killed at each link or rename of a member's run, or of the superuser's, in a folder without the
// sticky bit: the other member's next run completes and leaves nothing of the killed one.
TEST(SharedInstallation, AMemberGoesOnFromWhatAKilledRunLeft) {
  if (geteuid() != 0) GTEST_SKIP() << "runs of other users need the superuser";
  for (const uid_t killed_runner : {c_member, uid_t{0}}) {
    SCOPED_TRACE(killed_runner == 0 ? "the superuser's run killed" : "a member's run killed");
    QStringList killed_at;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(step);
      TempFolder dir;
      s_shared_release_write(dir, 02775);
      const std::optional<QString> killed = f_run_killed_at(step, 0, [&] {
        if (!f_become(killed_runner)) _exit(2);
        RunWindow w;
        u_update(w.form);
      });
      if (!killed) break;
      killed_at << *killed;
      const QString lock = dir.folder() + "/" + c_lock_name;
      if (QFile::exists(lock)) {
        EXPECT_TRUE(f_opens(c_other_member, lock)) << "the lock a killed run leaves opens to the group";
      }
      EXPECT_EQ(f_run_as(c_other_member), c_complete);
      s_expect_updated(dir);
      EXPECT_EQ(dir.f_entries(), c_release_entries) << "nothing of the killed run stays";
    }
    EXPECT_EQ(killed_at.size(), 6) << killed_at.join(", ").toStdString();
  }
}

// With the sticky bit a member may not remove another's files: the lock a member's killed run
// leaves is locked again by the next member, who is told neither to remove it nor that a run is
// under way; the owner's run then completes. The installed files are the killed member's own, so
// that its run goes through every step (over the owner's files it would place nothing and stop at
// once).
TEST(SharedInstallation, InAStickyFolderTheLockOfAKilledMemberIsLockedAgain) {
  if (geteuid() != 0) GTEST_SKIP() << "runs of other users need the superuser";
  int killed = 0;
  // Killed before the first link or rename (the lock's own link among them), in turn.
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    TempFolder dir;
    s_shared_release_write(dir, 03775);
    s_chown(dir.folder() + "/nelvo", c_member, c_group);
    s_chown(dir.folder() + "/" + c_module, c_member, c_group);
    if (!f_run_killed_at(step, 0, [&] {
          if (!f_become(c_member)) _exit(2);
          RunWindow w;
          u_update(w.form);
        }))
      break;
    ++killed;
    const QString lock = dir.folder() + "/" + c_lock_name;
    if (QFile::exists(lock)) {
      EXPECT_TRUE(f_opens(c_other_member, lock));
    }
    const QString told = f_run_as(c_other_member);
    EXPECT_FALSE(told.contains("ロックファイル")) << told.toStdString();
    EXPECT_NE(told, c_busy);
    EXPECT_EQ(f_run_as(c_owner), c_complete);
    s_expect_updated(dir);
  }
  // The lock's link, the record's rename, the old program's second name, the two files' renames
  // and the settings file's.
  EXPECT_EQ(killed, 6);
}

// In a folder with the sticky bit a member may not replace the owner's program: a member's run
// places nothing and leaves nothing behind, run after run, not even a second name of the owner's
// program that the member could not remove again, and is told that only the folder's owner or the
// superuser may place a release there (and, over a pair an owner's killed run left mixed, which
// file is new, every copy of it kept).
TEST(SharedInstallation, InAStickyFolderAMembersRunLeavesNothing) {
  const testing_support::TestUsers users({"dict"}, {"owner", "member"},
                                         {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser owner = users.user("owner");
  const testing_support::TestUser member = users.user("member");
  for (const bool mixed : {false, true}) {
    SCOPED_TRACE(mixed ? "a pair the owner's killed run left mixed" : "a whole pair");
    TempFolder dir;
    s_shared_release_write(dir, 03775, owner.uid, users.group("dict"));
    if (mixed) {
      ASSERT_EQ(f_run_killed_at(c_module_rename_step, 0,
                                [&] {
                                  if (!owner.f_become()()) _exit(2);
                                  RunWindow w;
                                  u_update(w.form);
                                }),
                "rename " + c_module);
    }
    QStringList before = dir.f_entries();
    const QByteArray program = dir.f_file_read("nelvo");
    QString told = "インストールフォルダ" + dir.folder() +
                   "にはスティッキービットが付いているため、更新を中止しました。\n";
    if (mixed) told += "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n";
    told += "このフォルダに新しいリリースを置けるのは、フォルダの所有者（" +
            testing_support::TestUsers::f_name("owner") + "）かrootだけです。";
    for (int run = 0; run < 3; ++run) {
      SCOPED_TRACE(run);
      EXPECT_EQ(f_child_run_told(member.f_become()), told);
      EXPECT_EQ(dir.f_entries(), before);
      EXPECT_EQ(dir.f_file_read("nelvo"), program);
      EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
    }
    EXPECT_EQ(f_child_run_told(owner.f_become()), c_complete);
    s_expect_updated(dir);
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
}

// A member's run over a pair the owner's killed run left mixed, in a folder with the sticky bit,
// the update folder emptied or holding a program alone: the member could place nothing whatever it
// put in, so it is told that first, never asked to add files. The owner's run with the release
// completes.
TEST(SharedInstallation, InAStickyFolderAMemberIsToldTheFolderFirst) {
  const testing_support::TestUsers users({"dict"}, {"owner", "member"},
                                         {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser owner = users.user("owner");
  const testing_support::TestUser member = users.user("member");
  for (const bool program_alone : {false, true}) {
    SCOPED_TRACE(program_alone ? "a program alone" : "the update folder emptied");
    TempFolder dir;
    s_shared_release_write(dir, 03775, owner.uid, users.group("dict"));
    ASSERT_EQ(f_run_killed_at(c_module_rename_step, 0,
                              [&] {
                                if (!owner.f_become()()) _exit(2);
                                RunWindow w;
                                u_update(w.form);
                              }),
              "rename " + c_module);
    ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
    if (program_alone) dir.s_file_write("nelvo.new", f_bytes(6000, 'a'), 0664);
    const QStringList before = dir.f_entries();
    EXPECT_EQ(f_child_run_told(member.f_become()),
              "インストールフォルダ" + dir.folder() +
                  "にはスティッキービットが付いているため、更新を中止しました。\n"
                  "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"
                  "このフォルダに新しいリリースを置けるのは、フォルダの所有者（" +
                  testing_support::TestUsers::f_name("owner") + "）かrootだけです。");
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_old_module);

    dir.s_file_write("nelvo.new", c_new, 0664);
    dir.s_file_write(c_new_module, c_new_module_bytes, 0664);
    EXPECT_EQ(f_child_run_told(owner.f_become()), c_complete);
    s_expect_updated(dir);
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
}

// While a member's run places the release, another member is told that an update is running;
// so is a member who may not open a lock file that a run holds, as an earlier updater made it.
TEST(SharedInstallation, AMemberMeetingARunningUpdateIsToldSo) {
  if (geteuid() != 0) GTEST_SKIP() << "runs of other users need the superuser";
  {
    TempFolder dir;
    s_shared_release_write(dir, 02775);
    const QByteArray program_path = dir.path("nelvo");
    QString second;
    QStringList during;
    const int first = f_run_paused_when(
        [&](TFileStep step, const QByteArray& path) {
          return step == TFileStep::Rename && path == program_path;
        },
        [] {
          if (!f_become(c_member)) return 2;
          RunWindow w;
          u_update(w.form);
          return w.form.Label1->text() == c_complete ? 0 : 1;
        },
        [&] {
          during = dir.f_entries();
          second = f_run_as(c_other_member);
          EXPECT_EQ(dir.f_entries(), during) << "the running update's files stay";
        });
    EXPECT_EQ(second, c_busy);
    EXPECT_EQ(first, 0);
    s_expect_updated(dir);
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
  {
    TempFolder dir;
    s_shared_release_write(dir, 02775);
    const QString lock = dir.folder() + "/" + c_lock_name;
    dir.s_file_write(c_lock_name, "", 0600);
    s_chown(lock, 0, 0);
    const QStringList before = dir.f_entries();
    const int fd = open(QFile::encodeName(lock).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(f_run_as(c_member), c_busy) << "held: never told to remove it";
    close(fd);
    EXPECT_TRUE(f_run_as(c_member).startsWith("ロックファイル" + lock + "を開けないため")) << "left: named";
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  }
}

// `from` bind-mounted at `at` while the object lives.
class BindMount {
 public:
  BindMount(const QString& from, const QString& at) : at_(QFile::encodeName(at)) {
    mounted_ = mount(QFile::encodeName(from).constData(), at_.constData(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~BindMount() {
    if (mounted_) umount2(at_.constData(), MNT_DETACH);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;
  bool mounted() const { return mounted_; }

 private:
  QByteArray at_;
  bool mounted_ = false;
};

QString f_lock_unopened_told(const QString& lock) {
  return "ロックファイル" + lock +
         "を開けないため、更新を中止しました。\n"
         "別の更新プログラムが実行中でないことを確かめてから、\n"
         "このファイルを削除して、更新プログラムをもう一度実行してください。";
}

ino_t f_inode(const QString& path) {
  struct stat st {};
  return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The superuser's lock file, which members may not open, as an earlier updater left it.
QString f_closed_lock_write(const TempFolder& dir) {
  dir.s_file_write(c_lock_name, "", 0600);
  const QString lock = dir.folder() + "/" + c_lock_name;
  s_chown(lock, 0, 0);
  return lock;
}

const QString c_lock_unseen_told =
    "を開けないため、更新を中止しました。\n"
    "このファイルを使っているプロセスがあるかどうかを確かめられません。\n"
    "別の更新プログラムが終わってから、更新プログラムをもう一度実行してください。";

// An installation in a btrfs subvolume, where stat gives a device of the subvolume's own and the
// kernel's list of locks the file system's, which every subvolume and snapshot shares: a lock a
// member may not open is told free when only a file of the same inode number elsewhere (another
// subvolume, a snapshot of the installation's) is held by a process whose files show it, and
// never held or free when the holder's files are closed to the member, as the superuser's are:
// that holder may hold the lock or its twin.
TEST(SharedInstallation, OnBtrfsTheHolderOfALockAMemberMayNotOpenIsFound) {
  if (geteuid() != 0) GTEST_SKIP() << "mounts and runs of other users need the superuser";
  const testing_support::BtrfsMount btrfs;
  if (!btrfs.why_not().isEmpty()) GTEST_SKIP() << btrfs.why_not().toStdString();
  TempFolder dir;
  const BindMount subvolume(btrfs.folder() + "/sub", dir.folder());
  ASSERT_TRUE(subvolume.mounted());
  s_shared_release_write(dir, 02775);
  const QString lock = f_closed_lock_write(dir);
  const QStringList before = dir.f_entries();
  s_chmod(btrfs.outside(), 0755);

  // A file of the lock's inode number in the file system's first subvolume, and the lock's own
  // copy in a snapshot of the installation's subvolume.
  const QString twins = btrfs.folder() + "/top";
  ASSERT_TRUE(QDir().mkdir(twins));
  QString twin;
  for (int i = 0; i < 4000 && twin.isEmpty(); ++i) {
    const QString name = twins + "/f" + QString::number(i);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    if (f_inode(name) == f_inode(lock)) twin = name;
  }
  ASSERT_FALSE(twin.isEmpty()) << "no file of the lock's inode number";
  ASSERT_EQ(QProcess::execute("btrfs",
                              {"subvolume", "snapshot", btrfs.folder() + "/sub", btrfs.folder() + "/snap"}),
            0);
  const QString snapshot_twin = btrfs.folder() + "/snap/" + c_lock_name;
  ASSERT_EQ(f_inode(snapshot_twin), f_inode(lock));

  const QString unseen = "ロックファイル" + lock + c_lock_unseen_told;
  const struct {
    const char* name;
    QString held;
    uid_t holder;
    QString told;
  } cases[] = {
      {"the lock, by the superuser", lock, 0, unseen},
      {"another subvolume's file, by the member", twin, c_member, f_lock_unopened_told(lock)},
      {"another subvolume's file, by the superuser", twin, 0, unseen},
      {"the snapshot's copy, by the member", snapshot_twin, c_member, f_lock_unopened_told(lock)},
      {"the snapshot's copy, by the superuser", snapshot_twin, 0, unseen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s_chown(c.held, c.holder, c.holder == 0 ? 0 : c_own_group);
    const pid_t holder = f_holding_as(c.holder, c.held);
    ASSERT_NE(holder, 0);
    EXPECT_EQ(f_run_as(c_member), c.told);
    s_holder_end(holder);
  }
  s_chown(lock, 0, 0);

  EXPECT_EQ(dir.f_entries(), before);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(f_settings_version(), "2.08.999");
}

// A member's run in a process namespace of its own sees no process outside it: whether the lock
// it may not open is held or not, it is never told to remove it.
TEST(SharedInstallation, ARunThatCannotSeeEveryProcessNeverAdvisesRemovingTheLock) {
  if (geteuid() != 0) GTEST_SKIP() << "namespaces and runs of other users need the superuser";
  TempFolder dir;
  s_shared_release_write(dir, 02775);
  const QString lock = f_closed_lock_write(dir);
  const QStringList before = dir.f_entries();
  const QString told = "ロックファイル" + lock + c_lock_unseen_told;
  const auto run = [] { return f_child_run_told([] { return f_become_in_own_pid_namespace(c_member); }); };

  const pid_t holder = f_holding_as(0, lock);
  ASSERT_NE(holder, 0);
  EXPECT_EQ(run(), told) << "held";
  s_holder_end(holder);
  EXPECT_EQ(run(), told) << "free, which such a run cannot know";

  EXPECT_EQ(dir.f_entries(), before);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(f_settings_version(), "2.08.999");
}

// A release far larger than any, met by a run that may not open the lock: its size is told at
// once, before anything reads the file to tell the pair's state.
TEST(SharedInstallation, ALockTheRunMayNotOpenLetsNoHugeReleaseBeRead) {
  if (geteuid() != 0) GTEST_SKIP() << "runs of other users need the superuser";
  constexpr qint64 c_huge = qint64{100} << 30;
  TempFolder dir;
  s_shared_release_write(dir, 02775);
  f_closed_lock_write(dir);
  QFile huge(dir.folder() + "/nelvo.new");
  ASSERT_TRUE(huge.resize(c_huge));
  // Far less than reading 100 GB takes: a run that reads it ends by its time limit.
  EXPECT_EQ(f_run_as(c_member, 30), dir.folder() + "/nelvo.newが大きすぎるため（" + QString::number(c_huge) +
                                        "バイト）、更新を中止しました。");
}

// In a folder with the sticky bit, a lock file of the owner's that a member may not open and nobody
// holds, as an earlier updater left it, or a link of the owner's under the lock's name, is one the
// member may not remove either: the member is never told to remove it. Over the owner's files the
// member may place nothing, and is told that; over files of its own it is told who may remove the
// lock. Once the owner has removed it, the run of whoever may place the release completes.
TEST(SharedInstallation, InAStickyFolderAMemberIsNeverToldToRemoveTheOwnersLock) {
  const testing_support::TestUsers users({"dict"}, {"owner", "member"},
                                         {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser owner = users.user("owner");
  const testing_support::TestUser member = users.user("member");
  const struct {
    const char* name;
    bool link;           // a link under the lock's name, else a 0600 lock file
    bool members_files;  // the installed files the member's, else the owner's
  } cases[] = {
      {"the owner's lock file over the owner's files", false, false},
      {"the owner's link under the lock's name over the owner's files", true, false},
      {"the owner's lock file over the member's files", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_shared_release_write(dir, 03775, owner.uid, users.group("dict"));
    if (c.members_files) {
      s_chown(dir.folder() + "/nelvo", member.uid, users.group("dict"));
      s_chown(dir.folder() + "/" + c_module, member.uid, users.group("dict"));
    }
    const QString lock = dir.folder() + "/" + c_lock_name;
    if (c.link) {
      ASSERT_TRUE(QFile::link(dir.folder() + "/nelvo", lock));
    } else {
      f_closed_lock_write(dir);
    }
    s_chown(lock, owner.uid, owner.gid);
    const QStringList before = dir.f_entries();
    const QString told = f_child_run_told(member.f_become());
    if (c.members_files) {
      EXPECT_EQ(told, "ロックファイル" + lock +
                          "を開けないため、更新を中止しました。\n"
                          "別の更新プログラムが実行中でないことを確かめてから、\n"
                          "フォルダの所有者（" +
                          testing_support::TestUsers::f_name("owner") +
                          "）かrootにこのファイルを削除してもらい、\n"
                          "更新プログラムをもう一度実行してください。");
    } else {
      EXPECT_EQ(told, "インストールフォルダ" + dir.folder() +
                          "にはスティッキービットが付いているため、更新を中止しました。\n"
                          "このフォルダに新しいリリースを置けるのは、フォルダの所有者（" +
                          testing_support::TestUsers::f_name("owner") + "）かrootだけです。");
    }
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    EXPECT_EQ(f_settings_version(), "2.08.999");
    const auto removed_by = [&](const testing_support::TestUser& user) {
      return f_run_limited(RLIM_INFINITY, [&] {
               if (!user.f_become()()) return 2;
               return unlink(QFile::encodeName(lock).constData()) == 0 ? 0 : 1;
             }) == 0;
    };
    EXPECT_FALSE(removed_by(member)) << "the member may not remove it";
    EXPECT_TRUE(removed_by(owner)) << "the folder's owner may";
    EXPECT_EQ(f_child_run_told((c.members_files ? member : owner).f_become()), c_complete);
    s_expect_updated(dir);
  }
}

}  // namespace

// A folder shared through an access list: the owner's 0755 folder lets a named user write it, so
// its mode shows the list's mask (0775) while the group may only read. The run lock is opened by
// those who may write the installation's files, whoever made it, and by no mere member.
TEST(SharedInstallation, TheRunLockOfAFolderSharedByAnAccessListLetsInItsWritersOnly) {
  const TempFolder dir;
  s_shared_release_write(dir, 0755);
  const QString named = QStringLiteral("u:%1:rwx").arg(c_other_member);
  ASSERT_EQ(QProcess::execute("setfacl", {"-m", named, dir.folder()}), 0);
  for (const uid_t maker : {uid_t{0}, c_owner, c_other_member}) {
    SCOPED_TRACE(maker);
    const QString lock = dir.folder() + "/" + c_lock_name;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const bool became = f_become(maker);
      const TRunLock run_lock(QFile::encodeName(dir.folder()));
      const char ok = became && run_lock.state() == TRunLock::State::Held ? 'y' : 'n';
      if (write(ready[1], &ok, 1) != 1) _exit(1);
      pause();
      _exit(0);
    }
    char ok = 'n';
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(ok, 'y');
    EXPECT_TRUE(f_opens(c_owner, lock));
    EXPECT_TRUE(f_opens(c_other_member, lock));
    EXPECT_FALSE(f_opens(c_member, lock)) << "a member who may not write the folder";
    s_holder_end(holder);
    QFile::remove(lock);
  }
}

// Whoever may write the installation's files may put under the lock's name any file they can move:
// the folder's owner moves in a file closed to it (0600) from a folder it may write. The
// superuser's run over another user's file, and a member's run over a file of the member's own,
// give it the folder's owner or group and access only once it is empty; a file that also has
// another name (the other user's file by a second name) is neither emptied nor given away. The
// owner, reading the file over and over while the run stands at its first rename and after, never
// finds a byte of what the file held; the other name keeps its content, owner and mode.
TEST(SharedInstallation, AFoundRunLockIsEmptiedBeforeAnyoneElseIsLetIn) {
  if (geteuid() != 0) GTEST_SKIP() << "runs of other users need the superuser";
  // No byte of it is in what a run writes into the lock: nothing.
  const QByteArray secret = "the secret words of its owner, kept from everyone else";
  struct Case {
    const char* what;
    uid_t runner;
    uid_t owner;       // the moved file's
    bool second_name;  // kept beside the moved one
  };
  const Case cases[] = {
      {"the superuser's run over another user's file", 0, c_stranger, false},
      {"a member's run over a file of the member's own", c_member, c_member, false},
      {"the superuser's run over another user's file with a second name", 0, c_stranger, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder dir;
    s_shared_release_write(dir, 02775);
    const QString drop = dir.base() + "/drop";
    ASSERT_TRUE(QDir().mkdir(drop));
    s_chmod(drop, 0777);
    const QString moved = drop + "/secret";
    const QString kept = drop + "/secret-kept";
    const QString lock = dir.folder() + "/" + c_lock_name;
    {
      QFile file(moved);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(secret) == secret.size());
    }
    s_chown(moved, c.owner, c_own_group);
    s_chmod(moved, 0600);
    if (c.second_name) {
      ASSERT_EQ(link(QFile::encodeName(moved).constData(), QFile::encodeName(kept).constData()), 0);
    }
    ASSERT_EQ(f_run_limited(RLIM_INFINITY,
                            [&] {
                              return f_become(c_owner) && rename(QFile::encodeName(moved).constData(),
                                                                 QFile::encodeName(lock).constData()) == 0
                                         ? 0
                                         : 1;
                            }),
              0)
        << "the owner moves the file in";
    testing_support::FileReadLoop reader([] { return f_become(c_owner); }, QFile::encodeName(lock), secret);
    ASSERT_TRUE(reader.running());
    const QByteArray program_path = dir.path("nelvo");
    const int run = f_run_paused_when(
        [&](TFileStep step, const QByteArray& path) {
          return step == TFileStep::Rename && path == program_path;
        },
        [&] {
          if (!f_become(c.runner)) return 2;
          RunWindow w;
          u_update(w.form);
          return w.form.Label1->text() == c_complete ? 0 : 1;
        },
        [&] {
          if (c.second_name) {
            EXPECT_FALSE(f_opens(c_owner, lock)) << "a file with another name is given to no one";
          } else {
            EXPECT_TRUE(reader.f_read_beyond(reader.reads())) << "the owner may read the lock file";
          }
        });
    EXPECT_EQ(run, 0);
    s_expect_updated(dir);
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_FALSE(reader.secret_seen());
    if (c.second_name) {
      QFile file(kept);
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), secret);
      struct stat st {};
      ASSERT_EQ(stat(QFile::encodeName(kept).constData(), &st), 0);
      EXPECT_EQ(st.st_uid, c.owner);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
  }
}
