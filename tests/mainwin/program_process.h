// The built nelvo run as a user runs it: its own settings folder naming an installation that
// mkdict built, no display but the offscreen one, and a look from outside at what it holds and
// what it changed.
#pragma once

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>

#include "common/file_bytes.h"
#include "common/reachable_program.h"
#include "common/temp_install.h"

namespace testing_support {

// Waits until `done` holds, for at most `ms`; whether it came to hold. A bar, not a measurement:
// generous, since sanitizers on a loaded machine make everything many times slower.
inline bool f_waited(const std::function<bool()>& done, int ms = 180000) {
  for (QDeadlineTimer deadline(ms); !done();) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  return true;
}

// The processes that hold the lock of the installation folder `path`: a write lock on its lock
// file, as each process's open files in /proc show it (the kernel's lock table names no process
// for a lock of an open file), by pid.
inline QList<qint64> f_lock_holders(const QString& path) {
  struct stat file {};
  if (::stat(QFile::encodeName(path + "/nelvo.lock").constData(), &file) != 0) return {};
  QList<qint64> holders;
  for (QDirIterator it("/proc", QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext();) {
    const QString proc = it.next();
    bool number = false;
    const qint64 pid = it.fileName().toLongLong(&number);
    if (!number) continue;
    for (QDirIterator fds(proc + "/fdinfo", QDir::Files); fds.hasNext();) {
      fds.next();
      struct stat open {};
      if (::stat(QFile::encodeName(proc + "/fd/" + fds.fileName()).constData(), &open) != 0 ||
          open.st_dev != file.st_dev || open.st_ino != file.st_ino)
        continue;
      // "lock:\t1: OFDLCK ADVISORY  WRITE -1 fe:00:1234 0 EOF"; a waiter's has "->" before its kind.
      bool holds = false;
      for (const QByteArray& line : f_bytes(fds.filePath()).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        holds = holds || (fields.size() >= 5 && fields[0] == "lock:" && fields[2] != "->" && fields[4] == "WRITE");
      }
      if (holds && !holders.contains(pid)) holders << pid;
    }
  }
  return holders;
}

// The processes whose parent is `pid`.
inline QList<qint64> f_children(qint64 pid) {
  QList<qint64> children;
  for (QDirIterator it("/proc", QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext();) {
    const QString entry = it.next();
    // "pid (name) state ppid ...": the name may hold blanks, the last ")" ends it.
    const QByteArray stat = f_bytes(entry + "/stat");
    const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (rest.size() > 1 && rest[1].toLongLong() == pid) children << it.fileName().toLongLong();
  }
  return children;
}

// Whether the main thread of process `pid` waits in the toolkit's event loop now: blocked in poll,
// as the loop is between events.
inline bool f_loop_waits(qint64 pid) {
  bool ok = false;
  const long call = f_bytes(QStringLiteral("/proc/%1/syscall").arg(pid)).split(' ').value(0).toLong(&ok);
#ifdef SYS_poll
  if (ok && call == SYS_poll) return true;
#endif
  return ok && call == SYS_ppoll;
}

// The built program as the tests start it: under a name every user may start, with its page
// module and font aliases beside it, as an installed one has them.
inline QString f_program() {
  return f_reachable_program(QStringLiteral(NELVO_PROGRAM),
                             {QStringLiteral(NELVO_PAGE_MODULE_FILE), QStringLiteral(NELVO_FONT_ALIASES)});
}

// The processes of the program that this test program started and that run: neither stopped nor
// ended. A process runs the program when its executable is that file, whichever name led to it.
inline QList<qint64> f_programs_running() {
  struct stat program {};
  if (::stat(QFile::encodeName(f_program()).constData(), &program) != 0) return {};
  QList<qint64> running;
  for (const qint64 child : f_children(::getpid())) {
    const QString proc = QStringLiteral("/proc/%1/").arg(child);
    const QByteArray stat = f_bytes(proc + "stat");
    const QByteArray state = stat.mid(stat.lastIndexOf(')') + 2, 1);
    struct stat exe {};
    if (state != "T" && state != "t" && state != "Z" &&
        ::stat(QFile::encodeName(proc + "exe").constData(), &exe) == 0 && exe.st_dev == program.st_dev &&
        exe.st_ino == program.st_ino)
      running << child;
  }
  return running;
}

// Waits, for at most `ms`, until every running copy of the program this test program started has
// spent most of the last two seconds waiting in its event loop. A call that the program answers
// within its own 5 s is made then: the work after its window shows (the page views, the fonts)
// may keep it busy for longer, with sanitizers on a loaded machine. A timer that wakes the loop
// now and then (a blinking cursor) is still idle.
inline bool f_programs_idle(int ms = 300000) {
  QMap<qint64, QList<bool>> samples;
  return f_waited(
      [&] {
        bool idle = true;
        for (const qint64 pid : f_programs_running()) {
          QList<bool>& last = samples[pid];
          last.append(f_loop_waits(pid));
          if (last.size() > 40) last.removeFirst();
          idle = idle && last.size() == 40 && last.back() && last.count(true) >= 32;
        }
        return idle;
      },
      ms);
}

// An installation folder and a settings folder naming it, for processes of the program.
class ProgramInstall {
 public:
  explicit ProgramInstall(const QString& source = QString()) : install_(source) {
    s_install_dir_set(install_.folder());
  }
  bool ok() const { return install_.ok() && config_.isValid(); }
  // Names another spelling of the installation (a link to it, say) in the settings.
  void s_install_dir_set(const QString& spelling) const {
    QSettings s(ini(), QSettings::IniFormat);
    s.setValue("2.0/INSTALLDIR", spelling);
    s.sync();
  }
  QString config_folder() const { return config_.path(); }
  QString log() const { return install_.log(); }
  QString folder() const { return install_.folder(); }
  QString data_folder() const { return install_.data_folder(); }
  QString ini() const { return config_.path() + "/Orvandelle/Brenvik.ini"; }

  // The program's environment: this settings folder, the offscreen platform.
  QProcessEnvironment f_environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config_.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return env;
  }

  // Waits until a program's window has shown on this installation: right after it shows, the
  // program writes the page its views warm up on.
  bool f_shown() const {
    return f_waited([this] { return QFileInfo::exists(folder() + "/blank.htm"); });
  }

  // Every file of the installation and the settings file, by path, with its bytes.
  QMap<QString, QByteArray> f_snapshot() const {
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
      const QString path = it.next();
      files[path] = f_bytes(path);
    }
    if (QFile::exists(ini())) files[ini()] = f_bytes(ini());
    return files;
  }

 private:
  QTemporaryDir config_;
  TempInstall install_;
};

// The paths whose bytes differ between two snapshots, or that only one holds.
inline QStringList f_changed(const QMap<QString, QByteArray>& before,
                             const QMap<QString, QByteArray>& after) {
  QStringList changed;
  for (auto it = before.begin(); it != before.end(); ++it)
    if (!after.contains(it.key()) || after[it.key()] != it.value()) changed << it.key();
  for (auto it = after.begin(); it != after.end(); ++it)
    if (!before.contains(it.key())) changed << it.key();
  return changed;
}

// A started nelvo; killed, if still running, when the object goes.
class Program {
 public:
  // Its standard error goes to a file, so that a pipe no one reads never stops it. `in_child`, when
  // given, runs in the started process before the program (system calls only: the test program
  // has threads); a false result ends that process with status 127.
  Program(const QProcessEnvironment& env, const QStringList& arguments,
          const std::function<bool()>& in_child = {}) {
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process_.setStandardErrorFile(errors_path());
    // A test program that ends without its destructors must not leave nelvo holding the test
    // runner's output open, which keeps the runner waiting. Set last: a change of user clears it.
    process_.setChildProcessModifier([in_child] {
      if (in_child && !in_child()) ::_exit(127);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process_.start(f_program(), arguments);
    process_.waitForStarted(120000);
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(30000);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  QProcess& process() { return process_; }
  qint64 pid() const { return process_.processId(); }
  // Still running now: an end not yet taken notice of counts.
  bool running() { return process_.state() == QProcess::Running && !process_.waitForFinished(0); }
  // Ended by itself within `ms`, not killed.
  bool f_ended_within(int ms) {
    return process_.waitForFinished(ms) && process_.exitStatus() == QProcess::NormalExit;
  }
  // What it wrote on standard error so far.
  QString f_errors() const { return QString::fromLocal8Bit(f_bytes(errors_path())); }

 private:
  QString errors_path() const { return scratch_.path() + "/stderr"; }

  QTemporaryDir scratch_;
  QProcess process_;
};

}  // namespace testing_support
