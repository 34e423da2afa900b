// The installation folder being written. Files go into a staging folder beside the target, and
// s_commit moves that into place once everything is written: a failed run leaves no folder that
// looks like a complete installation, and never touches an existing one.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/core/binary_file.h"

namespace mkdict {

class OutputFolder {
 public:
  // Creates the staging folder with its data folder, after removing the staging folders that
  // killed runs left beside `target`. Fails when `target` exists and is not an empty folder.
  bool s_begin(const QString& target);

  // Full path, inside the staging folder, of the file a source calls `name` (output_names.h).
  QString f_path(const QString& name) const;

  // Opens the file of `name` for writing ("wb").
  bool s_create(const QString& name, platform::BinaryFile& file);
  // Closes a file opened by s_create; false when any read or write on it failed.
  bool s_finish(platform::BinaryFile& file);
  // Writes a whole file at once.
  bool s_write_bytes(const QString& name, const QByteArray& bytes);

  // Renames the staging folder to the target.
  bool s_commit();

  // Records a failure; every s_ function above returns false after recording one.
  bool s_fail(const QString& message);
  // The same for a failure a source line asked for (a cut longer than the file).
  bool s_fail_at(int line, const QString& message);
  const QString& error() const { return error_; }
  int error_line() const { return error_line_; }  // 0 when no source line is to blame

 private:
  std::unique_ptr<QTemporaryDir> staging_;
  // Held while the staging folder is being written, so that a later run can tell a folder left
  // by a killed run from one still at work.
  std::unique_ptr<QLockFile> staging_lock_;
  QString target_;
  QString error_;
  int error_line_ = 0;
};

}  // namespace mkdict
