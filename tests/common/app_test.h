// The nine windows started on an installation built from a test source, with scripted boxes and
// an empty settings file; the base of every test that drives the whole program.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QStringList>
#include <memory>

#include "common/file_bytes.h"
#include "common/qt_print.h"
#include "common/temp_install.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"

namespace testing_support {

// The items of a list, top to bottom.
inline QStringList f_items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

// A fixture source under tests/, e.g. "lookup/fixtures/search.txt"; empty when it cannot be read.
inline QString f_fixture_text(const QString& path_under_tests) {
  return QString::fromUtf8(f_bytes(QStringLiteral(NELVO_SOURCE_DIR "/tests/") + path_under_tests));
}

// The bundled sample's source.
inline QString f_sample_source() {
  return QString::fromUtf8(f_bytes(QStringLiteral(NELVO_SOURCE_DIR "/sample/sample.txt")));
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_settings();
    platform::set_dialogs(&boxes);
  }
  void TearDown() override {
    windows.reset();
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }

  // Builds the installation from `source` and names it in the settings.
  void s_install(const QString& source) {
    install = std::make_unique<TempInstall>(source);
    ASSERT_TRUE(install->ok()) << install->log().toStdString();
    set_install_dir(install->folder());
  }

  // Creates the nine windows and runs their start-up handlers.
  TfMain& f_start() {
    windows = std::make_unique<AppWindows>();
    windows->s_start();
    return windows->main();
  }

  TfMain& f_start(const QString& source) {
    s_install(source);
    return f_start();
  }

  platform::ScriptedDialogs boxes;
  std::unique_ptr<TempInstall> install;
  std::unique_ptr<AppWindows> windows;
};

}  // namespace testing_support
