// Who holds an installation's lock, as the kernel's lock table tells it: the table names a file
// by its file system's device, which stat does not give for a folder on btrfs, so a folder there
// must be found through its mount.
#include "platform/instance_holder.h"
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>

namespace {

// The lines seen on a loop-mounted btrfs: mount 47 is the file system, whose device 0:41 the lock
// table prints in hexadecimal; mount 48 is mounted on it (its parent's id is 47).
const QByteArray c_mountinfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "48 47 0:50 / /mnt/a/b rw - tmpfs tmpfs rw\n"
    "47 22 0:41 / /mnt/a rw,relatime shared:30 - btrfs /dev/loop0 rw,subvolid=5,subvol=/\n"
    "60 22 259:3 / /home rw - ext4 /dev/nvme0n1p3 rw\n";

struct TableCase {
  const char* what;
  quint64 mount_id;
  dev_t device;  // of that mount in c_mountinfo; 0 for none
  QByteArray locks;
  qint64 holder;
};

TEST(LockHolder, TheMountsDeviceIsTheOneTheLockTablePrints) {
  const TableCase cases[] = {
      {"the holder", 47, makedev(0, 41), "1: FLOCK  ADVISORY  WRITE 13910 00:29:257 0 EOF\n", 13910},
      {"stat's device is not the table's", 47, makedev(0, 41), "1: FLOCK  ADVISORY  WRITE 13910 00:2b:257 0 EOF\n", 0},
      {"a major above 255", 60, makedev(259, 3), "1: FLOCK  ADVISORY  WRITE 13910 103:03:257 0 EOF\n", 13910},
      {"waiters, readers and record locks are no holders", 47, makedev(0, 41),
       "1: POSIX  ADVISORY  WRITE 5 00:29:257 0 EOF\n"
       "2: FLOCK  ADVISORY  READ 6 00:29:257 0 EOF\n"
       "3: FLOCK  ADVISORY  WRITE 13910 00:29:257 0 EOF\n"
       "3: -> FLOCK  ADVISORY  WRITE 7 00:29:257 0 EOF\n",
       13910},
      // Two subvolumes' folders of one inode number: which one is the folder cannot be told.
      {"two holders", 47, makedev(0, 41),
       "1: FLOCK  ADVISORY  WRITE 13910 00:29:257 0 EOF\n2: FLOCK  ADVISORY  WRITE 13911 00:29:257 0 EOF\n",
       0},
      {"no such mount", 49, 0, "1: FLOCK  ADVISORY  WRITE 13910 00:29:257 0 EOF\n", 0},
  };
  for (const TableCase& c : cases) {
    const dev_t device = platform::f_mount_device(c_mountinfo, c.mount_id);
    EXPECT_EQ(device, c.device) << c.what;
    EXPECT_EQ(platform::f_lock_holder_in(c.locks, device, 257), c.holder) << c.what;
  }
}

// A btrfs file system in an image file, loop-mounted with a subvolume "sub" while it lives.
class BtrfsMount {
 public:
  BtrfsMount() {
    if (::geteuid() != 0) {
      why_not_ = "mounting a file system takes root";
      return;
    }
    const QString mkfs = QStandardPaths::findExecutable("mkfs.btrfs", {"/usr/sbin", "/sbin", "/usr/bin"});
    const QString btrfs = QStandardPaths::findExecutable("btrfs", {"/usr/bin", "/bin", "/usr/sbin", "/sbin"});
    if (mkfs.isEmpty() || btrfs.isEmpty()) {
      why_not_ = "mkfs.btrfs or btrfs is not installed (scripts/deps installs btrfs-progs)";
      return;
    }
    const QString image = dir_.path() + "/btrfs.img";
    QFile file(image);
    // The smallest size mkfs.btrfs takes with its default profiles is about 110 MiB.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(128 << 20) || !QDir().mkdir(folder())) {
      why_not_ = "no room for the image under " + dir_.path();
      return;
    }
    file.close();
    QString output;
    if (!f_ran(mkfs, {"-q", image}, &output)) {
      why_not_ = "mkfs.btrfs failed: " + output;
      return;
    }
    if (!f_ran("mount", {"-t", "btrfs", "-o", "loop", image, folder()}, &output) || !f_mounted()) {
      why_not_ =
          "the image could not be loop-mounted (it takes a loop device and btrfs in the kernel): " + output;
      return;
    }
    mounted_ = true;
    if (!f_ran(btrfs, {"subvolume", "create", folder() + "/sub"}, &output))
      why_not_ = "no subvolume: " + output;
  }
  ~BtrfsMount() {
    // Not busy: every descriptor a test opened on it is closed by then.
    if (mounted_ && QProcess::execute("umount", {folder()}) != 0)
      QProcess::execute("umount", {"-l", folder()});
  }
  BtrfsMount(const BtrfsMount&) = delete;
  BtrfsMount& operator=(const BtrfsMount&) = delete;

