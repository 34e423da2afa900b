/*
 * Test helpers for the updater: a per-test temporary installation folder that also carries the
 * QSettings file, direct reads and writes of that settings file, and runners that execute code in
 * a forked child. The children are bounded by alarm(), a file-size limit, or a file-step hook that
 * kills or pauses them at a chosen link or rename, and they report back through pipes before they
 * end. TempFolder must be made before the settings helpers run, because its constructor moves the
 * process-wide QSettings user path into its own folder. SyncObserver and the hook classes swap
 * global function pointers and restore them when destroyed.
 */
#include "update/update_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>

#include "platform/place/file_place.h"
#include "u_update.h"

namespace update_test {

QByteArray f_bytes(qsizetype size, char seed) {
  QByteArray bytes(size, '\0');
  // The i / 251 term shifts the pattern, so it does not simply repeat every 256 bytes. Example
  // with seed 'n' (110) and i = 251: 1757 + 110 + 1 = 1868, and 1868 & 0xff = 76.
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed + i / 251) & 0xff);
  return bytes;
}

TempFolder::TempFolder() {
  QDir().mkpath(folder());
  // QSettings::setPath is global, so every later user-scope INI QSettings in this process resolves
  // under this folder, until another TempFolder is made.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base() + "/config");
}

QByteArray TempFolder::path(const QString& name) const { return QFile::encodeName(folder() + "/" + name); }

void TempFolder::s_file_write(const QString& name, const QByteArray& bytes, int mode) const {
  QFile f(folder() + "/" + name);
  // A short write or a failed flush counts as failure, so a test never starts on a truncated file.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
    throw std::runtime_error("cannot write " + f.fileName().toStdString());
  f.close();
  // chmod runs after close, so the mode is not affected by how QFile created the file.
  if (mode >= 0 && chmod(path(name).constData(), mode) != 0) throw std::runtime_error("cannot chmod");
}

QByteArray TempFolder::f_file_read(const QString& name) const {
  QFile f(folder() + "/" + name);
  // Returns a marker rather than empty bytes, so a missing file never compares equal to an
  // expected empty file.
  if (!f.open(QIODevice::ReadOnly)) return "<cannot open>";
  return f.readAll();
}

int TempFolder::f_file_mode(const QString& name) const {
  struct stat st;
  if (stat(path(name).constData(), &st) != 0) return -1;
  // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type. For
  // example, 0100755 becomes 0755.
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
  // The TempFolder's config folder starts empty, so any existing key means the path still points
  // at another test's file.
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
  // The copy fails when there is no settings file yet, and that case reads as no version. The
  // temporary folder and its copy are removed on return.
  if (!QFile::copy(path, copy)) return std::nullopt;
  QSettings s(copy, QSettings::IniFormat);
  if (!s.contains("2.0/VERSION")) return std::nullopt;
  return s.value("2.0/VERSION").toString();
}

int f_run_limited(rlim_t limit, const std::function<int()>& body, unsigned time_limit) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // A child stuck anywhere ends by this alarm, and counts as one that did not exit normally.
    alarm(time_limit);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the child,
    // so the code under test sees an ordinary write error.
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit r = {limit, limit};
    // Exit code 100 is distinct from body results so that a failed limit can be told apart.
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(100);
    // _exit skips destructors and atexit handlers in the child. Only the low 8 bits of body()'s
    // result reach the parent.
    _exit(body());
  }
  int status = 0;
  // A child ended by SIGALRM or any other signal is not WIFEXITED, so it yields -1.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

