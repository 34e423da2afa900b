// A fixture for the main window's tests: an empty settings file, scripted boxes, and helpers
// to store settings, name an installation and start the nine windows.
#pragma once

#include <QSettings>

#include "common/app_test.h"
#include "platform/core/registry.h"

class MainWindowTest : public testing_support::AppTest {
 protected:
  // Stores a value as text, as the settings file holds it when another process reads it.
  static void s_store(const QString& name, const QString& value, const QString& section = "SetUp") {
    platform::Registry reg;
    reg.write_text(section, name, value);
    ASSERT_TRUE(reg.sync());
  }

  // An installation built from an empty source, named in the settings.
  void s_installed() { s_install(QString()); }

  // Every stored value of the settings file as text, keyed "section/name".
  static QMap<QString, QString> f_stored() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
    s.sync();
    QMap<QString, QString> values;
    for (const QString& key : s.allKeys()) values[key] = s.value(key).toString();
    return values;
  }
};
