// A fixture for the tutor's tests: an installation from a small source with level lists and
// phrasebook sections, scripted boxes, and the nine windows started on it.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "common/qt_print.h"
#include "common/temp_install.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/registry.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"

// Level 1 has three items (one marked); the Japanese menu holds the first four topics of the
// topic table, and topic 01.03 has its phrase lists in both languages and a Russian word list.
inline const char kTutorSource[] = R"(
[level 0]
мама
* вода
папа
[level 1]
дом
[level 4]
* кошка
собака
[phrasebook 50]
01. Въезд
01.01. Паспортный контроль
01.02. Таможня
01.03. Багаж
[phrasebook 51]
01. 出入国
01.01. 出入国手続き
01.02. 通関
01.03. 荷物
[phrasebook 01t03t0000]
чемодан
[phrasebook 01t03t0010]
Где мой багаж?
Это мой чемодан.
[phrasebook 01t03t0011]
私の荷物はどこですか。
これは私のスーツケースです。
)";

class TutorTest : public ::testing::Test {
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

  static void s_store(const QString& name, const QString& value) {
    platform::Registry reg;
    reg.write_text(QStringLiteral("SetUp"), name, value);
    ASSERT_TRUE(reg.sync());
  }

  // Puts `raw` into the settings file as it stands, unescaped (as another program may leave a
  // value, "@Variant(...)" included).
  static void s_store_raw(const QString& name, const QByteArray& raw) {
    const QByteArray mark = "raw-value-" + name.toLatin1();
    s_store(name, QString::fromLatin1(mark));
    QFile file(platform::Registry().file_name());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains(mark));
    text.replace(mark, raw);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), text.size());
  }

  void s_installed(const QString& source = QString::fromUtf8(kTutorSource)) {
    install = std::make_unique<testing_support::TempInstall>(source);
    ASSERT_TRUE(install->ok()) << install->log().toStdString();
    testing_support::set_install_dir(install->folder());
  }

  // Starts the windows on the installation; the tutor as its start-up leaves it.
  TfTutor& f_start() {
    windows = std::make_unique<AppWindows>();
    windows->s_start();
    return *fTutor;
  }

  TfMain& f_main() { return windows->main(); }

  QString f_data(const QString& name) const { return install->data_folder() + name; }

  static QByteArray f_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot be opened>");
    return file.readAll();
  }

  // The user picks a page of the outer page control / of the level pages.
  static void s_page_pick(TfTutor& t, QWidget* page) {
    t.PageControl1->setCurrentWidget(page);
    t.PageControl1Change();
  }
  static void s_level_pick(TfTutor& t, int level) {
    t.PageControl1->setCurrentWidget(t.ts_word);
    t.pc_level->setCurrentIndex(level);
    t.pc_levelChange();
  }
  // The user clicks item `index` of a list.
  static void s_click(TfTutor& t, platform::ListBox* list, int index) {
    list->set_item_index(index);
    t.lbLevelClick();
  }

  static QStringList f_items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }

  platform::ScriptedDialogs boxes;
  std::unique_ptr<testing_support::TempInstall> install;
  std::unique_ptr<AppWindows> windows;
};
