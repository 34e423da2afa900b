// Program entry: prepares Qt, creates the nine windows, runs their start-up handlers and the
// event loop until the main window closes.
#include <QApplication>
#include <cstdio>

#include "mainwin/program_options.h"
#include "mainwin/program_run.h"

int main(int argc, char** argv) {
  s_program_prepare();
  QApplication app(argc, argv);
  const ProgramOptions options = f_program_options(QApplication::arguments());
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(options.error));
    return 2;
  }
  if (options.maintenance) return s_program_run(s_maintenance_open);
  return s_program_run();
}
