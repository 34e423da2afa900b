// What the running copy brings forward when a later start calls it, and when it answers: the main
// window, the windows that stood above it in their order, the modal box last, and only then the
// answer.
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "common/qt_print.h"
#include "platform/instance_call.h"
#include "platform/instance_socket.h"

namespace {

// A name the test's server listens on and the test calls, as a later start would, from this
// thread: whatever the server does before it answers happens while the call waits.
class Line {
 public:
  Line()
      : name_(QStringLiteral("nelvo-test-%1-%2")
                  .arg(::getpid())
                  .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()))),
        listener_(platform::f_name_listen(name_)) {}
  ~Line() {
    if (listener_ >= 0) ::close(listener_);
  }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  const QString& name() const { return name_; }
  int listener() const { return listener_; }

  // Connects, without a request; the end to read on, or -1.
  int f_connected() const { return std::max(-1, platform::f_name_connect(name_)); }

  // Connects and sends the request; the end to read the answer on, or -1.
  int f_call() const {
    const int fd = f_connected();
    if (fd >= 0 && !platform::f_byte_send(fd, 'F')) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

 private:
  QString name_;
  int listener_;
};

bool f_readable(int fd) {
  pollfd wait{fd, POLLIN, 0};
  return ::poll(&wait, 1, 0) == 1;
}

// What came on a call within `ms` while this thread takes events: the answer byte, 0 for a
// hang-up, -1 for nothing.
int f_heard(int call, int ms) {
  for (QDeadlineTimer deadline(ms); !f_readable(call) && !deadline.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  char byte = 0;
  if (!f_readable(call)) return -1;
  return ::read(call, &byte, 1) == 1 ? byte : 0;
}

// The windows raised while a call waits, in order; "answer" where the answer could be read.
class RaiseLog : public QObject {
 public:
  RaiseLog(const QList<QWidget*>& windows, int call) : call_(call) {
    for (QWidget* w : windows) w->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ZOrderChange) return false;
    if (!answered_ && f_readable(call_)) s_answered();
    log_ << watched->objectName();
    return false;
  }
  // Takes events until the answer can be read (at most a minute); the log then.
  QStringList f_log() {
    for (QDeadlineTimer deadline(60000); !answered_ && !deadline.hasExpired();) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (!answered_ && f_readable(call_)) s_answered();
    }
    char answer = 0;
    EXPECT_EQ(::read(call_, &answer, 1), 1);
    EXPECT_EQ(answer, 'Y');
    return log_;
  }

 private:
  void s_answered() {
    answered_ = true;
    log_ << "answer";
  }
  int call_;
  bool answered_ = false;
  QStringList log_;
};

// Calls the server on `line` and logs what `windows` raised before it answered.
QStringList f_raised_before_answer(const Line& line, const QList<QWidget*>& windows) {
  const int call = line.f_call();
  EXPECT_GE(call, 0);
  if (call < 0) return {};
  QStringList log;
  {
    RaiseLog raises(windows, call);
    log = raises.f_log();
  }
  ::close(call);
  return log;
}

// Made as the program makes its windows: all without an owner, the main window first.
struct Window {
  explicit Window(const char* name) { w.setObjectName(name); }
  QWidget w;
};

// A server taking calls on a line of its own for a main window, not yet shown.
struct Served {
  Served() { server.set_window(&main.w); }
  Line line;
  platform::InstanceServer server{{line.listener()}};
  Window main{"main"};
};

