#include "mainwin/program_options.h"

#include <QStringView>
#include <algorithm>
#include <iterator>

#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

// The toolkit's own options (its application objects' and its X11 platform's), each also taken
// with two dashes. These take the next argument as their value.
const char* const kToolkitValued[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowtitle",
    "qwindowicon",
    "session",
    "style",
    "stylesheet",
    "qmljsdebugger",
    "display",
    "name",
    "visual",
    "geometry",
    "title",
    "icon",
};
// These take their value after "=", within the argument.
const char* const kToolkitJoined[] = {"style=", "stylesheet=", "qmljsdebugger="};
// These take no value.
const char* const kToolkitSwitches[] = {"reverse", "widgetcount", "testability", "nograb",
                                        "dograb",  "qdevel",      "qdebug"};

// The option's name without its one or two dashes; empty for an argument that is no such option.
QStringView f_toolkit_name(const QString& argument) {
  if (!argument.startsWith(QLatin1Char('-'))) return {};
  const QStringView name = QStringView(argument).mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
  return name.startsWith(QLatin1Char('-')) ? QStringView() : name;
}

template <std::size_t N>
bool f_listed(QStringView name, const char* const (&list)[N]) {
  return std::any_of(std::begin(list), std::end(list),
                     [name](const char* option) { return name == QLatin1String(option); });
}

bool f_joined(QStringView name) {
  return std::any_of(std::begin(kToolkitJoined), std::end(kToolkitJoined),
                     [name](const char* option) { return name.startsWith(QLatin1String(option)); });
}

const char kUsageLine[] = "usage: nelvo [--maintenance]";

}  // namespace

ProgramOptions f_program_options(const QStringList& arguments) {
  ProgramOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--maintenance")) {
      options.maintenance = true;
      continue;
    }
    // As with other programs, what follows is not looked at.
    if (arguments[i] == QLatin1String("--help") || arguments[i] == QLatin1String("-h")) {
      options.help = true;
      break;
    }
    const QStringView name = f_toolkit_name(arguments[i]);
    if (f_listed(name, kToolkitSwitches) || f_joined(name)) continue;
    const bool valued = f_listed(name, kToolkitValued);
    if (valued && i + 1 < arguments.size()) {
      ++i;
      continue;
    }
    options.error = (valued ? QStringLiteral("nelvo: argument \"%1\" needs a value")
                            : QStringLiteral("nelvo: unknown argument \"%1\""))
                        .arg(arguments[i]) +
                    QLatin1Char('\n') + QLatin1String(kUsageLine);
    break;
  }
  return options;
}

QString f_program_usage() {
  return QLatin1String(kUsageLine) + QStringLiteral(
                                         "\n"
                                         "Starts nelvo on the installation its settings name; when it runs "
                                         "already, brings its window forward.\n"
                                         "  --maintenance  also shows the maintenance page\n"
                                         "  -h, --help     prints this and ends\n");
}

QStringList f_program_arguments(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void s_maintenance_open(TfMain& f) {
  if (f.st.not_installed != 0) return;
  f.rbMainte1->setChecked(true);
}
