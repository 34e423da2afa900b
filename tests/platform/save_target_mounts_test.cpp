// Saves where mounts show folders at more than one place, each in a mount namespace of the test's
// own, the Save made as a user: a folder bound onto itself or shown again over a folder that
// hides its source is the user's where it cannot lie in the installation; a folder of a file
// system mounted inside the installation is the installation's wherever it is shown; and a folder
// moved into the installation after the choice takes no write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/bind_mount.h"
#include "common/btrfs_mount.h"
#include "common/given_to.h"
#include "common/private_mounts.h"
#include "common/thread_user.h"
#include "platform/core/save_target.h"
#include "platform/place/file_place.h"

namespace {

using Verdict = platform::SaveTarget::Verdict;
using testing_support::BindMount;
using testing_support::TmpfsMount;

class SubvolumeMount : public testing_support::Mount {
 public:
  SubvolumeMount(const QString& device, const QString& subvolume, const QString& at)
      : Mount(QFile::encodeName(device), at, "btrfs", 0,
              QByteArray("subvol=" + subvolume.toUtf8()).constData(),
              "mount -o subvol=" + subvolume + " " + device + " " + at) {}
};

// The mounts a layout is made of, all taken away with it, the last made first.
class Mounts {
 public:
  // Empty when every mount was made, else why not.
  const QString& why_not() const { return why_not_; }
  void s_bind(const QString& from, const QString& at) { s_kept(std::make_unique<BindMount>(from, at)); }
  void s_tmpfs(const QString& at) { s_kept(std::make_unique<TmpfsMount>(at)); }
  // The btrfs subvolume `subvolume` of the file system on `device` mounted by itself at `at`.
  void s_subvolume(const QString& device, const QString& subvolume, const QString& at) {
    s_kept(std::make_unique<SubvolumeMount>(device, subvolume, at));
  }
  ~Mounts() {
    while (!made_.empty()) made_.pop_back();
  }

 private:
  void s_kept(std::unique_ptr<testing_support::Mount> mount) {
    if (why_not_.isEmpty()) why_not_ = mount->why_not();
    made_.push_back(std::move(mount));
  }
  std::vector<std::unique_ptr<testing_support::Mount>> made_;
  QString why_not_;
};

bool s_mode(const QString& path, mode_t mode) {
  return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The files in `folder`, hidden ones included.
QStringList f_names(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

struct Case {
  const char* what;
  QString folder;  // the Save's folder
  Verdict verdict;
  int error = 0;  // why Unusable
};

// Each case's Save of "new.vud", as `saver`: judged as the case says, and written only when Writable.
void s_saves_judged(const std::vector<Case>& cases, const QString& install,
                    const testing_support::TestUser& saver) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const testing_support::ThreadUser as_saver(saver);
      ASSERT_TRUE(as_saver.ok());
      platform::SaveTarget target(c.folder + "/new.vud", install);
      EXPECT_EQ(target.verdict(), c.verdict);
      EXPECT_EQ(target.error(), c.error) << std::strerror(target.error());
      EXPECT_EQ(target.f_write("bytes").ok, c.verdict == Verdict::Writable);
    }
    EXPECT_EQ(f_names(c.folder), c.verdict == Verdict::Writable ? QStringList({"new.vud"}) : QStringList());
  }
}

class SaveTargetMounts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!users_.why_not().isEmpty()) GTEST_SKIP() << users_.why_not().toStdString();
    if (!private_.why_not().isEmpty()) GTEST_SKIP() << private_.why_not().toStdString();
    saver = users_.user("saver");
    install = base.filePath("inst");
    voice = install + "/voice";
    mine = base.filePath("mine");
    ASSERT_TRUE(QDir().mkpath(voice) && QDir().mkdir(mine) && testing_support::s_give_to(mine, saver));
    ASSERT_TRUE(s_mode(base.path(), 0755) && s_mode(install, 0755) && s_mode(voice, 0755));
  }

  const testing_support::TestUsers users_{{}, {"saver"}, {}};
  const testing_support::PrivateMounts private_;
  QTemporaryDir base;
  testing_support::TestUser saver;
  QString install;
  QString voice;
  QString mine;  // the saver's
};

