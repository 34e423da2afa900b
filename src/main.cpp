// Program entry: prepares Qt, creates the nine windows, runs their start-up handlers and the
// event loop until the main window closes.
#include <QApplication>
#include <exception>

#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/clipboard.h"
#include "platform/dialogs_qt.h"
#include "platform/font_aliases.h"
#include "platform/media.h"
#include "platform/page_view.h"

int main(int argc, char** argv) {
  // The page view's engine shares GL contexts; this must precede the application object.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  platform::use_font_aliases();
  QApplication app(argc, argv);
  platform::use_form_font();
  platform::QtDialogs dialogs;
  platform::set_dialogs(&dialogs);
  platform::QtClipboard clipboard;
  platform::set_clipboard(&clipboard);
  platform::set_web_engine_enabled(true);
  platform::set_media_enabled(true);
  try {
    AppWindows windows;
    windows.s_start();
    windows.main().show();
    QApplication::exec();
  } catch (const std::exception& e) {
    dialogs.message(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    dialogs.message(QString());
  }
  platform::set_clipboard(nullptr);
  platform::set_dialogs(nullptr);
  return 0;
}
