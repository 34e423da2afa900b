#include "platform/start/display_check.h"

#include <xcb/xcb.h>

#include <QFileInfo>
#include <QRegularExpression>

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

// A connection to the X display that DISPLAY names, when it lets a client in: a stale name, a
// server gone or an authority refused would end the toolkit's start the same way as no display.
std::unique_ptr<xcb_connection_t, XConnectionClose> f_x_connection() {
  std::unique_ptr<xcb_connection_t, XConnectionClose> c(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(c.get()) != 0) c.reset();
  return c;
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
  if (!display.isEmpty()) {
    check.connection = f_x_connection();
    if (check.connection) return check;
  }
  const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
  const QString what = display.isEmpty()
                           ? QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are unset)")
                           : QStringLiteral(
                                 "no display found (the display \"%1\" named by DISPLAY "
                                 "cannot be reached)")
                                 .arg(display);
  check.line = QFileInfo(program).fileName() + QStringLiteral(": ") + what +
               QStringLiteral(". Start it under a virtual one:  xvfb-run -a -s '-screen 0 1280x800x24' ") +
               f_command_line(argc, argv);
  return check;
}

}  // namespace platform
