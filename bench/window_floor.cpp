// The start-up floor without the browser engine: a plain main window in a program that links
// Qt Widgets only. It reports when the window shows with its event loop running, and ends.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(800, 600);
  window.show();
  QTimer::singleShot(0, &window, [&window] {
    std::fputs(window.isVisible() ? "shown 1\n" : "shown 0\n", stdout);
    std::fflush(stdout);
    window.close();
  });
  return QApplication::exec();
}
