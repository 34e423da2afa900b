// Builds an installation folder with mkdict from a source text, in a temporary folder that
// lives as long as the object.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TempInstall {
 public:
  // Runs mkdict on `source_text` (the source format of tools/mkdict/README.md).
  // ok() tells whether mkdict succeeded; log() holds what it printed.
  explicit TempInstall(const QString& source_text);
  bool ok() const { return ok_; }
  const QString& log() const { return log_; }
  // The installation folder, without a trailing "/".
  QString folder() const { return dir_.path() + "/install"; }
  // The data folder, with its trailing "/".
  QString data_folder() const { return folder() + "/voice/"; }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
  QString log_;
};

// Points the settings file's INSTALLDIR at `folder` (or removes it for an empty text).
void set_install_dir(const QString& folder);
// Removes the whole settings file.
void clear_settings();

}  // namespace testing_support
