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

// Whether the X display that DISPLAY names lets a client in: a stale name, a server gone or an
// authority refused would end the toolkit's start the same way as no display at all.
bool f_x_display_reached() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);
  return reached;
}

}  // namespace

QString f_no_display_line(int argc, const char* const* argv) {
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || f_platform_chosen(argc, argv)) return QString();
  const QString display = qEnvironmentVariable("DISPLAY");
  if (!display.isEmpty() && f_x_display_reached()) return QString();
  const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
  const QString what = display.isEmpty()
                           ? QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are unset)")
                           : QStringLiteral(
                                 "no display found (the display \"%1\" named by DISPLAY "
                                 "cannot be reached)")
                                 .arg(display);
  return QFileInfo(program).fileName() + QStringLiteral(": ") + what +
         QStringLiteral(". Start it under a virtual one:  xvfb-run -a -s '-screen 0 1280x800x24' ") +
         f_shell_word(program);
}

}  // namespace platform
