#include "install_section.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <cstdlib>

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

// The file that the settings path names. A settings file kept elsewhere and linked in (as dotfile
// managers do) is rewritten where the chain of links ends, so that the links stay links and nelvo,
// which writes through them, reads what was written. Nothing when a link leads nowhere, round in a
// loop or to something other than a regular file.
std::optional<QByteArray> f_settings_file(const QByteArray& path) {
  struct stat st;
  if (lstat(path.constData(), &st) != 0) {
    if (errno == ENOENT) return path;
    return std::nullopt;
  }
  if (!S_ISLNK(st.st_mode)) return path;
  char* resolved = realpath(path.constData(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  const QByteArray file(resolved);
  free(resolved);
  if (stat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return file;
}

QString f_write_error(const QByteArray& path) {
  return "設定ファイル" + QFile::decodeName(path) + "に書き込めませんでした。";
}

}  // namespace

std::optional<TInstallSection> f_install_section_read(QString& error) {
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
  TInstallSection values;
  values.update_dir = QFile::encodeName(settings.value("1.0/UPDATEDIR", "").toString());
  values.install_dir = QFile::encodeName(settings.value("2.0/INSTALLDIR", "").toString());
  values.version = QFile::encodeName(settings.value("2.0/VERSION", "").toString());
  if (settings.status() != QSettings::NoError) {
    error = "設定ファイル" + settings.fileName() + "を読み込めませんでした。";
    return std::nullopt;
  }
  return values;
}

// The file is edited as text rather than through QSettings, whose sync() reports success even
// when a write fails part-way, and then leaves a cut-off settings file behind.
bool s_version_write(const QByteArray& version, QString& error) {
  const QByteArray settings_path = QFile::encodeName(f_settings_path());
  const std::optional<QByteArray> path = f_settings_file(settings_path);
  if (!path) {
    error = "設定ファイル" + QFile::decodeName(settings_path) + "のリンクをたどれませんでした。";
    return false;
  }
  error = f_write_error(*path);
  QFile file(QFile::decodeName(*path));
  QByteArray ini;
  mode_t mode = c_settings_mode;
  if (file.exists()) {
    struct stat st;
    if (!file.open(QIODevice::ReadOnly) || stat(path->constData(), &st) != 0) return false;
    ini = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    file.close();
    mode = st.st_mode & 07777;
  } else if (!QDir().mkpath(QFileInfo(file).path())) {
    return false;
  }
  const QByteArray text = f_ini_value_set(ini, "2.0", "VERSION", version);
  const platform::NewFile settings_file{*path, mode, R_OK | W_OK, [&text](int fd) {
                                          return platform::f_fd_write_all(
                                              fd, text.constData(), static_cast<std::size_t>(text.size()));
                                        }};
  const platform::Staged staged = platform::f_file_stage(settings_file, c_own_mark, g_file_step_hook);
  if (staged.temp.isEmpty()) return false;
  const platform::PlaceOutcome placed =
      platform::s_files_place({{staged.temp, settings_file.target}}, g_file_step_hook);
  if (!placed.placed || !placed.unsynced.isEmpty()) return false;
  error.clear();
  return true;
}

void s_settings_leftovers_remove() {
  // Beside the path, where earlier releases wrote even through a link, and beside the file it names.
  const QByteArray settings_path = QFile::encodeName(f_settings_path());
  std::vector<QByteArray> files = {settings_path};
  const std::optional<QByteArray> file = f_settings_file(settings_path);
  if (file && *file != settings_path) files.push_back(*file);
  for (const QByteArray& path : files) {
    const QFileInfo info(QFile::decodeName(path));
    s_own_leftovers_remove(QFile::encodeName(info.path()), {QFile::encodeName(info.fileName())});
  }
}
