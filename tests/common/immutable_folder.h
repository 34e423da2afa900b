// A folder whose file system keeps the immutable and append-only flags (chattr +i, +a), which the
// kernel holds against changes of a file whatever its mode, its owner's and root's included: the
// test's own temporary folder where its file system keeps them, else a small ext4 image
// loop-mounted there while the object lives (tmpfs keeps none). Flags given through the object
// are taken off again at its end, so that the files can be removed.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "program_ran.h"

namespace testing_support {

class ImmutableFolder {
 public:
  ImmutableFolder() {
    if (::geteuid() != 0) {
      why_not_ = "setting a file's immutable flag takes root";
      return;
    }
    // Other users' tests reach into it.
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
    if (f_flags_kept(dir_.path())) {
      folder_ = dir_.path();
      return;
    }
    const QString image = dir_.path() + "/ext4.img";
    const QString mount_point = dir_.path() + "/mnt";
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(8 << 20) || !QDir().mkdir(mount_point)) {
      why_not_ = "no room for an ext4 image under " + dir_.path();
      return;
    }
    file.close();
    QString output;
    if (!f_program_ran("mkfs.ext4", {"-q", "-F", image}, &output) ||
        !f_program_ran("mount", {"-t", "ext4", "-o", "loop", image, mount_point}, &output)) {
      why_not_ =
          "the test's file system keeps no immutable flag, and no ext4 image could be "
          "loop-mounted (it takes mkfs.ext4, a loop device and ext4 in the kernel): " +
          output;
      return;
    }
    mounted_ = mount_point;
    if (f_flags_kept(mount_point))
      folder_ = mount_point;
    else
      why_not_ = "the loop-mounted ext4 image keeps no immutable flag";
  }
  ~ImmutableFolder() {
    for (const QString& path : flagged_) QProcess::execute("chattr", {"-i", "-a", path});
    if (!mounted_.isEmpty() && QProcess::execute("umount", {mounted_}) != 0)
      QProcess::execute("umount", {"-l", mounted_});
  }
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;

  // Empty when the folder keeps the flags, else why not.
  QString why_not() const { return why_not_; }
  QString path() const { return folder_; }
  QString filePath(const QString& name) const { return folder_ + "/" + name; }

  // Gives `path`, below the folder, the flag `flag` ("+i", "+a"); false where chattr fails.
  bool s_flag(const QString& path, const char* flag) {
    flagged_ << path;
    return QProcess::execute("chattr", {QString::fromLatin1(flag), path}) == 0;
  }

 private:
  static bool f_flags_kept(const QString& folder) {
    const QString probe = folder + "/flag-probe";
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.close();
    const bool kept = QProcess::execute("chattr", {"+i", probe}) == 0;
    if (kept) QProcess::execute("chattr", {"-i", probe});
    QFile::remove(probe);
    return kept;
  }

  QTemporaryDir dir_;
  QString folder_;
  QString mounted_;
  QString why_not_;
  QStringList flagged_;
};

}  // namespace testing_support
