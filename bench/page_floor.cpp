// The start-up floor with the browser engine: a plain main window in a program that loads the
// engine's library before its window shows (nelvo's page view module, loaded at once), prepared
// as nelvo prepares its engine.
// It reports when the window shows, warms its page view up as nelvo does once its window is
// shown, and after PAUSE_MS loads the given page files one after another (copies of the pages
// of nelvo's ten lookups), timing the first from the end of the pause, then reports its memory.
//
//   page_floor ROOT PAUSE_MS PAGE...
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "floor_view.h"
#include "platform/font_aliases.h"
#include "platform/page_module.h"
#include "platform/page_view.h"
#include "process_memory.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  platform::use_font_aliases();
  platform::s_web_engine_prepare();
  QApplication app(argc, argv);
  if (platform::f_page_module().make == nullptr) return 3;
  platform::set_web_engine_enabled(true);
  const QString root = QString::fromLocal8Bit(argv[1]);
  const int pause_ms = std::atoi(argv[2]);
  QStringList pages;
  for (int i = 3; i < argc; ++i) pages << QString::fromLocal8Bit(argv[i]);

  FloorWindow window(root);
  window.show();
  QTimer::singleShot(0, &window, [&] {
    s_report("shown " + QByteArray(window.isVisible() ? "1" : "0"));
    if (pause_ms > 0) {
      QEventLoop typing;
      QTimer::singleShot(pause_ms, &typing, &QEventLoop::quit);
      typing.exec();
    }
    const auto shown = std::chrono::steady_clock::now();
    int failed = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
      const bool ok = f_until_loaded_ms(window.view(), [&] { window.view()->navigate(pages[i]); }) >= 0;
      if (i == 0) {
        const double first_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shown).count();
        s_report("first " + QByteArray::number(ok ? first_ms : -1));
      }
      failed += ok ? 0 : 1;
    }
    s_report(f_memory_line(f_memory(), failed));
    window.close();
  });
  // As nelvo: the engine starts once the window is up, on a blank page of the shown folder.
  QTimer::singleShot(0, &window, [&] { window.view()->warm_up(platform::f_blank_page(root)); });
  return QApplication::exec();
}
