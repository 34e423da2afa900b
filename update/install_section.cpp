#include "install_section.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "file_step_hook.h"
#include "ini_text.h"
#include "own_files.h"
#include "platform/place/file_place.h"

namespace {

// Mode of a settings file that does not exist yet.
constexpr mode_t c_settings_mode = 0644;

QString f_settings_path() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik").fileName();
}

}  // namespace

std::optional<TInstallSection> f_install_section_read(QString& error) {
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
  TInstallSection values;
  values.update_dir = QFile::encodeName(settings.value("1.0/UPDATEDIR", "").toString());
  values.install_dir = QFile::encodeName(settings.value("2.0/INSTALLDIR", "").toString());
  values.version = QFile::encodeName(settings.value("2.0/VERSION", "").toString());
  if (settings.status() != QSettings::NoError) {
    error = "Settings file " + settings.fileName() + " cannot be read.";
    return std::nullopt;
  }
  return values;
}

// The file is edited as text rather than through QSettings, whose sync() reports success even
// when a write fails part-way, and then leaves a cut-off settings file behind.
bool s_version_write(const QByteArray& version, QString& error) {
  const QString path = f_settings_path();
  error = "Settings file " + path + " cannot be written.";
  QFile file(path);
  QByteArray ini;
  mode_t mode = c_settings_mode;
  if (file.exists()) {
    struct stat st;
    if (!file.open(QIODevice::ReadOnly) || stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    ini = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    file.close();
    mode = st.st_mode & 07777;
  } else if (!QDir().mkpath(QFileInfo(path).path())) {
    return false;
  }
  const QByteArray text = f_ini_value_set(ini, "2.0", "VERSION", version);
  const platform::NewFile settings_file{QFile::encodeName(path), mode, R_OK | W_OK, [&text](int fd) {
                                          return platform::f_fd_write_all(
                                              fd, text.constData(), static_cast<std::size_t>(text.size()));
                                        }};
  const platform::Staged staged = platform::f_file_stage(settings_file, c_own_mark, g_file_step_hook);
  if (staged.temp.isEmpty() ||
      !platform::s_files_place({{staged.temp, settings_file.target}}, g_file_step_hook).placed)
    return false;
  error.clear();
  return true;
}

void s_settings_leftovers_remove() {
  const QFileInfo settings(f_settings_path());
  s_own_leftovers_remove(QFile::encodeName(settings.path()), {QFile::encodeName(settings.fileName())});
}
