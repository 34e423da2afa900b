// Program entry: checks the arguments, prepares Qt, creates the nine windows, runs their start-up
// handlers and the event loop until the main window closes.
#include <QApplication>
#include <cstdio>

#include "mainwin/program_options.h"
#include "mainwin/program_run.h"

int main(int argc, char** argv) {
  // Before the toolkit, which cannot start without a display.
  const ProgramOptions options = f_program_options(f_program_arguments(argc, argv));
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(options.error));
    return 2;
  }
  s_program_prepare();
  QApplication app(argc, argv);
  if (options.maintenance) return s_program_run(s_maintenance_open);
  return s_program_run();
}
