// Finds and loads the browser engine's module (src/pageview) for the page views. It is loaded
// on first use, once per process, and never unloaded.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/page_engine.h"

namespace platform {

// The folders the module is looked for in, in order: the program's own folder, then the folder
// the build put it in (where tests and benchmarks find it).
QStringList f_page_module_folders();

struct PageModule {
  PageEngineMake make = nullptr;  // nullptr when the module could not be loaded
  QString error;                  // why not, for the user, in English; empty when loaded
  QString error_japanese;         // the same in Japanese
  bool told = false;              // the error has been shown to the user, who needs it once
};

// Loads the module from the first of `folders` that holds it, on the first call; later calls
// return the first call's result.
PageModule& f_page_module();

// Has the next f_page_module() look in `folders` instead (an empty list: the default ones) and
// forgets the earlier result; a module already loaded stays in memory. For tests.
void s_page_module_folders_set(const QStringList& folders);

}  // namespace platform
