// What the running copy brings forward when a later start calls it, and when it answers: the main
// window, the windows that stood above it in their order, the modal box last, and only then the
// answer.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <cstring>

#include "common/qt_print.h"
#include "platform/instance_call.h"

namespace {

// A Unix socket the test's server listens on and the test calls, as a later start would, from
// this thread: whatever the server does before it answers happens while the call waits.
class Line {
 public:
  Line() {
    const QByteArray path = QFile::encodeName(dir_.path() + "/call");
    std::strncpy(address_.sun_path, path.constData(), sizeof(address_.sun_path) - 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address_), sizeof(address_)) != 0 ||
        ::listen(listener_, 8) != 0) {
      ::close(listener_);
      listener_ = -1;
    }
  }
  ~Line() {
    if (listener_ >= 0) ::close(listener_);
  }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  int listener() const { return listener_; }

  // Connects and sends the request; the end to read the answer on, or -1.
  int f_call() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address_), sizeof(address_)) != 0 ||
        ::write(fd, "F", 1) != 1) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

 private:
  QTemporaryDir dir_;
  sockaddr_un address_{AF_UNIX, {}};
  int listener_ = -1;
};

bool f_readable(int fd) {
  pollfd wait{fd, POLLIN, 0};
  return ::poll(&wait, 1, 0) == 1;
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

// A progress window shown during the work of a box, a tutor opened over the main window, a
// keyboard shown after it, and a word-forms window that stood below the main window: the main
// window comes forward, then the tutor and the keyboard in the order they stood, the box above
// all, and the answer after every raise. The main window picked by the user then stands alone in
// front.
TEST(InstanceServer, BringsForwardWhatStoodAboveTheMainWindowInItsOrderBeforeItAnswers) {
  const Line line;
  ASSERT_GE(line.listener(), 0);
  platform::InstanceServer server({line.listener()});
  Window main("main"), henka("henka"), keyboard("keyboard"), progress("progress"), tutor("tutor"),
      gone("gone");
  server.set_window(&main.w);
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

// A copy whose main window has closed is ending: a call is hung up without an answer, so that the
// later start tries the installation again rather than say that a window came forward.
TEST(InstanceServer, AMainWindowThatHasClosedHangsUpWithoutAnAnswer) {
  const Line line;
  ASSERT_GE(line.listener(), 0);
  platform::InstanceServer server({line.listener()});
  Window main("main");
  server.set_window(&main.w);
  main.w.show();
  main.w.hide();
  const int call = line.f_call();
  ASSERT_GE(call, 0);
  for (QDeadlineTimer deadline(60000); !f_readable(call) && !deadline.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  char answer = 0;
  EXPECT_EQ(::read(call, &answer, 1), 0) << "answered " << answer;
  ::close(call);
}

}  // namespace