// A folder bound onto itself (to make it read-only or nosuid), a private /tmp bound from a folder
// of the /tmp it covers, a home of its own that shows the user's documents again, and a folder
// whose own path leads, through a mount over a folder above it, into the installation: each source
// is one no mount shows, and each is the user's. Where such a source lies in the installation (a
// folder below one the user may not list, bound onto itself, or shown elsewhere and then covered,
// on the installation's file system or on a tmpfs mounted inside it), the Save is refused.
TEST_F(SaveTargetMounts, ASourceNoMountShowsIsRefusedOnlyWhereItMayLieInTheInstallation) {
  const QString lock = voice + "/lock";
  const QString shut = voice + "/shut";
  const QString home = mine + "/home";
  const QString elsewhere = base.filePath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(mine + "/self") && QDir().mkpath(mine + "/tmp/systemd-private-1a/tmp") &&
              QDir().mkpath(home + "/Documents") && QDir().mkpath(elsewhere + "/docs") &&
              QDir().mkpath(voice + "/docs") && QDir().mkpath(voice + "/t") &&
              QDir().mkpath(lock + "/self") && QDir().mkpath(shut + "/hid") && QDir().mkdir(mine + "/out") &&
              QDir().mkdir(mine + "/stage") && QDir().mkdir(mine + "/shown"));
  ASSERT_TRUE(testing_support::s_give_to(mine, saver) && testing_support::s_give_to(elsewhere, saver) &&
              testing_support::s_give_to(lock + "/self", saver) &&
              testing_support::s_give_to(shut + "/hid", saver));
  ASSERT_TRUE(s_mode(lock, 0311) && s_mode(shut, 0311));
  Mounts mounts;
  mounts.s_bind(mine + "/self", mine + "/self");
  mounts.s_bind(lock + "/self", lock + "/self");
  mounts.s_bind(mine + "/tmp/systemd-private-1a/tmp", mine + "/tmp");
  {
    // As a sandbox makes it: the documents held at a second place while the home is covered.
    BindMount stage(home + "/Documents", mine + "/stage");
    mounts.s_tmpfs(home);
    ASSERT_TRUE(QDir().mkdir(home + "/Documents") && testing_support::s_give_to(home, saver));
    mounts.s_bind(mine + "/stage", home + "/Documents");
  }
  mounts.s_bind(shut + "/hid", mine + "/shown");
  mounts.s_tmpfs(shut);
  // The same on a tmpfs mounted inside the installation.
  mounts.s_tmpfs(voice + "/t");
  ASSERT_TRUE(QDir().mkpath(voice + "/t/hid") && QDir().mkdir(mine + "/shown_t") &&
              testing_support::s_give_to(voice + "/t/hid", saver) &&
              testing_support::s_give_to(mine + "/shown_t", saver));
  mounts.s_bind(voice + "/t/hid", mine + "/shown_t");
  mounts.s_tmpfs(voice + "/t/hid");
  mounts.s_bind(elsewhere + "/docs", mine + "/out");
  mounts.s_bind(voice, elsewhere);
  if (!mounts.why_not().isEmpty()) GTEST_SKIP() << mounts.why_not().toStdString();
  s_saves_judged(
      {
          {"a folder of the user's bound onto itself", mine + "/self", Verdict::Writable},
          {"a private /tmp", mine + "/tmp", Verdict::Writable},
          {"documents shown again over a home of its own", home + "/Documents", Verdict::Writable},
          {"a folder whose path now leads into the installation", mine + "/out", Verdict::Writable},
          {"a folder of the installation bound onto itself", lock + "/self", Verdict::Installation},
          {"a folder of the installation shown elsewhere, its own path covered", mine + "/shown",
           Verdict::Installation},
          {"a folder of a tmpfs inside the installation shown elsewhere, its own path covered",
           mine + "/shown_t", Verdict::Installation},
      },
      install, saver);
}

