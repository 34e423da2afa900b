// The installation's lock and the call of a later start: one lock per folder, whatever the
// spelling of its path, gone with its holder, and kept on a path whose folder was replaced; the
// call is answered only by the name's holder, once it brought forward what its user must see.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <future>
#include <memory>

#include "common/qt_print.h"
#include "platform/core/locked_folder.h"
#include "platform/instance_call.h"
#include "platform/instance_socket.h"

namespace {

using platform::InstanceAnswer;
using platform::InstanceLock;
using Outcome = InstanceAnswer::Outcome;
using State = InstanceLock::State;

const QFile::Permissions kEveryone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

struct Spelling {
  QString path;  // under the temporary folder; "" for no folder named
  State state;   // with "install" locked
  bool same_name;
};

TEST(InstanceLock, OneLockPerFolderWhateverItsSpelling) {
  QTemporaryDir dir;
  const QString base = QFileInfo(dir.path()).canonicalFilePath() + "/";
  ASSERT_TRUE(QDir().mkdir(base + "install") && QDir().mkdir(base + "other"));
  ASSERT_TRUE(QFile::link(base + "install", base + "link"));
  QFile file(base + "file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  const InstanceLock held(base + "install");
  ASSERT_EQ(held.state(), State::Held);
  EXPECT_EQ(held.listeners().size(), 2u);
  EXPECT_TRUE(held.warning().isEmpty());
  const QString name = platform::f_instance_names(base + "install").folder;
  const Spelling cases[] = {
      {"install", State::Busy, true}, {"install/", State::Busy, true},
      {"link", State::Busy, true},    {"other/../install", State::Busy, true},
      {"other", State::Held, false},  {"missing", State::None, false},
      {"file", State::None, false},
  };
  for (const Spelling& c : cases) {
    const InstanceLock lock(base + c.path);
    EXPECT_EQ(lock.state(), c.state) << c.path.toStdString();
    EXPECT_EQ(platform::f_instance_names(base + c.path).folder == name, c.same_name) << c.path.toStdString();
    if (c.state == State::Busy) {
      EXPECT_EQ(lock.call_name(), name);
      // The kernel's lock table names the holder.
      EXPECT_EQ(lock.holder(), ::getpid());
    }
  }
  EXPECT_EQ(InstanceLock(QString()).state(), State::None);
  // The lock file alone was made, for its owner alone, in a folder only its owner may write.
  EXPECT_EQ(QDir(base + "install").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"nelvo.lock"});
  EXPECT_EQ(QFile::permissions(base + "install/nelvo.lock") & kEveryone,
            QFile::ReadOwner | QFile::WriteOwner);
}

// A spelling whose ".." follows a link stands for the folder the system finds there, never for the
// folder of the same name beside the link: that one is another installation, and runs.
TEST(InstanceLock, ADotDotAfterALinkNamesNoOtherFolder) {
  QTemporaryDir dir;
  const QString base = QFileInfo(dir.path()).canonicalFilePath() + "/";
  ASSERT_TRUE(QDir().mkpath(base + "d/e") && QDir().mkdir(base + "d/inst") && QDir().mkdir(base + "inst"));
  ASSERT_TRUE(QFile::link("d/e", base + "lnk"));
  const InstanceLock held(base + "lnk/../inst");
  ASSERT_EQ(held.state(), State::Held);
  EXPECT_EQ(held.folder(), base + "d/inst");
  const InstanceLock other(base + "inst");
  EXPECT_EQ(other.state(), State::Held);
  EXPECT_EQ(platform::f_instance_names(base + "lnk/../inst").spelling,
            platform::f_instance_names(base + "d/inst").path);
}

// The holder works on the folder it locked: a link re-pointed later changes nothing for it, and a
// start by that link still finds it.
TEST(InstanceLock, WorksOnTheFolderItLockedWhereverItsLinkLeadsLater) {
  QTemporaryDir dir;
  const QString base = QFileInfo(dir.path()).canonicalFilePath() + "/";
  ASSERT_TRUE(QDir().mkdir(base + "install") && QDir().mkdir(base + "other"));
  ASSERT_TRUE(QFile::link(base + "install", base + "link"));
  const QString install = QFileInfo(base + "install").canonicalFilePath();
  const InstanceLock held(base + "link/");
  ASSERT_EQ(held.state(), State::Held);
  EXPECT_EQ(held.folder(), install);
  // Its path's name and its spelling's.
  EXPECT_EQ(held.listeners().size(), 3u);
  ASSERT_TRUE(QFile::remove(base + "link") && QFile::link(base + "other", base + "link"));
  EXPECT_EQ(held.folder(), install);
  const InstanceLock later(base + "link");
  EXPECT_EQ(later.state(), State::PathBusy);
  EXPECT_EQ(later.call_name(), platform::f_instance_names(base + "link").spelling);
  EXPECT_EQ(later.holder(), ::getpid());
  // The other folder by its own spelling is free.
  EXPECT_EQ(InstanceLock(base + "other").state(), State::Held);
}

// A restore from a backup under a running copy: the folder at the path is a new one, but its path
// still leads to where the running copy writes.
TEST(InstanceLock, AFolderReplacedUnderItsHolderIsNotTakenAgain) {
  QTemporaryDir dir;
  const QString install = dir.path() + "/install";
  ASSERT_TRUE(QDir().mkdir(install));
  const QString path_name = platform::f_instance_names(install).path;
  {
    const InstanceLock held(install);
    ASSERT_EQ(held.state(), State::Held);
    ASSERT_TRUE(QDir().rename(install, install + ".moved") && QDir().mkdir(install));
    const InstanceLock replaced(install);
    EXPECT_EQ(replaced.state(), State::PathBusy);
    EXPECT_EQ(replaced.call_name(), path_name);
    // It let go of the new folder's lock too.
    EXPECT_EQ(InstanceLock(install + "/../install").state(), State::PathBusy);
    // The old folder, at its new path, is still the holder's.
    EXPECT_EQ(InstanceLock(install + ".moved").state(), State::Busy);
  }
  EXPECT_EQ(InstanceLock(install).state(), State::Held);
}

// A program the holder started (the browser engine's processes, say) does not keep it.
TEST(InstanceLock, GoesWithItsHolder) {
  QTemporaryDir dir;
  QProcess started;
  {
    const InstanceLock first(dir.path());
    ASSERT_EQ(first.state(), State::Held);
    started.start("sleep", {"60"});
    ASSERT_TRUE(started.waitForStarted());
  }
  EXPECT_EQ(InstanceLock(dir.path()).state(), State::Held);
  started.kill();
  started.waitForFinished();
}

// A name of this test's own, held while the object lives.
class HeldName {
 public:
  explicit HeldName(const QString& name) : fd_(platform::f_name_listen(name)) {}
  ~HeldName() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldName(const HeldName&) = delete;
  HeldName& operator=(const HeldName&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

QString f_test_name() {
  return QStringLiteral("nelvo-test-%1-%2")
      .arg(::getpid())
      .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
}

// Calls `name` from another thread, as a later start would, while this one takes events; what
// the call came to.
InstanceAnswer f_called(const QString& name, qint64 holder, int wait_ms) {
  std::future<InstanceAnswer> call =
      std::async(std::launch::async, [=] { return platform::f_instance_call(name, holder, wait_ms); });
  while (call.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return call.get();
}

// Records the order in which windows are raised.
class RaiseLog : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ZOrderChange) raised << watched;
    return false;
  }
  QList<QObject*> raised;
};

// Only the top-level window raise() is asked of counts; its children are raised with it.
QList<QObject*> f_windows_raised(const RaiseLog& log, const QList<QObject*>& windows) {
  QList<QObject*> raised;
  for (QObject* o : log.raised)
    if (windows.contains(o)) raised << o;
  return raised;
}

// The answer comes once the window is forward: a minimised one comes back in the state it was
// minimised from; a modal box open over it comes forward above it; a box of start-up open
// before the window shows comes forward alone.
TEST(InstanceCall, AnswersOnceWhatTheUserMustSeeCameForward) {
  const QString name = f_test_name();
  const HeldName held(name);
  platform::InstanceServer server({held.fd()});
  for (const bool maximized : {false, true}) {
    QWidget window;
    server.set_window(&window);
    maximized ? window.showMaximized() : window.show();
    window.showMinimized();
    EXPECT_EQ(f_called(name, ::getpid(), 5000).outcome, Outcome::Answered);
    // The answer came after the window was forward.
    EXPECT_FALSE(window.isMinimized()) << maximized;
    EXPECT_EQ(window.isMaximized(), maximized);
    EXPECT_TRUE(window.isVisible());
  }
  for (const bool shown : {true, false}) {
    QWidget window;
    server.set_window(&window);
    if (shown) {
      window.show();
      window.showMinimized();
    }
    QMessageBox box(QMessageBox::NoIcon, "nelvo", "question", QMessageBox::Yes | QMessageBox::No,
                    shown ? &window : nullptr);
    box.setWindowModality(shown ? Qt::WindowModal : Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    RaiseLog log;
    window.installEventFilter(&log);
    box.installEventFilter(&log);
    EXPECT_EQ(f_called(name, ::getpid(), 5000).outcome, Outcome::Answered) << shown;
    EXPECT_EQ(window.isVisible(), shown);
    EXPECT_FALSE(window.isMinimized());
    const QList<QObject*> order = shown ? QList<QObject*>{&window, &box} : QList<QObject*>{&box};
    EXPECT_EQ(f_windows_raised(log, {&window, &box}), order) << shown;
    EXPECT_EQ(QApplication::activeWindow(), &box) << shown;
  }
}

// A holder still between its lock and its name is reached once it listens.
TEST(InstanceCall, AHolderThatListensLateIsReached) {
  const QString name = f_test_name();
  QWidget window;
  window.show();
  std::unique_ptr<HeldName> held;
  std::unique_ptr<platform::InstanceServer> server;
  QTimer::singleShot(500, [&] {
    held = std::make_unique<HeldName>(name);
    server = std::make_unique<platform::InstanceServer>(std::vector<int>{held->fd()});
    server->set_window(&window);
  });
  EXPECT_EQ(f_called(name, ::getpid(), 5000).outcome, Outcome::Answered);
  EXPECT_TRUE(server != nullptr);
}

// The kernel takes a connection for a holder that never answers (a frozen copy), and anyone may
// take a name first: neither counts as an answer, and no one but the expected holder is asked.
TEST(InstanceCall, OnlyTheHoldersAnswerCounts) {
  const QString name = f_test_name();
  EXPECT_EQ(f_called(name, 0, 0).outcome, Outcome::Unreachable);
  {
    const HeldName silent(name);
    ASSERT_GE(silent.fd(), 0);
    const InstanceAnswer frozen = f_called(name, ::getpid(), 1000);
    EXPECT_EQ(frozen.outcome, Outcome::Silent);
    EXPECT_EQ(frozen.pid, ::getpid());
  }
  QWidget window;
  window.show();
  window.showMinimized();
  const HeldName held(name);
  platform::InstanceServer server({held.fd()});
  server.set_window(&window);
  const InstanceAnswer other = f_called(name, 1, 5000);
  EXPECT_EQ(other.outcome, Outcome::OtherProcess);
  EXPECT_EQ(other.pid, ::getpid());
  EXPECT_EQ(other.uid, ::geteuid());
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.isMinimized());
}

// A holder gone between the connection and the request fails the request, and ends no process.
TEST(InstanceCall, ARequestToAHolderGoneEndsNoProcess) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  ::close(ends[1]);
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::_exit(platform::f_byte_send(ends[0], 'F') ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(ends[0]);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

// The user nobody, or 0 when there is none.
uid_t f_nobody() {
  const passwd* user = ::getpwnam("nobody");
  return user != nullptr ? user->pw_uid : 0;
}

// The user nobody's own group.
gid_t f_nobody_group() {
  const passwd* user = ::getpwnam("nobody");
  return user != nullptr ? user->pw_gid : 0;
}

// A name of this user's held by another user's process: it is not asked, and it is not taken for
// another user's copy either (that is told by the installation's lock alone).
TEST(InstanceCall, AnotherUsersProcessOnANameIsNotAsked) {
  if (::geteuid() != 0 || f_nobody() == 0) GTEST_SKIP() << "takes root and a user nobody";
  const QString name = f_test_name();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const QByteArray bytes = QFile::encodeName(name);
  const pid_t child = ::fork();
  if (child == 0) {
    // Only system calls after the fork: the child of a threaded program.
    if (::setgid(f_nobody()) != 0 || ::setuid(f_nobody()) != 0) ::_exit(1);
    const int fd = platform::f_name_listen(QString::fromLatin1(bytes));
    const char ok = fd >= 0 ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  const InstanceAnswer answer = f_called(name, 0, 5000);
  EXPECT_EQ(answer.outcome, Outcome::OtherProcess);
  EXPECT_EQ(answer.uid, f_nobody());
  EXPECT_EQ(answer.pid, child);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// A socket of the user `uid` (this process's own when it is this user) that holds `name` the way
// `how` says, until the object goes: "bound" only, "listening", or "full", listening with every
// place of its queue taken.
class NameTaker {
 public:
  NameTaker(const QString& name, const char* how, uid_t uid) {
    const QByteArray bytes = QFile::encodeName(name);
    const std::string kind = how;
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      // Only system calls after the fork: the child of a threaded program.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      bool held = uid == ::geteuid() || (::setgid(uid) == 0 && ::setuid(uid) == 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, bytes.constData(), bytes.size());
      const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + bytes.size());
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      held = held && fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
      if (kind != "bound") held = held && ::listen(fd, 0) == 0;
      // A queue of no place takes one connection before it is full.
      for (int i = 0; held && kind == "full" && i < 4; ++i) {
        const int call = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(call, reinterpret_cast<const sockaddr*>(&address), length);
      }
      const char ok = held ? 'y' : 'n';
      if (::write(ready[1], &ok, 1) == 1) ::pause();
      ::_exit(0);
    }
    char ok = 'n';
    held_ = child_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~NameTaker() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  NameTaker(const NameTaker&) = delete;
  NameTaker& operator=(const NameTaker&) = delete;
  bool held() const { return held_; }
  pid_t pid() const { return child_; }

 private:
  pid_t child_ = -1;
  bool held_ = false;
};

// A name of this user that is held counts as a copy's, though it cannot be asked (a stopped copy's
// full queue, a copy between binding and listening): the folder it names is not run on. Only a
// holder known to be another user's leaves it free.
TEST(InstanceLock, ANameOfThisUserThatIsHeldCountsAsBusyUnlessItsHolderIsAnotherUsers) {
  struct Case {
    const char* how;
    bool by_nobody;
    State state;
    bool holder_told;
  };
  const Case cases[] = {
      {"listening", false, State::PathBusy, true}, {"full", false, State::PathBusy, false},
      {"bound", false, State::PathBusy, false},    {"full", true, State::Held, false},
      {"bound", true, State::Held, false},
  };
  for (const Case& c : cases) {
    const std::string row = std::string(c.how) + (c.by_nobody ? " by nobody" : "");
    if (c.by_nobody && (::geteuid() != 0 || f_nobody() == 0)) continue;
    QTemporaryDir dir;
    const QString install = dir.path() + "/install";
    ASSERT_TRUE(QDir().mkdir(install));
    const NameTaker taker(platform::f_instance_names(install).path, c.how,
                          c.by_nobody ? f_nobody() : ::geteuid());
    ASSERT_TRUE(taker.held()) << row;
    const InstanceLock lock(install);
    EXPECT_EQ(lock.state(), c.state) << row;
    if (c.state == State::PathBusy) {
      EXPECT_EQ(lock.holder(), c.holder_told ? taker.pid() : 0) << row;
    }
  }
}

// The lock file is a regular file of the installation's own that only those who may write the
// folder can open: anything else in its place (another name of a file) is refused, never followed,
// never waited on, never changed; a file of this user's that others may open is narrowed, whoever
// the others are; one made by root in another user's folder is that user's; in a folder everyone
// may write, everyone may open it, whatever their group.
TEST(InstanceLock, TheLockFileIsAFileThatOnlyThoseWhoMayWriteTheFolderCanOpen) {
  const bool root = ::geteuid() == 0 && f_nobody() != 0;
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
  const QFile::Permissions kOpen =
      owner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  struct Case {
    const char* what;
    bool needs_root;
    std::function<bool(const QString& folder, const QString& file)> put;
    QString error;                   // after the lock file's path; empty when it is held
    QFile::Permissions permissions;  // of the lock file, when held
    bool nobodys;                    // the lock file is nobody's, when held
  };
  const Case cases[] = {
      {"a link to a file",
       false,
       [](const QString& folder, const QString& file) {
         QFile target(folder + "/../target");
         return target.open(QIODevice::WriteOnly) && QFile::link(folder + "/../target", file);
       },
       " is not a regular file",
       {},
       false},
      {"a FIFO",
       false,
       [](const QString&, const QString& file) { return ::mkfifo(QFile::encodeName(file), 0600) == 0; },
       " is not a regular file",
       {},
       false},
      {"a folder",
       false,
       [](const QString&, const QString& file) { return QDir().mkdir(file); },
       " is not a regular file",
       {},
       false},
      {"another user's, who may write the folder through its group, readable by all",
       true,
       [](const QString& folder, const QString& file) {
         QFile f(file);
         return ::chown(QFile::encodeName(folder), ::geteuid(), f_nobody_group()) == 0 &&
                ::chmod(QFile::encodeName(folder), 0770) == 0 && f.open(QIODevice::WriteOnly) &&
                f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther) &&
                ::chown(QFile::encodeName(file), f_nobody(), f_nobody_group()) == 0;
       },
       " may be opened by users who cannot write the folder; its owner, nobody, can remove it",
       {},
       false},
      {"another user's, who may not write the folder, readable by all: given to the folder's owner",
       true,
       [](const QString&, const QString& file) {
         QFile f(file);
         return f.open(QIODevice::WriteOnly) &&
                f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther) &&
                ::chown(QFile::encodeName(file), f_nobody(), f_nobody_group()) == 0;
       },
       "",
       owner,
       false},
      {"its own, readable by all", false,
       [](const QString&, const QString& file) {
         QFile f(file);
         return f.open(QIODevice::WriteOnly) &&
                f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
       },
       "", owner, false},
      {"none, in a folder its group may write", false,
       [](const QString& folder, const QString&) {
         return QFile::setPermissions(
             folder, QFile::permissions(folder) | QFile::WriteGroup | QFile::ReadGroup | QFile::ExeGroup);
       },
       "", owner | QFile::ReadGroup | QFile::WriteGroup, false},
      {"none, in another user's folder", true,
       [](const QString& folder, const QString&) {
         return ::chown(QFile::encodeName(folder), f_nobody(), f_nobody()) == 0;
       },
       "", owner, true},
      {"its own, readable by others but not its group", false,
       [](const QString&, const QString& file) {
         QFile f(file);
         return f.open(QIODevice::WriteOnly) && ::chmod(QFile::encodeName(file), 0604) == 0;
       },
       "", owner, false},
      {"a hard link to a file of the user's", false,
       [](const QString& folder, const QString& file) {
         QFile notes(folder + "/../notes");
         return notes.open(QIODevice::WriteOnly) && ::chmod(QFile::encodeName(notes.fileName()), 0644) == 0 &&
                ::link(QFile::encodeName(notes.fileName()), QFile::encodeName(file)) == 0;
       },
       " is also another file, by another name (it has 2 links), as a copy made with hard links leaves "
       "it; remove <file> and start again",
       {}, false},
      {"another user's, open to all, in a folder everyone may write (root's, sticky)", true,
       [](const QString& folder, const QString& file) {
         QFile f(file);
         return ::chmod(QFile::encodeName(folder), 01777) == 0 && f.open(QIODevice::WriteOnly) &&
                ::chmod(QFile::encodeName(file), 0666) == 0 &&
                ::chown(QFile::encodeName(file), f_nobody(), f_nobody()) == 0;
       },
       "", kOpen, true},
      {"none, in a folder everyone may write (root's, sticky)", true,
       [](const QString& folder, const QString&) { return ::chmod(QFile::encodeName(folder), 01777) == 0; },
       "", kOpen, false},
  };
  for (const Case& c : cases) {
    if (c.needs_root && !root) continue;
    QTemporaryDir dir;
    const QString install = dir.path() + "/install";
    const QString file = install + "/nelvo.lock";
    ASSERT_TRUE(QDir().mkdir(install));
    ASSERT_TRUE(c.put(install, file)) << c.what;
    const QFile::Permissions before = QFile::permissions(file);
    const InstanceLock lock(install);
    if (!c.error.isEmpty()) {
      EXPECT_EQ(lock.state(), State::Failed) << c.what;
      EXPECT_EQ(lock.error(), "its lock file " + file + QString(c.error).replace("<file>", file)) << c.what;
      // A file refused is left as it was.
      EXPECT_EQ(QFile::permissions(file), before) << c.what;
      continue;
    }
    EXPECT_EQ(lock.state(), State::Held) << c.what;
    EXPECT_EQ(QFile::permissions(file) & kEveryone, c.permissions) << c.what;
    EXPECT_EQ(QFileInfo(file).ownerId(), c.nobodys ? f_nobody() : ::geteuid()) << c.what;
  }
}

}  // namespace

