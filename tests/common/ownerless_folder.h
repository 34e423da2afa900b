// A folder shown again at a mount point by a file system that keeps no owners, while the object
// lives: a FUSE file system (ownerless_folder_fs.cpp) whose every change of owner or group answers
// ENOSYS; all else lands in the backing folder, but for the calls a test makes fail as a failing
// disk or file system would (s_fail). Needs root and /dev/fuse.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "common/file_bytes.h"
#include "common/fuse_process.h"

namespace testing_support {

class OwnerlessFolder {
 public:
  // `control`: a file of the test's own through which s_fail makes calls fail; empty, none.
  OwnerlessFolder(const QString& backing, const QString& at, const QString& control = {})
      : control_(control) {
    QStringList arguments{backing, control.isEmpty() ? QStringLiteral("-") : control, at, "-f", "-s"};
    // Every look asks the file system again, so that a failure made meanwhile is met.
    if (!control.isEmpty())
      arguments << "-o"
                << "attr_timeout=0,entry_timeout=0,negative_timeout=0";
    if (!control.isEmpty()) QFile::remove(control);
    fs_.s_start(QStringLiteral(NELVO_OWNERLESS_FOLDER), arguments, at);
  }

  // From now on `call` (getattr, open, chown, chmod, flush, getxattr) on `name` ("*": any file) answers
  // `error`, the first `times` such calls (0: every one); a chown not named answers ENOSYS.
  // Replaces what an earlier call made fail.
  bool s_fail(const QString& call, const QString& name, int error, long times = 0) {
    const QString path = name == "*" ? name : "/" + name;
    return !control_.isEmpty() && s_put(control_, QStringLiteral("%1 %2 %3 %4 %5\n")
                                                      .arg(call, path)
                                                      .arg(error)
                                                      .arg(times)
                                                      .arg(++changes_)
                                                      .toUtf8());
  }

  // Empty when mounted, else why not.
  QString why_not() const { return fs_.why_not(); }
  // The machine has no FUSE: a test may be skipped, where any other failure to mount fails it.
  bool no_fuse() const { return fs_.no_fuse(); }

 private:
  QString control_;
  long changes_ = 0;
  FuseProcess fs_;
};

}  // namespace testing_support
