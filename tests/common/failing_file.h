// A file whose reads or opens fail as on a failing disk, while the object lives: a FUSE file
// system of that one file (failing_file_fs.cpp) is mounted over it, showing its bytes, which a
// backing copy beside the test's files holds meanwhile. What is written to it lands in the copy;
// when the object ends, the file is unmounted and given the copy's bytes. Needs root and /dev/fuse.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include "common/file_bytes.h"
#include "common/fuse_process.h"

namespace testing_support {

class FailingFile {
 public:
  // `scratch`: a folder of the test's own for the backing copy and the control file.
  FailingFile(const QString& path, const QString& scratch)
      : path_(path),
        backing_(QDir(scratch).filePath(QStringLiteral("failing-backing"))),
        control_(QDir(scratch).filePath(QStringLiteral("failing-control"))) {
    QFile::remove(backing_);
    if (!QFile::copy(path_, backing_) || !s_control(-1, 0, 0)) {
      why_not_ = QStringLiteral("the backing copy could not be made");
      return;
    }
    // A file's own bytes lie under the mount point.
    fs_.s_start(QStringLiteral(NELVO_FAILING_FILE), {backing_, control_, path_, "-f", "-s", "-o", "nonempty"},
                path_);
  }
  ~FailingFile() {
    if (fs_.s_unmount()) s_put(path_, f_bytes(backing_));
  }
  FailingFile(const FailingFile&) = delete;
  FailingFile& operator=(const FailingFile&) = delete;

  // Empty when mounted, else why not.
  QString why_not() const { return why_not_.isEmpty() ? fs_.why_not() : why_not_; }
  // The machine has no FUSE: a test may be skipped, where any other failure to mount fails it.
  bool no_fuse() const { return fs_.no_fuse(); }

  // Every read that reaches byte `from` fails with `error`, and the open `open_at` from now on (0:
  // every open) with `open_error` (0: none); -1, 0, 0: the file reads as any other.
  bool s_control(long long from, int error, int open_error, long open_at = 0) {
    return s_put(control_, QByteArray::number(from) + ' ' + QByteArray::number(error) + ' ' +
                               QByteArray::number(open_error) + ' ' + QByteArray::number(open_at) + ' ' +
                               QByteArray::number(++changes_) + '\n');
  }
  bool s_reads_fail_from(long long from, int error) { return s_control(from, error, 0); }
  bool s_opens_fail(int error, long open_at = 0) { return s_control(-1, 0, error, open_at); }

 private:
  QString path_;
  QString backing_;
  QString control_;
  QString why_not_;   // before the mount
  long changes_ = 0;  // written last in the control: each arming counts the opens from 0
  FuseProcess fs_;
};

}  // namespace testing_support