namespace {

// A lock file made and locked as a start makes and locks it, open until closed; -1 when it could
// not be.
int f_lock_file_made(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// A lock file removed under its holder (a clean-up of "*.lock", another member of a shared
// installation): the holder's next check makes it again and holds it, or takes the one a start of
// its user made and let go of, unless a start made one and holds it; then the holder holds no lock
// of the folder any more, and its check says so.
TEST(InstanceLock, ALockFileRemovedUnderItsHolderIsMadeAgainUnlessAStartHoldsOne) {
  enum class Start { None, LetGo, Holds };
  for (const Start start : {Start::None, Start::LetGo, Start::Holds}) {
    SCOPED_TRACE(static_cast<int>(start));
    QTemporaryDir dir;
    InstanceLock held(dir.path());
    ASSERT_EQ(held.state(), State::Held);
    platform::s_locked_folder_set(held.identity(), [&held] { return held.f_file_kept(); });
    EXPECT_TRUE(platform::f_folder_lock_kept());
    ASSERT_TRUE(QFile::remove(dir.path() + "/nelvo.lock"));
    // A start, as it locks the file it made (another user's, whose names a start of this user
    // would not find; or this user's, which lets go of it once it finds the holder's names).
    int made = start != Start::None ? f_lock_file_made(dir.path() + "/nelvo.lock") : -1;
    if (start != Start::None) {
      ASSERT_GE(made, 0);
    }
    if (start == Start::LetGo) {
      ::close(made);
      made = -1;
    }
    EXPECT_EQ(platform::f_folder_lock_kept(), start != Start::Holds);
    if (start != Start::Holds) {
      const InstanceLock later(dir.path());
      EXPECT_EQ(later.state(), State::Busy);
      EXPECT_EQ(later.holder(), ::getpid());
      EXPECT_EQ(QFile::permissions(dir.path() + "/nelvo.lock") & kEveryone, QFile::ReadOwner | QFile::WriteOwner);
    }
    platform::s_locked_folder_forget();
    if (made >= 0) ::close(made);
  }
}

}  // namespace
