// An installation shared by a group: the folder A:G mode 2775 (or 3775, with the sticky bit), its
// files writable by G. Whatever a member's or the superuser's run leaves when killed, the next
// member's run can go on from it; a run that meets the lock of a running update says so, and is
// never told to remove a file in use.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QLabel>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

// Users of no account: the system needs none to run a process as them.
constexpr uid_t c_owner = 4001;
constexpr uid_t c_member = 4002;
constexpr uid_t c_other_member = 4003;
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
void s_shared_release_write(const TempFolder& dir, mode_t folder_mode) {
  s_release_write(dir, 0775, 0664, 0664);
  s_chmod(dir.base(), 0755);
  for (const QString& name : dir.f_entries()) s_chown(dir.folder() + "/" + name, c_owner, c_group);
  s_chown(dir.folder(), c_owner, c_group);
  s_chmod(dir.folder(), folder_mode);
  s_chmod(dir.base() + "/config", 0777);
  s_chmod(dir.base() + "/config/Orvandelle", 0777);
  s_chmod(dir.base() + "/config/Orvandelle/Brenvik.ini", 0666);
}

// Runs the update in a child as `uid`; the window's line, or why there is none.
QString f_run_as(uid_t uid) {
  return f_child_run_told([uid] { return f_become(uid); });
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
// under way; the owner's run then completes.
TEST(SharedInstallation, InAStickyFolderTheLockOfAKilledMemberIsLockedAgain) {
  if (geteuid() != 0) GTEST_SKIP() << "runs of other users need the superuser";
  int killed = 0;
  // Killed before the first link or rename (the lock's own link among them), in turn.
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    TempFolder dir;
    s_shared_release_write(dir, 03775);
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
  // The member may not replace the owner's program there: its run ends at that rename, after the
  // lock's link, the record's rename and the old program's second name.
  EXPECT_GE(killed, 3);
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

}  // namespace
