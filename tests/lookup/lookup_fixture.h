// The main window started on an installation built from a test source, with scripted boxes.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <memory>

#include "common/qt_print.h"
#include "common/temp_install.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"

namespace lookup_testing {

inline QString f_fixture_text(const QString& name) {
  QFile file(QStringLiteral(NELVO_SOURCE_DIR "/tests/lookup/fixtures/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

inline QStringList f_items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

class LookupTest : public ::testing::Test {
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

  // Builds the installation from `source`, names it in the settings and starts the windows.
  TfMain& f_start(const QString& source) {
    install = std::make_unique<testing_support::TempInstall>(source);
    EXPECT_TRUE(install->ok()) << install->log().toStdString();
    testing_support::set_install_dir(install->folder());
    windows = std::make_unique<AppWindows>();
    windows->s_start();
    return windows->main();
  }
  TfMain& f_start_search() { return f_start(f_fixture_text(QStringLiteral("search.txt"))); }

  platform::ScriptedDialogs boxes;
  std::unique_ptr<testing_support::TempInstall> install;
  std::unique_ptr<AppWindows> windows;
};

}  // namespace lookup_testing