QString f_child_run_told(const std::function<bool()>& prepare, unsigned time_limit) {
  int told[2];
  if (pipe(told) != 0) return "<no pipe>";
  const int code = f_run_limited(
      RLIM_INFINITY,
      [&] {
        // The child closes its copy of the read end, so the parent's read sees end-of-file once
        // the child's write end closes at exit.
        close(told[0]);
        if (!prepare()) return 2;
        RunWindow w;
        u_update(w.form);
        const QByteArray text = w.form.Label1->text().toUtf8();
        return write(told[1], text.constData(), text.size()) == text.size() ? 0 : 1;
      },
      time_limit);
  // The parent must close its write end, or the read loop below would never see end-of-file.
  close(told[1]);
  QByteArray text;
  char buffer[4096];
  for (ssize_t n; (n = read(told[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(told[0]);
  return code == 0 ? QString::fromUtf8(text)
                   : "<the run did not end in time, or ended with " + QString::number(code) + ">";
}

namespace {

// Reads what the child wrote until it closes its end; the child's words.
QByteArray f_channel_read(int fd) {
  QByteArray told;
  char buffer[256];
  // A return of 0 means every write end is closed, which happens when the child exits or is
  // killed.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    told.append(buffer, n);
  }
  return told;
}

// Runs `body` in a forked child killed before the first step `kill_here` names, telling through
// the pipe what `told` makes of that step. The child's wait status and what it told.
std::pair<int, QByteArray> f_child_killed(const std::function<bool(TFileStep, const QByteArray&)>& kill_here,
                                          const std::function<QByteArray(TFileStep, const QByteArray&)>& told,
                                          int link_error, const std::function<void()>& body,
                                          unsigned time_limit) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    // A child stuck anywhere ends by this alarm, which the parent tells from the kill.
    alarm(time_limit);
    close(channel[0]);
    // The hook is set only in the child, so the parent's g_file_step_hook stays as it was.
    g_file_step_hook = [&](TFileStep kind, const QByteArray& path) {
      if (kill_here(kind, path)) {
        const QByteArray words = told(kind, path);
        // The words are written before the kill, so the parent can read them from the pipe after
        // the child dies. A short write exits with 101, which the callers reject.
        if (write(channel[1], words.constData(), words.size()) != words.size()) _exit(101);
        raise(SIGKILL);
      }
      // Only link steps get the injected error. Every other step proceeds with 0.
      return kind == TFileStep::Link ? link_error : 0;
    };
    body();
    _exit(0);
  }
  close(channel[1]);
  const QByteArray words = f_channel_read(channel[0]);
  close(channel[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("cannot wait for the child");
  return {status, words};
}

bool f_killed(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

}  // namespace

std::optional<QString> f_run_killed_at(int step, int link_error, const std::function<void()>& body,
                                       unsigned time_limit) {
  int count = 0;
  const auto [status, told] = f_child_killed(
      [&](TFileStep kind, const QByteArray&) {
        // Because of short-circuit evaluation, count grows only on link and rename steps. For step
        // = 2, a link counts 1 and the next rename counts 2, so the kill happens there.
        return (kind == TFileStep::Link || kind == TFileStep::Rename) && ++count == step;
      },
      [](TFileStep kind, const QByteArray& path) {
        // A link's name is random: only its kind tells which step it is.
        return kind == TFileStep::Link ? QByteArray("link")
                                       : "rename " + QFileInfo(QFile::decodeName(path)).fileName().toUtf8();
      },
      link_error, body, time_limit);
  if (f_killed(status)) return QString::fromUtf8(told);
  // A run that ends cleanly has told nothing. Output on a clean exit, or any other status such as
  // SIGALRM or exit 101, throws.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && told.isEmpty()) return std::nullopt;
  throw std::runtime_error("the child ended with status " + std::to_string(status));
}

bool f_run_killed_when(const std::function<bool(TFileStep, const QByteArray&)>& kill_here, int link_error,
                       const std::function<void()>& body) {
  const auto [status, told] = f_child_killed(
      kill_here, [](TFileStep, const QByteArray&) { return QByteArray("killed"); }, link_error, body, 120);
  if (f_killed(status)) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return false;
  throw std::runtime_error("the child ended with status " + std::to_string(status));
}

int f_run_paused_when(const std::function<bool(TFileStep, const QByteArray&)>& pause_here,
                      const std::function<int()>& body, const std::function<void()>& meanwhile) {
  int paused[2];
  int go_on[2];
  if (pipe(paused) != 0 || pipe(go_on) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    alarm(120);
    close(paused[0]);
    close(go_on[1]);
    bool waited = false;
    g_file_step_hook = [&](TFileStep kind, const QByteArray& path) {
      // waited makes the pause happen at most once, even if later steps also match.
      if (waited || !pause_here(kind, path)) return 0;
      waited = true;
      char c = 'p';
      // The child blocks on go_on until the parent writes 'g'. A failed handshake exits with 102.
      if (write(paused[1], &c, 1) != 1 || read(go_on[0], &c, 1) != 1) _exit(102);
      return 0;
    };
    const int code = body();
    // Exit code 103 marks a child that finished without ever pausing.
    _exit(waited ? code : 103);
  }
  close(paused[1]);
  close(go_on[0]);
  char c = 0;
  ssize_t n;
  // A result of 0 here is end-of-file, meaning the child ended without pausing. In that case
  // meanwhile is skipped.
  while ((n = read(paused[0], &c, 1)) < 0 && errno == EINTR) {
  }
  // Run only while the child waits; a child that never paused has ended instead.
  if (n == 1) meanwhile();
  c = 'g';
  // A failed write matters only when the child is actually waiting on it.
  if (write(go_on[1], &c, 1) != 1 && n == 1) throw std::runtime_error("cannot let the child go on");
  close(go_on[1]);
  close(paused[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("cannot wait for the child");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

std::function<int(int, const QString&)> g_sync_observer;

int f_observed_sync(int fd) {
  // The /proc/self/fd link resolves the descriptor to its path, which the observer receives
  // alongside fd.
  return g_sync_observer(fd, QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + QString::number(fd)));
}

}  // namespace

SyncObserver::SyncObserver(std::function<int(int fd, const QString& path)> observer) {
  g_sync_observer = std::move(observer);
  // The placing code's fsync pointer is redirected to the observer until the destructor runs.
  platform::g_place_fsync = f_observed_sync;
}

SyncObserver::~SyncObserver() {
  // The plain fsync is restored before the observer is cleared, so the pointer never reaches an
  // empty function.
  platform::g_place_fsync = ::fsync;
  g_sync_observer = nullptr;
}

// canonicalFilePath returns an empty string when the path does not exist.
QString f_real_path(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

}  // namespace update_test