// A source shown a second time below a folder its user may not pass through (a file system mounted
// again where only root may look): that way up cannot be walked, and where the source lies is told
// by the table's paths, so a folder of the user's stays the user's and one of the installation's
// stays refused.
TEST_F(SaveTargetMounts, ASourceAlsoShownWhereTheUserMayNotPassIsJudgedByWhereItLies) {
  const QString shut = base.filePath("shut");
  const QString lock = voice + "/lock";
  ASSERT_TRUE(QDir().mkpath(shut + "/again") && QDir().mkpath(mine + "/src") &&
              QDir().mkdir(mine + "/shown") && QDir().mkpath(lock + "/src") &&
              QDir().mkdir(mine + "/shown_i"));
  ASSERT_TRUE(testing_support::s_give_to(mine, saver) && testing_support::s_give_to(lock + "/src", saver) &&
              s_mode(shut, 0700) && s_mode(lock, 0311));
  Mounts mounts;
  mounts.s_bind(mine + "/src", mine + "/shown");
  mounts.s_bind(lock + "/src", mine + "/shown_i");
  mounts.s_bind(base.path(), shut + "/again");
  ASSERT_TRUE(mounts.why_not().isEmpty()) << mounts.why_not().toStdString();
  s_saves_judged(
      {
          {"a folder of the user's", mine + "/shown", Verdict::Writable},
          {"a folder of the installation", mine + "/shown_i", Verdict::Installation},
      },
      install, saver);
}

// File systems mounted inside the installation (a tmpfs below a folder its user may not list, one
// with a folder 130 levels down), a folder of each shown elsewhere; and a folder bound onto a
// folder below itself, whose root is its own "..". Each is the installation's. A file system of
// the user's, shown the same way, is the user's.
TEST_F(SaveTargetMounts, AFolderOfAFileSystemMountedInsideTheInstallationIsRefusedWhereverItIsShown) {
  const QString lock = voice + "/lock";
  ASSERT_TRUE(QDir().mkpath(lock + "/t") && QDir().mkpath(voice + "/deep") && QDir().mkpath(lock + "/d/m") &&
              QDir().mkpath(mine + "/own") && QDir().mkdir(mine + "/a") && QDir().mkdir(mine + "/b") &&
              QDir().mkdir(mine + "/c"));
  Mounts mounts;
  mounts.s_tmpfs(lock + "/t");
  mounts.s_tmpfs(voice + "/deep");
  mounts.s_tmpfs(mine + "/own");
  if (!mounts.why_not().isEmpty()) GTEST_SKIP() << mounts.why_not().toStdString();
  QString deep = voice + "/deep";
  for (int level = 0; level < 130; ++level) deep += "/d";
  ASSERT_TRUE(QDir().mkpath(lock + "/t/sub") && QDir().mkpath(deep) && QDir().mkpath(mine + "/own/sub"));
  ASSERT_TRUE(testing_support::s_give_to(mine, saver) && testing_support::s_give_to(lock + "/t/sub", saver) &&
              testing_support::s_give_to(voice + "/deep", saver) &&
              testing_support::s_give_to(lock + "/d", saver));
  ASSERT_TRUE(s_mode(lock, 0311));
  mounts.s_bind(lock + "/t/sub", mine + "/a");
  mounts.s_bind(deep, mine + "/b");
  mounts.s_bind(mine + "/own/sub", mine + "/c");
  mounts.s_bind(lock + "/d", lock + "/d/m");
  ASSERT_TRUE(mounts.why_not().isEmpty()) << mounts.why_not().toStdString();
  s_saves_judged(
      {
          {"a tmpfs below a folder its user may not list", mine + "/a", Verdict::Installation},
          {"a tmpfs, 130 folders down", mine + "/b", Verdict::Installation},
          {"a folder bound onto a folder below itself", lock + "/d/m", Verdict::Installation},
          {"a tmpfs of the user's", mine + "/c", Verdict::Writable},
      },
      install, saver);
}

