// Program entry: prepares Qt, creates the nine windows, runs their start-up handlers and the
// event loop until the main window closes.
#include <QApplication>

#include "mainwin/program_run.h"

int main(int argc, char** argv) {
  s_program_prepare();
  QApplication app(argc, argv);
  return s_program_run();
}
