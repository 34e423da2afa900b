// The settings file replaced by fuzz input, then read as start-up reads it (the main window's
// values and the tutor window's size) and written back as shut-down writes it, twice. Besides no
// crash, no sanitizer report and no hang:
// - every window opens inside the screen and no smaller than its minimum, nor than 100 pixels
//   either way, below which no window of the program is of any use;
// - a second start opens the windows at the sizes the first shut-down saved;
// - the installation folder, which the program never writes, is what it was.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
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

constexpr int kUsable = 100;  // pixels

// Never a value of the file: the settings hold no control characters.
const QString kAbsent = QStringLiteral(
    "\x01"
    "absent");

QString f_install_dir() {
  return platform::Registry().read_text(QStringLiteral("2.0"), QStringLiteral("INSTALLDIR"), kAbsent);
}

void s_size_check(const char* which, const QWidget& w) {
  const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  const QSize most = screen->availableGeometry().size();
  const QSize least = w.minimumSize().expandedTo(QSize(kUsable, kUsable)).boundedTo(most);
  const QSize size = w.size();
  if (size.width() < least.width() || size.height() < least.height() || size.width() > most.width() ||
      size.height() > most.height())
    fuzz_support::s_property_fail(QStringLiteral("%1 opens at %2x%3, not within %4x%5 to %6x%7")
                                      .arg(QLatin1StringView(which))
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(least.width())
                                      .arg(least.height())
                                      .arg(most.width())
                                      .arg(most.height()));
}

struct Sizes {
  QSize main, tutor;
};

// Start-up's reading of the settings and the tutor's start, then shut-down's writing.
Sizes f_start_and_shut_down(TfMain& f) {
  {
    const platform::Registry reg;
    s_settings_load(f, reg);
  }
  fTutor->FormCreate();
  f.show();
  const Sizes opened{f.size(), fTutor->size()};
  s_size_check("the main window", f);
  s_size_check("the tutor", *fTutor);
  platform::Registry reg;
  s_settings_save(f, reg);
  fTutor->FormClose();
  s_tutor_size_save(f, reg);
  reg.sync();
  f.hide();
  return opened;
}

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
  const QString install_dir = f_install_dir();
  const Sizes first = f_start_and_shut_down(f);
  const Sizes second = f_start_and_shut_down(f);
  if (second.main != first.main || second.tutor != first.tutor)
    fuzz_support::s_property_fail(
        QStringLiteral("saved sizes reopen otherwise: main %1x%2 then %3x%4, tutor %5x%6 then %7x%8")
            .arg(first.main.width())
            .arg(first.main.height())
            .arg(second.main.width())
            .arg(second.main.height())
            .arg(first.tutor.width())
            .arg(first.tutor.height())
            .arg(second.tutor.width())
            .arg(second.tutor.height()));
  // Without one the program would not have started as installed, and would write nothing.
  if (install_dir != kAbsent && f_install_dir() != install_dir)
    fuzz_support::s_property_fail(
        QStringLiteral("INSTALLDIR was \"%1\", is \"%2\"").arg(install_dir, f_install_dir()));
  return 0;
}
