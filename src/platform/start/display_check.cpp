#include "platform/start/display_check.h"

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

}  // namespace

QString f_no_display_line(int argc, const char* const* argv) {
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return QString();
  if (f_platform_chosen(argc, argv)) return QString();
  const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
  return QFileInfo(program).fileName() +
         QStringLiteral(
             ": no display found (DISPLAY and WAYLAND_DISPLAY are unset). Start it under a "
             "virtual one:  xvfb-run -a -s '-screen 0 1280x800x24' ") +
         f_shell_word(program);
}

}  // namespace platform
