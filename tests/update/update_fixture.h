// Helpers of the updater tests: an installation folder in a temporary place, the installation
// values in the settings file, and running code in a child process under a file-size limit.
#pragma once

#include <sys/resource.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace update_test {

// `size` bytes of a pattern that differs from position to position, seeded by `seed`.
QByteArray f_bytes(qsizetype size, char seed);

// A temporary folder that also holds the settings file while it lives: each one has its own,
// so no test sees what QSettings remembers of another test's file.
class TempFolder {
 public:
  // The base temporary folder; the installation folder is its "Brenvik" folder.
  QString base() const { return dir_.path(); }
  QString folder() const { return dir_.path() + "/Brenvik"; }
  QByteArray path(const QString& name) const;

  TempFolder();
  void s_file_write(const QString& name, const QByteArray& bytes, int mode = 0644) const;
  QByteArray f_file_read(const QString& name) const;
  int f_file_mode(const QString& name) const;
  // The names in the installation folder, sorted, hidden ones included.
  QStringList f_entries() const;

 private:
  QTemporaryDir dir_;
};

// Writes a new settings file holding only the given values (absent ones are left out), in the
// settings folder of the last TempFolder made.
void s_settings_write(const std::optional<QString>& install_dir, const std::optional<QString>& update_dir,
                      const std::optional<QString>& version);
// VERSION as stored on disk, or nothing when absent (or no settings file).
std::optional<QString> f_settings_version();

// Runs `body` in a forked child whose files may not grow past `limit` bytes (the signal for
// that ignored, so writes fail instead); its return value is the child's exit code. Returns the
// exit code, or -1 when the child did not exit normally.
int f_run_limited(rlim_t limit, const std::function<int()>& body);

}  // namespace update_test
