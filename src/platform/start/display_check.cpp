#include "platform/start/display_check.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>
#include <future>
#include <thread>

namespace platform {

namespace {

// The command as a shell reads it back: quoted when it holds anything but plain path characters.
QString f_shell_word(const QString& text) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
  if (plain.match(text).hasMatch()) return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool f_platform_chosen(int argc, const char* const* argv) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i) {
    const QLatin1StringView a(argv[i]);
    if (a == QLatin1StringView("-platform") || a == QLatin1StringView("--platform")) return true;
  }
  return false;
}

// What an X connection came to: the connection when the server let this client in; otherwise
// the reason the server gave for refusing it, empty when no server could be reached or none
// answered in time.
struct XConnection {
  std::unique_ptr<xcb_connection_t, XConnectionClose> connection;
  QString refusal;
  bool answered = true;
};

// The longest part of a server's reason that is told; a server may send far more.
constexpr qsizetype kRefusalMax = 200;

// How long the server named may take to let this program in or refuse it. A stopped server, or a
// listener that takes the connection and never speaks, would otherwise hold the start for ever;
// a working one answers within milliseconds, also on a busy machine.
constexpr int kAnswerSeconds = 5;

// The reason a server sent, as one line of printable text, cut to kRefusalMax characters.
QString f_refusal_text(const QByteArray& sent) {
  QString text = QString::fromLocal8Bit(sent);
  for (QChar& c : text)
    if (!c.isPrint()) c = QLatin1Char(' ');
  text = text.simplified();
  return text.size() > kRefusalMax ? text.left(kRefusalMax) + QStringLiteral("…") : text;
}

// The X library's connection to the display DISPLAY names, made on a thread of its own: the
// library waits for the server's first answer without a limit. Null when the server did not
// answer within kAnswerSeconds; the thread then stays blocked, and ends with the program, which
// goes on only to say so and end.
xcb_connection_t* f_x_connected_in_time() {
  std::promise<xcb_connection_t*> made;
  std::future<xcb_connection_t*> connected = made.get_future();
  std::thread connecting(
      [made = std::move(made)]() mutable { made.set_value(xcb_connect(nullptr, nullptr)); });
  if (connected.wait_for(std::chrono::seconds(kAnswerSeconds)) != std::future_status::ready) {
    connecting.detach();
    return nullptr;
  }
  connecting.join();
  return connected.get();
}

// A connection to the X display that DISPLAY names, when it lets a client in: a stale name, a
// server gone or an authority refused would end the toolkit's start the same way as no display.
// The X library writes a refusing server's reason straight to standard error, before the
// program could say anything of its own; it goes into a pipe instead, which never blocks the
// write however long the reason (what does not fit is lost).
XConnection f_x_connection() {
  int pipe_ends[2] = {-1, -1};
  const int kept =
      ::pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) == 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
  const bool caught = kept >= 0 && ::dup2(pipe_ends[1], STDERR_FILENO) == STDERR_FILENO;
  XConnection x;
  xcb_connection_t* const made = f_x_connected_in_time();
  x.answered = made != nullptr;
  x.connection.reset(made);
  if (caught) ::dup2(kept, STDERR_FILENO);
  QByteArray said(kRefusalMax * 4, '\0');
  ssize_t got = caught ? ::read(pipe_ends[0], said.data(), said.size()) : -1;
  said.truncate(got > 0 ? got : 0);
  for (const int fd : {kept, pipe_ends[0], pipe_ends[1]})
    if (fd >= 0) ::close(fd);
  if (!x.answered || xcb_connection_has_error(x.connection.get()) == 0) return x;
  x.connection.reset();
  x.refusal = f_refusal_text(said);
  return x;
}

// The command that started the program, as one line a shell runs the same way.
QString f_command_line(int argc, const char* const* argv) {
  QStringList words;
  for (int i = 0; i < argc; ++i) words << f_shell_word(QString::fromLocal8Bit(argv[i]));
  return words.join(QLatin1Char(' '));
}

}  // namespace

void XConnectionClose::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

DisplayCheck f_display_check(int argc, const char* const* argv) {
  DisplayCheck check;
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || f_platform_chosen(argc, argv)) return check;
  const QString display = qEnvironmentVariable("DISPLAY");
  XConnection x;
  if (!display.isEmpty()) {
    x = f_x_connection();
    check.connection = std::move(x.connection);
    if (check.connection) return check;
  }
  const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
  QString what;
  QString advice = QStringLiteral("Start it under a virtual one:  ");
  if (display.isEmpty()) {
    what = QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are unset)");
  } else if (!x.answered) {
    what =
        QStringLiteral("the X server of the display \"%1\" named by DISPLAY did not answer within %2 seconds")
            .arg(display)
            .arg(kAnswerSeconds);
  } else if (x.refusal.isEmpty()) {
    what = QStringLiteral("no display found (the display \"%1\" named by DISPLAY cannot be reached)")
               .arg(display);
  } else {
    // The server answered: the display is there, but this program may not use it.
    what = QStringLiteral("the X server of the display \"%1\" named by DISPLAY refuses this program (\"%2\")")
               .arg(display, x.refusal);
    advice = QStringLiteral("Name the display's key in XAUTHORITY, or start it under a virtual one:  ");
  }
  check.line = QFileInfo(program).fileName() + QStringLiteral(": ") + what + QStringLiteral(". ") + advice +
               QStringLiteral("xvfb-run -a -s '-screen 0 1280x800x24' ") + f_command_line(argc, argv);
  return check;
}

}  // namespace platform
