// A fixture for the main window's tests: an empty settings file, scripted boxes, and helpers
// to store settings, name an installation and start the nine windows.
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <memory>

#include "common/qt_print.h"
#include "common/temp_install.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/registry.h"

class MainWindowTest : public ::testing::Test {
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

  // Stores a value as text, as the settings file holds it when another process reads it.
  static void s_store(const QString& name, const QString& value, const QString& section = "SetUp") {
    platform::Registry reg;
    reg.write_text(section, name, value);
    ASSERT_TRUE(reg.sync());
  }

  // An installation built from an empty source, named in the settings.
  void s_installed() {
    install = std::make_unique<testing_support::TempInstall>("");
    ASSERT_TRUE(install->ok()) << install->log().toStdString();
    testing_support::set_install_dir(install->folder());
  }

  // Creates the nine windows and runs their start-up handlers.
  TfMain& f_start() {
    windows = std::make_unique<AppWindows>();
    windows->s_start();
    return windows->main();
  }

  // Every stored value of the settings file as text, keyed "section/name".
  static QMap<QString, QString> f_stored() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
    s.sync();
    QMap<QString, QString> values;
    for (const QString& key : s.allKeys()) values[key] = s.value(key).toString();
    return values;
  }

  platform::ScriptedDialogs boxes;
  std::unique_ptr<testing_support::TempInstall> install;
  std::unique_ptr<AppWindows> windows;
};
