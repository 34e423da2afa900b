// The main window started on an installation built from a number-reader fixture source.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "common/qt_print.h"
#include "common/temp_install.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"

namespace numbers_testing {

inline QString f_fixture_text(const QString& name) {
  QFile file(QStringLiteral(NELVO_SOURCE_DIR "/tests/numbers/fixtures/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

class NumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::clear_settings();
    platform::set_dialogs(&boxes);
  }
  void TearDown() override {
    windows.reset();
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }

  // Builds the installation from the fixture `name`, names it in the settings and starts the
  // windows.
  TfMain& f_start(const QString& name = QStringLiteral("numerals.txt")) {
    return f_start_source(f_fixture_text(name));
  }
  // The same with the bundled sample's source.
  TfMain& f_start_sample() {
    QFile file(QStringLiteral(NELVO_SOURCE_DIR "/sample/sample.txt"));
    return f_start_source(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
  }
  TfMain& f_start_source(const QString& source) {
    install = std::make_unique<testing_support::TempInstall>(source);
    EXPECT_TRUE(install->ok()) << install->log().toStdString();
    testing_support::set_install_dir(install->folder());
    windows = std::make_unique<AppWindows>();
    windows->s_start();
    return windows->main();
  }

  QString f_page(const QString& file_name) {
    QFile page(install->folder() + "/" + file_name);
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
  }

  platform::ScriptedDialogs boxes;
  std::unique_ptr<testing_support::TempInstall> install;
  std::unique_ptr<AppWindows> windows;
};

}  // namespace numbers_testing
