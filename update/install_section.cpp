#include "install_section.h"

#include <fcntl.h>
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

// The settings file's path, found without reading it: QSettings reads its file as it is made, and
// a pipe in the file's place would keep it waiting for good. The path of a file of the same folder
// that nothing uses tells the folder, wherever it was set.
QString f_settings_path() {
  const QSettings probe(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik.update-path");
  return QFileInfo(probe.fileName()).path() + "/Brenvik.ini";
}

QString f_settings_error(const QByteArray& path, const char* what) {
  return "設定ファイル" + QFile::decodeName(path) + what;
}

// The file that the settings path names, or the path itself when nothing is there yet. A settings
// file kept elsewhere and linked in (as dotfile managers do) is rewritten where the chain of links
// ends, so that the links stay links and nelvo, which writes through them, reads what was written.
// Nothing, and `error` set, when a link leads nowhere, round in a loop or to a folder, or when the
// file is a pipe, a device or a socket, which a read would wait on for good. A folder under the
// path itself passes: reading it fails as any unreadable file does.
std::optional<QByteArray> f_settings_file(const QByteArray& path, QString& error) {
  struct stat st;
  if (lstat(path.constData(), &st) != 0) {
    if (errno == ENOENT) return path;
    error = f_settings_error(path, "のリンクをたどれませんでした。");
    return std::nullopt;
  }
  QByteArray file = path;
  if (S_ISLNK(st.st_mode)) {
    char* resolved = realpath(path.constData(), nullptr);
    if (resolved == nullptr) {
      const bool nowhere = errno == ENOENT || errno == ELOOP;
      error =
          f_settings_error(path, nowhere ? "のリンクの先がありません。" : "のリンクをたどれませんでした。");
      return std::nullopt;
    }
    file = resolved;
    free(resolved);
    if (stat(file.constData(), &st) != 0 || S_ISDIR(st.st_mode)) {
      error = f_settings_error(path, "のリンクをたどれませんでした。");
      return std::nullopt;
    }
  }
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    error = f_settings_error(file, "は通常のファイルではありません。");
    return std::nullopt;
  }
  return file;
}

// Whether the settings file `file` reads whole; a file not there reads as no settings. QSettings
// takes a read that fails part-way (EIO) for the end of the file, and a file that cannot be read
// for one that holds nothing: the product would be told not installed.
bool f_settings_readable(const QByteArray& file) {
  const int fd = open(file.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno != EINTR) break;
  }
  close(fd);
  return n == 0;
}

QString f_write_error(const QByteArray& path) {
  return "設定ファイル" + QFile::decodeName(path) + "に書き込めませんでした。";
}

}  // namespace

std::optional<TInstallSection> f_install_section_read(QString& error) {
  const QString path = f_settings_path();
  const std::optional<QByteArray> file = f_settings_file(QFile::encodeName(path), error);
  if (!file) return std::nullopt;
  if (!f_settings_readable(*file)) {
    error = "設定ファイル" + path + "を読み込めませんでした。";
    return std::nullopt;
  }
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
  const std::optional<QByteArray> path = f_settings_file(settings_path, error);
  if (!path) return false;
  error = f_write_error(*path);
  QFile file(QFile::decodeName(*path));
  QByteArray ini;
  mode_t mode = c_settings_mode;
  std::optional<platform::FileOwner> owner;
  if (file.exists()) {
    struct stat st;
    if (!file.open(QIODevice::ReadOnly) || stat(path->constData(), &st) != 0) return false;
    ini = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    file.close();
    mode = st.st_mode & 07777;
    owner = platform::FileOwner{st.st_uid, st.st_gid};
  } else if (!QDir().mkpath(QFileInfo(file).path())) {
    return false;
  }
  const QByteArray text = f_ini_value_set(ini, "2.0", "VERSION", version);
  const platform::NewFile settings_file{*path, mode, R_OK | W_OK,
                                        [&text](int fd) {
                                          return platform::f_fd_write_all(
                                              fd, text.constData(), static_cast<std::size_t>(text.size()));
                                        },
                                        owner};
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
  QString ignored;
  const std::optional<QByteArray> file = f_settings_file(settings_path, ignored);
  if (file && *file != settings_path) files.push_back(*file);
  for (const QByteArray& path : files) {
    const QFileInfo info(QFile::decodeName(path));
    s_own_leftovers_remove(QFile::encodeName(info.path()), {QFile::encodeName(info.fileName())});
  }
}
