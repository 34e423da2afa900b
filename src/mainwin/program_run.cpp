#include "mainwin/program_run.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "mainwin/app_windows.h"
#include "mainwin/page_views.h"
#include "mainwin/tf_main.h"
#include "platform/clipboard.h"
#include "platform/dialogs_qt.h"
#include "platform/font_aliases.h"
#include "platform/instance_call.h"
#include "platform/instance_lock.h"
#include "platform/media.h"
#include "platform/page_view.h"

void s_program_prepare() {
  // Font aliases and the page view's engine settings are read once; both precede the
  // application object.
  platform::use_font_aliases();
  platform::s_web_engine_prepare();
}

int s_program_run(const std::function<void(TfMain&)>& shown, const QString& instance_name) {
  platform::use_form_font();
  platform::QtDialogs dialogs;
  platform::set_dialogs(&dialogs);
  platform::QtClipboard clipboard;
  platform::set_clipboard(&clipboard);
  platform::set_web_engine_enabled(true);
  platform::set_media_enabled(true);
  // Listening before start-up, a later start is answered at once, and its call is taken once the
  // loop runs.
  platform::InstanceServer instance_server(instance_name);
  try {
    AppWindows windows;
    instance_server.set_window(&windows.main());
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

int s_running_copy_call(int& argc, char** argv, const platform::InstanceLock& lock, const QString& folder) {
  const QCoreApplication app(argc, argv);
  // The holder listens a moment after it took the lock; a holder still busy with its start-up
  // has its call waiting for it.
  const bool called = platform::f_instance_call(lock.server_name(), 5000);
  std::fprintf(stderr, "nelvo: already running on %s; %s\n", qPrintable(folder),
               called ? "its window comes to the front" : "it did not answer");
  return 0;
}
