// What the fuzz targets share: a Qt application without a display and with a private settings
// folder, boxes that answer No or Cancel and only count what they showed, the bundled sample
// built once by mkdict, and the program's windows started on it.
#pragma once

#include <QString>

class AppWindows;

#include "common/temp_install.h"
#include "platform/core/dialogs.h"

namespace fuzz_support {

// Boxes that a fuzzed run may show any number of times: questions are answered No (or
// Cancel), input and file boxes are cancelled.
class QuietDialogs : public platform::Dialogs {
 public:
  void message(const QString&) override { ++shown; }
  int question(const QString&, const QString&) override;
  int question_cancel(const QString&, const QString&) override;
  std::optional<QString> input(const QString&, const QString&, const QString&) override;
  QString open_file(const QString&, const QString&, const QString&) override;
  QString save_file(const QString&, const QString&, const QString&) override;
  void s_save_written(const QString&) override {}
  int shown = 0;
};

// Creates the application once (offscreen, settings in a temporary folder) and installs a
// QuietDialogs; later calls return the same boxes.
QuietDialogs& f_app_init();

// Reports a property an input broke and aborts, so that the fuzzer keeps the input.
[[noreturn]] void s_property_fail(const QString& what);

// The bundled sample, built once into a temporary folder; aborts when mkdict fails, since no
// target can run without it.
const testing_support::TempInstall& f_sample_install();

// The application, the sample named in the settings as the installation, and the windows
// started on it as the program starts: what every target's LLVMFuzzerInitialize makes. Made
// once; later calls return the same windows.
AppWindows& f_sample_windows();

}  // namespace fuzz_support
