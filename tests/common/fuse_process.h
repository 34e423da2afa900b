// A FUSE file system of the tests' own, run as a process of its own in the foreground and mounted
// at a path while the object lives: started, waited for until the path shows a FUSE mount, and
// unmounted (detached) when the object ends. Needs root and /dev/fuse.
#pragma once

#include <sys/mount.h>
#include <sys/statfs.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

namespace testing_support {

// Whether `path` is the root of a FUSE mount.
inline bool f_fuse_mounted(const QString& path) {
  constexpr long kFuseMagic = 0x65735546;
  struct statfs st {};
  return ::statfs(QFile::encodeName(path).constData(), &st) == 0 && st.f_type == kFuseMagic;
}

class FuseProcess {
 public:
  FuseProcess() = default;
  ~FuseProcess() { s_unmount(); }
  FuseProcess(const FuseProcess&) = delete;
  FuseProcess& operator=(const FuseProcess&) = delete;

  // Runs `program` with `arguments` until `at` shows its mount; false, with why_not() said, when
  // /dev/fuse is missing (no_fuse()) or the mount does not come.
  bool s_start(const QString& program, const QStringList& arguments, const QString& at) {
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
      no_fuse_ = true;
      why_not_ = QStringLiteral("/dev/fuse is missing");
      return false;
    }
    at_ = at;
    fs_.start(program, arguments);
    for (int i = 0; i < 200 && !f_fuse_mounted(at_); ++i) QThread::msleep(20);
    if (f_fuse_mounted(at_)) return true;
    fs_.kill();
    fs_.waitForFinished();
    why_not_ = "the file system could not be mounted: " + QString::fromLocal8Bit(fs_.readAllStandardError());
    return false;
  }

  // Unmounts it, when mounted, and waits for its process to end; false when it was not mounted.
  bool s_unmount() {
    if (at_.isEmpty() || !f_fuse_mounted(at_)) return false;
    ::umount2(QFile::encodeName(at_).constData(), MNT_DETACH);
    fs_.waitForFinished(10000);
    return true;
  }

  // Empty when mounted, else why not.
  QString why_not() const { return why_not_; }
  // The machine has no FUSE: a test may be skipped, where any other failure to mount fails it.
  bool no_fuse() const { return no_fuse_; }

 private:
  QString at_;
  QString why_not_;
  bool no_fuse_ = false;
  QProcess fs_;
};

}  // namespace testing_support
