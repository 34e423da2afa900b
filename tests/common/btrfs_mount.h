// A btrfs image loop-mounted with a subvolume: stat gives the files of a subvolume a device of
// their own, unlike the file system's that the kernel's lock list and mount table show.
#pragma once

#include <sys/statfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "program_ran.h"

namespace testing_support {

// A btrfs file system in an image file, loop-mounted with a subvolume "sub" while it lives, with
// the mount options `options` besides (as mount -o takes them: "noacl", a file system that keeps no
// access lists).
class BtrfsMount {
 public:
  explicit BtrfsMount(const QString& options = {}) {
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
    if (!f_program_ran(mkfs, {"-q", image}, &output)) {
      why_not_ = "mkfs.btrfs failed: " + output;
      return;
    }
    const QString all = options.isEmpty() ? QStringLiteral("loop") : "loop," + options;
    if (!f_program_ran("mount", {"-t", "btrfs", "-o", all, image, folder()}, &output) || !f_mounted()) {
      why_not_ =
          "the image could not be loop-mounted (it takes a loop device and btrfs in the kernel): " + output;
      return;
    }
    mounted_ = true;
    if (!f_program_ran(btrfs, {"subvolume", "create", folder() + "/sub"}, &output))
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
  bool f_mounted() const {
    constexpr long c_btrfs_magic = 0x9123683E;
    struct statfs st {};
    return ::statfs(QFile::encodeName(folder()).constData(), &st) == 0 && st.f_type == c_btrfs_magic;
  }

  QTemporaryDir dir_;
  QString why_not_;
  bool mounted_ = false;
};

}  // namespace testing_support