// A second disk (btrfs) mounted below a folder of the installation its user may not list, and an
// installation on btrfs whose folder 130 levels down is in a subvolume of its own (a device number
// of its own in stat, the file system's in the table of mounts): a folder of each shown elsewhere
// is the installation's.
TEST_F(SaveTargetMounts, AFolderOfABtrfsDiskOrSubvolumeInsideTheInstallationIsRefusedWhereverItIsShown) {
  const testing_support::BtrfsMount disk;
  if (!disk.why_not().isEmpty()) GTEST_SKIP() << disk.why_not().toStdString();
  const QString lock = voice + "/lock";
  const QString on_btrfs = disk.folder() + "/sub";  // the installation on btrfs, its voice a subvolume
  QString deep = on_btrfs + "/voice";
  ASSERT_TRUE(QDir().mkpath(lock + "/b") && QDir().mkpath(disk.folder() + "/stay/sub") &&
              QDir().mkdir(mine + "/a") && QDir().mkdir(mine + "/b") && QDir().mkpath(on_btrfs));
  QProcess made;
  made.start(QStandardPaths::findExecutable("btrfs", {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}),
             {"subvolume", "create", deep});
  ASSERT_TRUE(made.waitForFinished() && made.exitCode() == 0);
  for (int level = 0; level < 130; ++level) deep += "/d";
  ASSERT_TRUE(QDir().mkpath(deep) && testing_support::s_give_to(mine, saver) &&
              testing_support::s_give_to(disk.folder() + "/stay/sub", saver) &&
              testing_support::s_give_to(on_btrfs + "/voice", saver) && s_mode(disk.outside(), 0755) &&
              s_mode(disk.folder(), 0755));
  ASSERT_TRUE(s_mode(lock, 0311));
  Mounts mounts;
  mounts.s_bind(disk.folder() + "/stay", lock + "/b");
  mounts.s_bind(lock + "/b/sub", mine + "/a");
  mounts.s_bind(deep, mine + "/b");
  ASSERT_TRUE(mounts.why_not().isEmpty()) << mounts.why_not().toStdString();
  s_saves_judged({{"a second disk below a folder its user may not list", mine + "/a", Verdict::Installation}},
                 install, saver);
  s_saves_judged({{"a subvolume, 130 folders down", mine + "/b", Verdict::Installation}}, on_btrfs, saver);
}

// Run once at the placing's next sync (a Save's new file, complete, before its rename), then
// cleared.
std::function<void()> at_sync;

int f_acting_sync(int fd) {
  if (at_sync) std::exchange(at_sync, nullptr)();
  return ::fsync(fd);
}

// f_acting_sync in the place of the placing's syncs while the object lives, `act` its act.
struct SyncActing {
  explicit SyncActing(std::function<void()> act) {
    at_sync = std::move(act);
    platform::g_place_fsync = f_acting_sync;
  }
  ~SyncActing() {
    platform::g_place_fsync = ::fsync;
    at_sync = nullptr;
  }
  SyncActing(const SyncActing&) = delete;
  SyncActing& operator=(const SyncActing&) = delete;
};

// A folder the user chose, moved into the installation (below a folder its user may not list),
// itself or with the folder above it, after the choice and before the write, or while the Save
// writes, at the sync of its new file: the write is refused as the choice would have been, and
// nothing is written there, not even under a temporary name.
TEST_F(SaveTargetMounts, AFolderMovedIntoTheInstallationAfterTheChoiceTakesNoWrite) {
  const QString lock = voice + "/lock";
  // The user's own installation, so that the user's own program may move a folder in.
  ASSERT_TRUE(QDir().mkpath(lock) && testing_support::s_give_to(lock, saver) && s_mode(lock, 0311));
  const struct {
    const char* what;
    QString chosen;
    QString moved;
    QString written_at;  // where the folder is once moved
  } cases[] = {
      {"the folder itself", mine + "/one/new.vud", mine + "/one", lock + "/one"},
      {"the folder above it", mine + "/two/sub/new.vud", mine + "/two", lock + "/two/sub"},
  };
  for (const bool while_written : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (while_written ? ", at the new file's sync" : ", before the write"));
      ASSERT_TRUE(QDir().mkpath(QFileInfo(c.chosen).path()) && testing_support::s_give_to(mine, saver));
      const QString to = lock + "/" + QFileInfo(c.moved).fileName();
      bool moved = false;
      const auto move = [&] {
        moved = std::rename(QFile::encodeName(c.moved).constData(), QFile::encodeName(to).constData()) == 0;
      };
      std::optional<platform::SaveTarget> target;
      {
        const testing_support::ThreadUser as_saver(saver);
        ASSERT_TRUE(as_saver.ok());
        target.emplace(c.chosen, install);
      }
      ASSERT_EQ(target->verdict(), Verdict::Writable);
      // Before the write by root, as any other program of the system may move it; during it by the
      // user's own, from the Save's thread.
      if (!while_written) move();
      platform::SaveTarget::Written written;
      {
        const SyncActing acting(while_written ? std::function<void()>(move) : nullptr);
        const testing_support::ThreadUser as_saver(saver);
        ASSERT_TRUE(as_saver.ok());
        written = target->f_write("bytes");
      }
      ASSERT_TRUE(moved);
      EXPECT_FALSE(written.ok);
      EXPECT_EQ(target->verdict(), Verdict::Installation);
      EXPECT_EQ(f_names(c.written_at), QStringList());
      ASSERT_TRUE(QDir(to).removeRecursively());
    }
  }
}

