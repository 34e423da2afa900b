// Who holds an installation's lock, as the kernel tells it, on btrfs as on any file system: stat
// gives a folder in a btrfs subvolume a device of its own, and folders in two subvolumes may have
// one inode number.
#include "platform/instance_holder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>

#include "platform/instance_lock.h"

namespace {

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

ino_t f_inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A process that holds the lock of each of `folders`, as a copy does, until killed; 0 when it
// could not.
pid_t f_holding(const QStringList& folders) {
  QList<QByteArray> files;
  for (const QString& folder : folders) files << QFile::encodeName(folder + "/nelvo.lock");
  int ready[2];
  if (::pipe(ready) != 0) return 0;
  const pid_t child = ::fork();
  if (child == 0) {
    // Only system calls after the fork: the child of a threaded program. It goes with the test.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    char ok = 'y';
    for (const QByteArray& file : files) {
      const int fd = ::open(file.constData(), O_RDWR | O_CREAT, 0600);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) ok = 'n';
    }
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char ok = 'n';
  const bool held = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
  ::close(ready[0]);
  ::close(ready[1]);
  if (!held) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return held ? child : 0;
}

using State = platform::InstanceLock::State;

// The same answer on btrfs as elsewhere: the lock of a folder of the file system, of a subvolume
// and of a folder in it, held by another process, names that process, though stat gives the
// subvolume a device of its own; and a folder of the same inode number in the other subvolume is
// another folder, free.
TEST(LockHolder, IsFoundOnBtrfsAsOnAnyFolder) {
  const BtrfsMount btrfs;
  if (!btrfs.why_not().isEmpty()) GTEST_SKIP() << btrfs.why_not().toStdString();
  const QString base = btrfs.folder();
  ASSERT_TRUE(QDir().mkdir(base + "/sub/inst") && QDir().mkdir(base + "/top"));
  ASSERT_EQ(f_inode(base + "/top"), f_inode(base + "/sub/inst"));
  const QStringList held{btrfs.outside(), base, base + "/top", base + "/sub"};
  const pid_t child = f_holding(held);
  ASSERT_NE(child, 0);
  for (const QString& path : held) {
    const platform::InstanceLock lock(path);
    EXPECT_EQ(lock.state(), State::Busy) << path.toStdString();
    EXPECT_EQ(lock.holder(), child) << path.toStdString();
  }
  {
    const platform::InstanceLock inst(base + "/sub/inst");
    EXPECT_EQ(inst.state(), State::Held);
    const platform::InstanceLock again(base + "/sub/inst");
    EXPECT_EQ(again.state(), State::Busy);
    EXPECT_EQ(again.holder(), ::getpid());
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  for (const QString& path : held)
    EXPECT_EQ(platform::InstanceLock(path).state(), State::Held) << path.toStdString();
}

}  // namespace