  // Empty when mounted with its subvolume, else why not.
  QString why_not() const { return why_not_; }
  QString folder() const { return dir_.path() + "/mnt"; }
  QString outside() const { return dir_.path(); }

 private:
  static bool f_ran(const QString& program, const QStringList& arguments, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return ok;
  }
  bool f_mounted() const {
    constexpr long c_btrfs_magic = 0x9123683E;
    struct statfs st {};
    return ::statfs(QFile::encodeName(folder()).constData(), &st) == 0 && st.f_type == c_btrfs_magic;
  }

  QTemporaryDir dir_;
  QString why_not_;
  bool mounted_ = false;
};

// A descriptor of `path`, closed when the object goes.
class Opened {
 public:
  explicit Opened(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~Opened() {
    if (fd_ >= 0) ::close(fd_);
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

ino_t f_inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The same answer on btrfs as elsewhere: a folder of the file system, a subvolume and a folder in
// it, each locked by this process, name it as the holder, though stat gives the subvolume a
// device of its own.
TEST(LockHolder, IsFoundOnBtrfsAsOnAnyFolder) {
  const BtrfsMount btrfs;
  if (!btrfs.why_not().isEmpty()) GTEST_SKIP() << btrfs.why_not().toStdString();
  const QString base = btrfs.folder();
  ASSERT_TRUE(QDir().mkdir(base + "/sub/inst") && QDir().mkdir(base + "/top"));
  for (const QString& path : {btrfs.outside(), base + "/top", base + "/sub", base + "/sub/inst"}) {
    const Opened locked(path);
    ASSERT_EQ(::flock(locked.fd(), LOCK_EX | LOCK_NB), 0) << path.toStdString();
    const Opened other(path);
    EXPECT_EQ(platform::f_lock_holder(other.fd()), ::getpid()) << path.toStdString();
  }
  const Opened nobody_holds(base + "/sub/inst");
  EXPECT_EQ(platform::f_lock_holder(nobody_holds.fd()), 0);

  // Another process holds a folder of the same inode number in the other subvolume, which the
  // table prints just as this one: it is not taken for this folder's holder.
  ASSERT_EQ(f_inode(base + "/top"), f_inode(base + "/sub/inst"));
  const QByteArray top = QFile::encodeName(base + "/top");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Only system calls after the fork: the child of a threaded program. It goes with the test.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fd = ::open(top.constData(), O_RDONLY | O_DIRECTORY);
    const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  EXPECT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  {
    const Opened other(base + "/top");
    EXPECT_EQ(platform::f_lock_holder(other.fd()), child);
    // And so the lock a later start tries tells that process, as on any other file system.
    const platform::InstanceLock lock(base + "/top");
    EXPECT_EQ(lock.state(), platform::InstanceLock::State::Busy);
    EXPECT_EQ(lock.holder(), child);
    const Opened locked(base + "/sub/inst");
    EXPECT_EQ(::flock(locked.fd(), LOCK_EX | LOCK_NB), 0);
    EXPECT_NE(platform::f_lock_holder(nobody_holds.fd()), child);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
