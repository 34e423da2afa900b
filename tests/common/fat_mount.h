// A FAT image made by mkfs.vfat and mounted by fusefat while the object lives. fusefat shows every
// file as its mounter's, 0700, whatever it lets others do, and makes no hard links: the real case
// of a file system that keeps no modes.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "common/fuse_process.h"

namespace testing_support {

class FatMount {
 public:
  // An image of `size` (truncate's form) at `image`, mounted at `folder` (made when missing) with
  // fusefat's `options`.
  FatMount(const QString& image, const QString& folder, const QString& options, const QString& size)
      : folder_(folder) {
    const QString mkfs = QStandardPaths::findExecutable("mkfs.vfat", {"/usr/sbin", "/sbin", "/usr/bin"});
    const QString fusefat = QStandardPaths::findExecutable("fusefat");
    if (mkfs.isEmpty() || fusefat.isEmpty()) {
      why_not_ = "mkfs.vfat or fusefat is not installed (scripts/deps installs dosfstools and fusefat)";
      return;
    }
    if (QProcess::execute("truncate", {"-s", size, image}) != 0 ||
        QProcess::execute(mkfs, {"-n", "NELVO", image}) != 0 || !QDir().mkpath(folder)) {
      why_not_ = "mkfs.vfat could not make an image";
      return;
    }
    QProcess mount;
    mount.start(fusefat, {"-o", options, image, folder_});
    if (!mount.waitForFinished(20000) || mount.exitCode() != 0 || !f_fuse_mounted(folder_)) {
      why_not_ = "fusefat could not mount the image (FUSE needs /dev/fuse and the right to mount): " +
                 QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
      return;
    }
    mounted_ = true;
  }
  ~FatMount() {
    if (mounted_) QProcess::execute("fusermount", {"-u", folder_});
  }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;

  // Empty when mounted, else why not.
  QString why_not() const { return why_not_; }

 private:
  QString folder_;
  QString why_not_;
  bool mounted_ = false;
};

}  // namespace testing_support