// The kernel's table of mounts as the test's namespace shows it now, one line each.
QStringList f_table_lines() {
  std::ifstream in("/proc/self/mountinfo");
  QStringList lines;
  for (std::string line; std::getline(in, line);) lines << QString::fromStdString(line);
  return lines;
}

// The id of the mount that shows `path`; 0 when it cannot be told.
unsigned long long f_mount_id(const QString& path) {
  struct statx stx {};
  if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_MNT_ID, &stx) != 0) return 0;
  return (stx.stx_mask & STATX_MNT_ID) != 0 ? stx.stx_mnt_id : 0;
}

// The table's lines with the mount `id`'s left out, or, given `point`, shown at `point`.
QStringList f_table_changed(QStringList lines, unsigned long long id, const QString& point = {}) {
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    QStringList fields = line->split(' ');
    if (fields.value(0) != QString::number(id)) continue;
    if (point.isEmpty()) {
      lines.erase(line);
    } else {
      fields[4] = point;
      *line = fields.join(' ');
    }
    break;
  }
  return lines;
}

// /proc covered, in the test's namespace, by a tmpfs holding only `lines` as self/mountinfo: the
// table of mounts a Save reads, while the mounts themselves stay as they are.
class TableShown {
 public:
  explicit TableShown(const QStringList& lines) : proc_("/proc") {
    why_not_ = proc_.why_not();
    if (!why_not_.isEmpty()) return;
    QFile file("/proc/self/mountinfo");
    if (!QDir().mkdir("/proc/self") || !file.open(QIODevice::WriteOnly) ||
        file.write((lines.join('\n') + '\n').toUtf8()) < 0 || !file.flush())
      why_not_ = "no table written over /proc";
  }
  const QString& why_not() const { return why_not_; }

 private:
  TmpfsMount proc_;
  QString why_not_;
};

// Without /proc (a chroot, a container without one; here covered by an empty tmpfs) the table of
// mounts cannot be read: a bind mount on the installation's device cannot be told from one of its
// folders shown elsewhere, and a Save across one is refused with the system's reason, a folder of
// the user's bound onto itself too. A folder of a file system of the user's shown elsewhere is
// written.
TEST_F(SaveTargetMounts, ASaveAcrossABindOnTheInstallationsDeviceWithoutProcIsRefused) {
  const QString lock = voice + "/lock";
  ASSERT_TRUE(QDir().mkpath(lock + "/src") && QDir().mkdir(mine + "/shown") && QDir().mkdir(mine + "/self") &&
              QDir().mkdir(mine + "/own") && QDir().mkdir(mine + "/c"));
  ASSERT_TRUE(testing_support::s_give_to(mine, saver) && testing_support::s_give_to(lock + "/src", saver) &&
              s_mode(lock, 0311));
  Mounts mounts;
  mounts.s_bind(lock + "/src", mine + "/shown");
  mounts.s_bind(mine + "/self", mine + "/self");
  mounts.s_tmpfs(mine + "/own");
  if (!mounts.why_not().isEmpty()) GTEST_SKIP() << mounts.why_not().toStdString();
  ASSERT_TRUE(QDir().mkdir(mine + "/own/sub") && testing_support::s_give_to(mine + "/own/sub", saver));
  mounts.s_bind(mine + "/own/sub", mine + "/c");
  mounts.s_tmpfs("/proc");
  ASSERT_TRUE(mounts.why_not().isEmpty()) << mounts.why_not().toStdString();
  ASSERT_NE(::access("/proc/self", F_OK), 0) << "/proc is still there";
  s_saves_judged(
      {
          {"a folder of the installation shown elsewhere", mine + "/shown", Verdict::Unusable, ENOENT},
          {"a folder of the user's bound onto itself", mine + "/self", Verdict::Unusable, ENOENT},
          {"a folder of a tmpfs of the user's shown elsewhere", mine + "/c", Verdict::Writable},
      },
      install, saver);
}

