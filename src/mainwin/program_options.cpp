#include "mainwin/program_options.h"

#include "mainwin/tf_main.h"
#include "platform/widgets.h"

ProgramOptions f_program_options(const QStringList& arguments) {
  ProgramOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--maintenance")) {
      options.maintenance = true;
      continue;
    }
    options.error = QStringLiteral("nelvo: unknown argument \"") + arguments[i] +
                    QStringLiteral("\"\nusage: nelvo [--maintenance]");
    break;
  }
  return options;
}

void s_maintenance_open(TfMain& f) {
  if (f.st.not_installed != 0) return;
  f.rbMainte1->setChecked(true);
}
