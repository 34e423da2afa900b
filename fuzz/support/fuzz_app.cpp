#include "support/fuzz_app.h"

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "mainwin/app_windows.h"

namespace fuzz_support {

int QuietDialogs::question(const QString&, const QString&) {
  ++shown;
  return platform::kAnswerNo;
}

int QuietDialogs::question_cancel(const QString&, const QString&) {
  ++shown;
  return platform::kAnswerCancel;
}

std::optional<QString> QuietDialogs::input(const QString&, const QString&, const QString&) {
  ++shown;
  return std::nullopt;
}

QString QuietDialogs::open_file(const QString&, const QString&, const QString&) {
  ++shown;
  return {};
}

QString QuietDialogs::save_file(const QString&, const QString&, const QString&) {
  ++shown;
  return {};
}

QuietDialogs& f_app_init() {
  static QuietDialogs boxes;
  static std::unique_ptr<QTemporaryDir> config;
  // Never destroyed: the windows the targets make live until the process ends.
  static QApplication* app = nullptr;
  if (app == nullptr) {
    // Every completed change of the user files syncs what it wrote: on a disk that costs far
    // more than the drive itself, in memory nothing. A chosen TMPDIR is kept.
    if (getenv("TMPDIR") == nullptr && access("/dev/shm", W_OK | X_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "nelvo_fuzz";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    config = std::make_unique<QTemporaryDir>();
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config->path()).constData(), 1);
    platform::set_dialogs(&boxes);
  }
  return boxes;
}

void s_property_fail(const QString& what) {
  std::fprintf(stderr, "property broken: %s\n", qPrintable(what));
  std::abort();
}

const testing_support::TempInstall& f_sample_install() {
  static std::unique_ptr<testing_support::TempInstall> install;
  if (!install) {
    QFile source(QStringLiteral(NELVO_SOURCE_DIR "/sample/sample.txt"));
    if (!source.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read the sample source\n");
      std::abort();
    }
    install = std::make_unique<testing_support::TempInstall>(QString::fromUtf8(source.readAll()));
    if (!install->ok()) {
      std::fprintf(stderr, "mkdict failed: %s\n", qPrintable(install->log()));
      std::abort();
    }
  }
  return *install;
}

AppWindows& f_sample_windows() {
  // Never destroyed, like the application they belong to.
  static AppWindows* windows = nullptr;
  if (windows == nullptr) {
    f_app_init();
    testing_support::set_install_dir(f_sample_install().folder());
    windows = new AppWindows();
    windows->s_start();
  }
  return *windows;
}

}  // namespace fuzz_support