// Where the table of mounts does not tell what a Save crosses (a table put over /proc shows it
// here; the mounts themselves are as they are): the installation's own mount left out (as a
// chroot's table leaves out mounts above its root), shown at a point the installation's path does
// not pass (moved since), or the bind mount crossed gone from it since it was looked at. A folder
// of the installation shown elsewhere is not taken for one outside it then: the Save is refused
// with the reason. A folder of a file system of the user's, shown elsewhere by mounts the table
// shows, is written.
TEST_F(SaveTargetMounts, ASaveWhereTheTableDoesNotTellWhatItCrossesIsRefused) {
  const QString lock = voice + "/lock";
  ASSERT_TRUE(QDir().mkpath(lock + "/src") && QDir().mkdir(mine + "/shown") && QDir().mkdir(mine + "/own") &&
              QDir().mkdir(mine + "/c"));
  ASSERT_TRUE(testing_support::s_give_to(mine, saver) && testing_support::s_give_to(lock + "/src", saver) &&
              s_mode(lock, 0311));
  Mounts mounts;
  mounts.s_bind(lock + "/src", mine + "/shown");
  mounts.s_tmpfs(mine + "/own");
  if (!mounts.why_not().isEmpty()) GTEST_SKIP() << mounts.why_not().toStdString();
  ASSERT_TRUE(QDir().mkdir(mine + "/own/sub") && testing_support::s_give_to(mine + "/own/sub", saver));
  mounts.s_bind(mine + "/own/sub", mine + "/c");
  ASSERT_TRUE(mounts.why_not().isEmpty()) << mounts.why_not().toStdString();
  const QStringList real = f_table_lines();
  const unsigned long long installed = f_mount_id(install);
  const unsigned long long shown = f_mount_id(mine + "/shown");
  ASSERT_TRUE(installed != 0 && shown != 0 && installed != shown);
  const struct {
    const char* what;
    QStringList table;
  } tables[] = {
      {"the installation's mount left out", f_table_changed(real, installed)},
      {"the installation's mount at a point its path does not pass",
       f_table_changed(real, installed, "/nowhere")},
      {"the bind mount crossed gone", f_table_changed(real, shown)},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.what);
    ASSERT_NE(t.table, real);
    const TableShown table(t.table);
    ASSERT_TRUE(table.why_not().isEmpty()) << table.why_not().toStdString();
    s_saves_judged(
        {
            {"a folder of the installation shown elsewhere", mine + "/shown", Verdict::Unusable, ENOENT},
            {"a folder of a tmpfs of the user's shown elsewhere", mine + "/c", Verdict::Writable},
        },
        install, saver);
    QFile::remove(mine + "/c/new.vud");
  }
}

// The source of the file system mounted at `point`, as the table names it (a loop device).
QString f_mounted_from(const QString& point) {
  for (const QString& line : f_table_lines()) {
    const QStringList fields = line.split(' ');
    const qsizetype dash = fields.indexOf("-");
    if (fields.value(4) == point && dash > 0) return fields.value(dash + 2);
  }
  return {};
}

