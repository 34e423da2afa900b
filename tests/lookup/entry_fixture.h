// The main window started on the entry-page fixture dictionary, with helpers to read the page
// it wrote and to compare it with a golden file.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <memory>

#include "common/file_bytes.h"
#include "common/qt_print.h"
#include "common/temp_install.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"

namespace entry_testing {

inline QStringList f_list(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::clear_settings();
    platform::set_dialogs(&boxes);
    const QByteArray source =
        testing_support::f_bytes(QStringLiteral(NELVO_SOURCE_DIR "/tests/lookup/fixtures/entries.txt"));
    ASSERT_FALSE(source.isEmpty());
    install = std::make_unique<testing_support::TempInstall>(QString::fromUtf8(source));
    ASSERT_TRUE(install->ok()) << install->log().toStdString();
    testing_support::set_install_dir(install->folder());
    windows = std::make_unique<AppWindows>();
    windows->s_start();
    f = &windows->main();
    ASSERT_EQ(f->st.not_installed, 0);
    f->st.user_dic_switch = 0;
    f->st.lang_flag = 1;
    f->rbPhraseList1->setChecked(true);
    f->cbAllPhrase->setChecked(false);
    f->cbAllSample->setChecked(false);
    f->e_max_phrase->setText(QStringLiteral("5"));
    f->e_max_sample->setText(QStringLiteral("5"));
  }
  void TearDown() override {
    windows.reset();
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }

  // Puts the entries on the hit list and selects one, as a search would.
  void s_hits(std::initializer_list<std::pair<const char*, int>> hits, int selected = 0) {
    f->lbWordSelect->clear();
    f->lbSelect->clear();
    for (const auto& [text, id] : hits) {
      f->lbWordSelect->addItem(QString::fromUtf8(text));
      f->lbSelect->addItem(QString::number(id));
    }
    f->lbWordSelect->setCurrentRow(selected);
  }

  QString f_page() const {
    return QString::fromUtf8(testing_support::f_bytes(install->folder() + QStringLiteral("/samp2.htm")));
  }

  // The page against tests/lookup/golden/<name>; NELVO_WRITE_GOLDEN=1 writes it instead.
  void s_expect_golden(const char* name) const {
    const QString path = QStringLiteral(NELVO_SOURCE_DIR "/tests/lookup/golden/") + QLatin1String(name);
    const QByteArray page = testing_support::f_bytes(install->folder() + QStringLiteral("/samp2.htm"));
    if (qEnvironmentVariableIntValue("NELVO_WRITE_GOLDEN") == 1) {
      ASSERT_TRUE(testing_support::s_put(path, page));
    }
    EXPECT_EQ(QString::fromUtf8(page), QString::fromUtf8(testing_support::f_bytes(path))) << name;
  }

  platform::ScriptedDialogs boxes;
  std::unique_ptr<testing_support::TempInstall> install;
  std::unique_ptr<AppWindows> windows;
  TfMain* f = nullptr;
};

}  // namespace entry_testing
