// The settings file replaced by fuzz input, then read as start-up reads it (the main window's
// values and the tutor window's size) and written back as shut-down writes it.
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "mainwin/app_windows.h"
#include "mainwin/settings_store.h"
#include "mainwin/tf_main.h"
#include "platform/core/registry.h"
#include "support/fuzz_app.h"
#include "tutor/tf_tutor.h"

namespace {

QString settings_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::f_sample_windows();
  settings_path = platform::Registry().file_name();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    QFile file(settings_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  TfMain& f = fuzz_support::f_sample_windows().main();
  {
    const platform::Registry reg;
    s_settings_load(f, reg);
  }
  fTutor->FormCreate();
  f.show();
  platform::Registry reg;
  s_settings_save(f, reg);
  reg.sync();
  f.hide();
  return 0;
}
