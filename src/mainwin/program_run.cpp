#include "mainwin/program_run.h"

#include <QApplication>
#include <QTimer>
#include <exception>

#include "mainwin/app_windows.h"
#include "mainwin/page_views.h"
#include "mainwin/tf_main.h"
#include "platform/clipboard.h"
#include "platform/dialogs_qt.h"
#include "platform/font_aliases.h"
#include "platform/media.h"
#include "platform/page_view.h"

void s_program_prepare() {
  // Font aliases and the page view's engine settings are read once; both precede the
  // application object.
  platform::use_font_aliases();
  platform::s_web_engine_prepare();
}

int s_program_run(const std::function<void(TfMain&)>& shown) {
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
    if (shown) QTimer::singleShot(0, &windows.main(), [&shown, &windows] { shown(windows.main()); });
    // The browser engine starts once the window is up and taking input, not before it shows.
    QTimer::singleShot(0, &windows.main(), [&windows] { s_page_views_warm_up(windows.main()); });
    // Then the fonts, which the first lookup's lists, rows and tabs would otherwise match.
    QTimer::singleShot(0, &windows.main(), [&windows] { platform::s_fonts_warm_up(&windows.main()); });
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
