// The exchange tests: an installation with a user dictionary of a few pairs, its exchange file as
// the export writes it, and an import driven through the scripted boxes.
#pragma once

#include <QComboBox>
#include <QDir>
#include <QMap>
#include <QPlainTextEdit>

#include "common/app_test.h"
#include "common/folder_files.h"
#include "platform/core/locked_folder.h"
#include "platform/core/registry.h"
#include "platform/widgets.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_export.h"
#include "userdic/exchange_import.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

class ExchangeTest : public testing_support::AppTest {
 public:
  struct Pair {
    const char* ru;
    int rik1, rik2;
    const char* jp;
    const char* yomi;
    const char* dsc_ru = "";
    const char* dsc_jp = "";
    int cate = 0;  // index in cb_cate
    int hin = 0;   // index in cb_hin
  };

 protected:
  void SetUp() override {
    AppTest::SetUp();
    s_version_set("2.09.051");
  }

  static void s_version_set(const QString& version) {
    platform::Registry reg;
    reg.write_text("2.0", "VERSION", version);
    ASSERT_TRUE(reg.sync());
  }

  TfMain& f_open(const QString& fixture = QStringLiteral("userdic/fixtures/register.txt")) {
    TfMain& f = f_start(testing_support::f_fixture_text(fixture));
    f.st.lang_flag = 0;
    f.user_name = "Someone";
    s_dic_use(f, 1);
    return f;
  }

  // A fresh start on the fixture, its folder the one locked.
  TfMain& f_locked_open() {
    windows.reset();
    platform::s_locked_folder_forget();
    TfMain& f = f_open();
    platform::s_locked_folder_set(install->folder(), testing_support::f_identity(install->folder()));
    return f;
  }

  void s_dic_use(TfMain& f, int number) {
    f.user_dic_no = number;
    f.lb_dic_name->set_item_index(number - 1);
    f.lb_user_word->clear();
    f.lb_user_word_ndx->clear();
  }

  // Registers the pair in the current dictionary without questions.
  void s_register(TfMain& f, const Pair& p) {
    f.e_new_word_ru->setText(QString::fromUtf8(p.ru));
    f.e_rik2->setText(QString::number(p.rik2));
    f.e_rik->setText(QString::number(p.rik1));
    f.e_new_word_jp->setText(QString::fromUtf8(p.jp));
    f.e_new_word_yomi->setText(QString::fromUtf8(p.yomi));
    f.Memo4->setPlainText(QString::fromUtf8(p.dsc_ru));
    f.Memo5->setPlainText(QString::fromUtf8(p.dsc_jp));
    f.cb_cate->setCurrentIndex(p.cate);
    f.cb_hin->setCurrentIndex(p.hin);
    const bool allowed = boxes.allow_messages;
    boxes.allow_messages = true;
    s_ndx_ins_allow(f, 1);
    s_word_reg(f, 0);
    s_ndx_ins_allow(f, 0);
    boxes.allow_messages = allowed;
  }

  // Exports catalogue row `row` (dictionary row + 1) into `out`; the file's bytes.
  QByteArray f_export_row(TfMain& f, int row, const QString& out) {
    f.user_dic_no = row + 1;
    f.lb_dic_name->set_item_index(row);
    f_export->l_dic_name->setText(f.lb_dic_name->item(row)->text());
    f_export->l_dic_num->setText(f.lb_dic_num->item(row)->text());
    boxes.expect_question(platform::kAnswerYes);
    boxes.expect_save_file(out);
    boxes.expect_message();
    b_fileClick(f);
    return testing_support::f_bytes(out);
  }

  // Runs the import of `path` in `mode` (0 import, 1 data check, 2 pseudo) after the scripted
  // answers the caller queued behind the first question and the file dialog; the messages shown.
  QStringList f_import(TfMain& f, const QString& path, int mode) {
    QRadioButton* radios[] = {f.rbImportCheck0, f.rbImportCheck1, f.rbImportCheck2};
    radios[mode]->setChecked(true);
    boxes.shown.clear();
    boxes.script.push_front({platform::ScriptedDialogs::Answer::OpenFile, 0, path});
    boxes.script.push_front({platform::ScriptedDialogs::Answer::Question, platform::kAnswerYes});
    const bool allowed = boxes.allow_messages;
    boxes.allow_messages = true;
    f.b_dic_import->click();
    boxes.allow_messages = allowed;
    EXPECT_TRUE(boxes.script.empty()) << "answers left: " << boxes.script.size();
    boxes.script.clear();
    return boxes.messages();
  }

  // Every file of the installation's data folder, by name: the user files, the catalogue and
  // the word lists.
  QMap<QString, QByteArray> f_data_files() const {
    QMap<QString, QByteArray> files;
    const QDir dir(install->data_folder());
    for (const QString& name : dir.entryList(QDir::Files))
      files.insert(name, testing_support::f_bytes(dir.filePath(name)));
    return files;
  }
};

// Big-endian reads and writes on file bytes.
inline int f_be(const QByteArray& b, qint64 pos, int width = 4) {
  int v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(pos + i));
  return v;
}
inline void s_be_set(QByteArray& b, qint64 pos, qint64 value, int width = 4) {
  for (int i = 0; i < width; ++i) b[pos + i] = static_cast<char>((value >> (8 * (width - 1 - i))) & 0xFF);
}
// The directory's offset: 121 + 2N + 2M.
inline int f_dir_at(const QByteArray& file) {
  const int n = static_cast<unsigned char>(file.at(0));
  return 121 + 2 * n + 2 * static_cast<unsigned char>(file.at(1 + 2 * n));
}
