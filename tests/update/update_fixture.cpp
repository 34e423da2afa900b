#include "update/update_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>

namespace update_test {

QByteArray f_bytes(qsizetype size, char seed) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed + i / 251) & 0xff);
  return bytes;
}

TempFolder::TempFolder() {
  QDir().mkpath(folder());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base() + "/config");
}

QByteArray TempFolder::path(const QString& name) const { return QFile::encodeName(folder() + "/" + name); }

void TempFolder::s_file_write(const QString& name, const QByteArray& bytes, int mode) const {
  QFile f(folder() + "/" + name);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
    throw std::runtime_error("cannot write " + f.fileName().toStdString());
  f.close();
  if (mode >= 0 && chmod(path(name).constData(), mode) != 0) throw std::runtime_error("cannot chmod");
}

QByteArray TempFolder::f_file_read(const QString& name) const {
  QFile f(folder() + "/" + name);
  if (!f.open(QIODevice::ReadOnly)) return "<cannot open>";
  return f.readAll();
}

int TempFolder::f_file_mode(const QString& name) const {
  struct stat st;
  if (stat(path(name).constData(), &st) != 0) return -1;
  return st.st_mode & 07777;
}

namespace {

QStringList f_folder_entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

}  // namespace

QStringList TempFolder::f_entries() const { return f_folder_entries(folder()); }

QStringList TempFolder::f_settings_entries() const { return f_folder_entries(base() + "/config/Orvandelle"); }

void s_settings_write(const std::optional<QString>& install_dir, const std::optional<QString>& update_dir,
                      const std::optional<QString>& version) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
  if (!s.allKeys().isEmpty()) throw std::runtime_error("the settings file of another test is in use");
  if (install_dir) s.setValue("2.0/INSTALLDIR", *install_dir);
  if (update_dir) s.setValue("1.0/UPDATEDIR", *update_dir);
  if (version) s.setValue("2.0/VERSION", *version);
  s.sync();
  if (s.status() != QSettings::NoError) throw std::runtime_error("cannot write the settings");
}

std::optional<QString> f_settings_version() {
  // Read from a copy under a new name: QSettings keeps what it last read of a file and may not
  // notice a rewrite of the same size within the same millisecond.
  const QString path =
      QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik").fileName();
  QTemporaryDir copy_dir;
  const QString copy = copy_dir.path() + "/copy.ini";
  if (!QFile::copy(path, copy)) return std::nullopt;
  QSettings s(copy, QSettings::IniFormat);
  if (!s.contains("2.0/VERSION")) return std::nullopt;
  return s.value("2.0/VERSION").toString();
}

int f_run_limited(rlim_t limit, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // A child stuck anywhere ends by this alarm, and counts as one that did not exit normally.
    alarm(120);
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit r = {limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(100);
    _exit(body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::optional<QString> f_run_killed_at(int step, int link_error, const std::function<void()>& body,
                                       unsigned time_limit) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    // A child stuck anywhere ends by this alarm, which the parent tells from the kill.
    alarm(time_limit);
    close(channel[0]);
    int count = 0;
    g_file_step_hook = [&](TFileStep kind, const QByteArray& path) {
      const bool is_link = kind == TFileStep::Link;
      if (!is_link && kind != TFileStep::Rename) return 0;
      if (++count == step) {
        // A link's name is random: only its kind tells which step it is.
        const QByteArray told =
            is_link ? "link" : "rename " + QFileInfo(QFile::decodeName(path)).fileName().toUtf8();
        if (write(channel[1], told.constData(), told.size()) != told.size()) _exit(101);
        raise(SIGKILL);
      }
      return is_link ? link_error : 0;
    };
    body();
    _exit(0);
  }
  close(channel[1]);
  QByteArray told;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    told.append(buffer, n);
  }
  close(channel[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("cannot wait for the child");
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return QString::fromUtf8(told);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && told.isEmpty()) return std::nullopt;
  throw std::runtime_error("the child ended with status " + std::to_string(status));
}

}  // namespace update_test
