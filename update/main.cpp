// The updater: puts a new release of nelvo in place over the installed one. It reads no command
// line; the whole update runs before its window is first shown.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <exception>

#include "platform/start/display_check.h"
#include "platform/start/toolkit_language.h"
#include "tform1.h"

int main(int argc, char** argv) {
  // A file-size limit must fail the write, which the copy then cleans up after, rather than end
  // the program with a half-written temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  platform::DisplayCheck display = platform::f_display_check(argc, argv);
  if (!display.line.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(display.line));
    return 1;
  }
  QApplication app(argc, argv);
  // The toolkit has its own connection now.
  display.connection.reset();
  // Its own texts are Japanese; the toolkit's buttons follow where their translation is installed.
  platform::s_toolkit_japanese(true);
  try {
    TForm1 form;
    Form1 = &form;
    form.FormCreate();
    form.show();
    app.exec();
    Form1 = nullptr;
  } catch (const std::exception& e) {
    f_error_box(QString::fromLocal8Bit(e.what()))->exec();
  } catch (...) {
    f_error_box(QString())->exec();
  }
  return 0;
}