// An installation shown by a mount whose root is not its file system's: `tree`, as reached now,
// shown at `shown` by `mount_tree`, the installation at `shown` + `below`. A folder of the
// installation below one its user may not list, and the folder `user` of the user's on the same
// file system, each shown elsewhere and every other way to them covered, so that only the table's
// paths tell where they lie: the installation's refused, the user's written.
void s_installation_on_a_mount_judged(const QString& tree, const QString& shown, const QString& below,
                                      const QString& user, const std::function<void(Mounts&)>& mount_tree,
                                      const QString& mine, const testing_support::TestUser& saver) {
  const QString install = shown + below;
  ASSERT_TRUE(QDir().mkpath(tree + below + "/voice/lock/src") && QDir().mkpath(shown));
  ASSERT_TRUE(testing_support::s_give_to(tree + below + "/voice/lock/src", saver) &&
              s_mode(tree + below + "/voice/lock", 0311));
  const QString name = QFileInfo(shown).fileName();
  ASSERT_TRUE(QDir().mkdir(mine + "/" + name + "_i") && QDir().mkdir(mine + "/" + name + "_u") &&
              testing_support::s_give_to(mine, saver));
  Mounts mounts;
  mount_tree(mounts);
  if (!mounts.why_not().isEmpty()) GTEST_SKIP() << mounts.why_not().toStdString();
  ASSERT_TRUE(QDir().mkpath(user) && testing_support::s_give_to(user, saver));
  mounts.s_bind(install + "/voice/lock/src", mine + "/" + name + "_i");
  mounts.s_bind(user, mine + "/" + name + "_u");
  mounts.s_tmpfs(install + "/voice/lock/src");
  mounts.s_tmpfs(user);
  mounts.s_tmpfs(tree);
  ASSERT_TRUE(mounts.why_not().isEmpty()) << mounts.why_not().toStdString();
  s_saves_judged(
      {
          {"a folder of the installation", mine + "/" + name + "_i", Verdict::Installation},
          {"a folder of the user's on the same file system", mine + "/" + name + "_u", Verdict::Writable},
      },
      install, saver);
}

// The installation itself on a bind mount: the folder bound there, or a folder above it.
TEST_F(SaveTargetMounts, AnInstallationOnABindMountIsWhereTheTablePutsIt) {
  const struct {
    const char* what;
    QString tree;
    QString shown;
    QString below;
    QString user;
  } layouts[] = {
      {"the installation folder bound", base.filePath("real"), base.filePath("binst"), "",
       base.filePath("theirs/src")},
      {"a folder above it bound", base.filePath("real_above"), base.filePath("babove"), "/inst",
       base.filePath("babove/other/src")},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.what);
    s_installation_on_a_mount_judged(
        l.tree, l.shown, l.below, l.user, [&](Mounts& mounts) { mounts.s_bind(l.tree, l.shown); }, mine,
        saver);
  }
}

// The installation itself on a btrfs subvolume mounted by itself: the subvolume is the
// installation folder, or a folder above it.
TEST_F(SaveTargetMounts, AnInstallationOnABtrfsSubvolumeMountIsWhereTheTablePutsIt) {
  const testing_support::BtrfsMount disk;
  if (!disk.why_not().isEmpty()) GTEST_SKIP() << disk.why_not().toStdString();
  ASSERT_TRUE(s_mode(disk.outside(), 0755) && s_mode(disk.folder(), 0755));
  const QString device = f_mounted_from(disk.folder());
  ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();
  QProcess made;
  made.start(QStandardPaths::findExecutable("btrfs", {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}),
             {"subvolume", "create", disk.folder() + "/sub2"});
  ASSERT_TRUE(made.waitForFinished() && made.exitCode() == 0);
  const struct {
    const char* what;
    QString subvolume;
    QString shown;
    QString below;
    QString user;
  } layouts[] = {
      {"the installation folder a subvolume", "sub", base.filePath("sinst"), "",
       disk.folder() + "/theirs/src"},
      {"a folder above it a subvolume", "sub2", base.filePath("sabove"), "/inst",
       base.filePath("sabove/other/src")},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.what);
    s_installation_on_a_mount_judged(
        disk.folder() + "/" + l.subvolume, l.shown, l.below, l.user,
        [&](Mounts& mounts) { mounts.s_subvolume(device, l.subvolume, l.shown); }, mine, saver);
  }
}

}  // namespace
