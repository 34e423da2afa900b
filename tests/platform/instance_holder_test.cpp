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

#include "common/btrfs_mount.h"
#include "platform/instance_lock.h"

namespace {

using testing_support::BtrfsMount;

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
