// A folder shown again at a mount point by a file system that keeps no owners, while the object
// lives: a FUSE file system (ownerless_folder_fs.cpp) whose every change of owner or group answers
// ENOSYS; all else lands in the backing folder. Needs root and /dev/fuse.
#pragma once

#include <QString>

#include "common/fuse_process.h"

namespace testing_support {

class OwnerlessFolder {
 public:
  OwnerlessFolder(const QString& backing, const QString& at) {
    fs_.s_start(QStringLiteral(NELVO_OWNERLESS_FOLDER), {backing, at, "-f", "-s"}, at);
  }

  // Empty when mounted, else why not.
  QString why_not() const { return fs_.why_not(); }
  // The machine has no FUSE: a test may be skipped, where any other failure to mount fails it.
  bool no_fuse() const { return fs_.no_fuse(); }

 private:
  FuseProcess fs_;
};

}  // namespace testing_support
