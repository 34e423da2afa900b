// The updater: puts a new release of nelvo in place over the installed one. It reads no command
// line; the whole update runs before its window is first shown.
#include <QApplication>
#include <csignal>
#include <exception>

#include "tform1.h"

int main(int argc, char** argv) {
  // A file-size limit must fail the write, which the copy then cleans up after, rather than end
  // the program with a half-written temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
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