// A progress window shown during the work of a box, a tutor opened over the main window, a
// keyboard shown after it, and a word-forms window that stood below the main window: the main
// window comes forward, then the tutor and the keyboard in the order they stood, the box above
// all, and the answer after every raise. The main window picked by the user then stands alone in
// front.
TEST(InstanceServer, BringsForwardWhatStoodAboveTheMainWindowInItsOrderBeforeItAnswers) {
  Served served;
  ASSERT_GE(served.line.listener(), 0);
  const Line& line = served.line;
  Window& main = served.main;
  Window henka("henka"), keyboard("keyboard"), progress("progress"), tutor("tutor"), gone("gone");
  QMessageBox box(QMessageBox::NoIcon, "nelvo", "question", QMessageBox::Yes | QMessageBox::No);
  box.setObjectName("box");
  box.setWindowModality(Qt::ApplicationModal);
  const QList<QWidget*> all{&main.w, &henka.w, &keyboard.w, &progress.w, &tutor.w, &gone.w, &box};

  henka.w.show();
  main.w.show();
  tutor.w.show();
  gone.w.show();
  box.show();
  keyboard.w.show();
  progress.w.show();
  progress.w.showMinimized();
  gone.w.hide();
  ASSERT_EQ(QApplication::activeModalWidget(), &box);
  EXPECT_EQ(f_raised_before_answer(line, all), (QStringList{"main", "tutor", "keyboard", "box", "answer"}));
  EXPECT_EQ(QApplication::activeWindow(), &box);
  EXPECT_TRUE(progress.w.isMinimized());

  box.hide();
  main.w.activateWindow();
  for (QDeadlineTimer deadline(60000); QApplication::activeWindow() != &main.w && !deadline.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(QApplication::activeWindow(), &main.w);
  EXPECT_EQ(f_raised_before_answer(line, all), (QStringList{"main", "answer"}));
}

// The user minimised the main window, which stood above the tutor and below the keyboard, and the
// window manager made the tutor the active window. The main window comes back, with the keyboard
// above it and the tutor left below it, where it stood.
TEST(InstanceServer, AWindowMadeActiveBelowAMinimisedMainWindowStaysBelowIt) {
  Served served;
  ASSERT_GE(served.line.listener(), 0);
  Window tutor("tutor"), keyboard("keyboard");
  tutor.w.show();
  served.main.w.show();
  keyboard.w.show();
  served.main.w.showMinimized();
  tutor.w.activateWindow();
  for (QDeadlineTimer deadline(60000); QApplication::activeWindow() != &tutor.w && !deadline.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(QApplication::activeWindow(), &tutor.w);
  EXPECT_EQ(f_raised_before_answer(served.line, {&served.main.w, &tutor.w, &keyboard.w}),
            (QStringList{"main", "keyboard", "answer"}));
  EXPECT_FALSE(served.main.w.isMinimized());
}

// A copy whose main window has closed is ending: a call is hung up without an answer, so that the
// later start tries the installation again rather than say that a window came forward.
TEST(InstanceServer, AMainWindowThatHasClosedHangsUpWithoutAnAnswer) {
  Served served;
  ASSERT_GE(served.line.listener(), 0);
  served.main.w.show();
  served.main.w.hide();
  const int call = served.line.f_call();
  ASSERT_GE(call, 0);
  EXPECT_EQ(f_heard(call, 60000), 0);
  ::close(call);
}

// The user nobody, or 0 when there is none.
uid_t f_nobody() {
  const passwd* user = ::getpwnam("nobody");
  return user != nullptr ? user->pw_uid : 0;
}

// A process of another user calls the copy and asks it to come forward: it is hung up on at once,
// with no answer, and the window stays where it was.
TEST(InstanceServer, HangsUpAtOnceOnAnotherUsersCall) {
  if (::geteuid() != 0 || f_nobody() == 0) GTEST_SKIP() << "takes root and a user nobody";
  Served served;
  ASSERT_GE(served.line.listener(), 0);
  served.main.w.show();
  served.main.w.showMinimized();
  const QByteArray bytes = QFile::encodeName(served.line.name());
  int heard[2];
  ASSERT_EQ(::pipe(heard), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // System calls only after the fork: the child of a threaded program.
    char what = 'n';
    if (::setgroups(0, nullptr) == 0 && ::setgid(f_nobody()) == 0 && ::setuid(f_nobody()) == 0) {
      const int call = platform::f_name_connect(QString::fromLatin1(bytes));
      pollfd wait{call, POLLIN, 0};
      char byte = 0;
      if (call < 0)
        what = 'n';
      else if (!platform::f_byte_send(call, 'F'))
        what = 'h';  // hung up on before the request could go
      else if (::poll(&wait, 1, 10000) != 1)
        what = 's';  // silent
      else
        what = ::read(call, &byte, 1) == 1 ? byte : 'h';
    }
    ::_exit(::write(heard[1], &what, 1) == 1 ? 0 : 1);
  }
  ::close(heard[1]);
  const int what = f_heard(heard[0], 20000);
  ::close(heard[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(what, 'h') << "n: no call, s: neither answer nor hang-up, Y: answered";
  QCoreApplication::processEvents();
  EXPECT_TRUE(served.main.w.isMinimized());
}

// Calls of this user that never ask anything (a stray program, or one that hangs) cost the copy a
// few files for a moment at most: all but a few are hung up on at once, the rest within seconds,
// and a start's call is answered after them.
TEST(InstanceServer, KeepsOnlyAFewQuietCallsAndOnlyForAMoment) {
  Served served;
  ASSERT_GE(served.line.listener(), 0);
  served.main.w.show();
  std::vector<int> quiet;
  for (int i = 0; i < 40; ++i) {
    // One at a time, taken before the next: the queue of calls not yet taken is short.
    const int call = served.line.f_connected();
    ASSERT_GE(call, 0) << i;
    quiet.push_back(call);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  const auto f_open = [&quiet] {
    return std::count_if(quiet.begin(), quiet.end(), [](int call) { return !f_readable(call); });
  };
  EXPECT_LE(f_open(), 8);
  for (QDeadlineTimer deadline(60000); f_open() > 0 && !deadline.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(f_open(), 0);
  for (const int call : quiet) {
    char byte = 0;
    EXPECT_EQ(::read(call, &byte, 1), 0) << "heard " << byte;
    ::close(call);
  }
  const int call = served.line.f_call();
  ASSERT_GE(call, 0);
  EXPECT_EQ(f_heard(call, 60000), 'Y');
  ::close(call);
}

}  // namespace
