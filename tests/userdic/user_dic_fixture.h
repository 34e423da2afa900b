// A started program on the registration fixture, with the form filled and the pair commands run
// the way the buttons run them, and snapshots of every file of the data folder.
#pragma once

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>

#include "common/app_test.h"
#include "data/key_modes.h"
#include "platform/widgets.h"
#include "user_files_check.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_manage.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_export.h"
#include "userdic/pair_records.h"
#include "userdic/register_form.h"
#include "userdic/word_delete.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"
#include "userdic/word_save.h"

namespace testing_support {

class UserDicTest : public AppTest {
 protected:
  TfMain& f_open(const QString& fixture = QStringLiteral("userdic/fixtures/register.txt")) {
    TfMain& f = f_start(f_fixture_text(fixture));
    f.st.lang_flag = 0;
    f.user_name = "Taro";
    boxes.allow_messages = true;
    s_dic_use(f, 1);
    return f;
  }
  // Makes catalogue row number - 1 current and loads its lists.
  void s_dic_use(TfMain& f, int number) {
    f.lb_dic_name->set_item_index(number - 1);
    lb_dic_nameClick(f);
    s_word_list_load(f);
  }
  void s_form(TfMain& f, const QString& ru, int rik1, const QString& jp, const QString& yomi) {
    f.e_new_word_ru->setText(ru);
    f.e_rik2->setText("0");
    f.e_rik->setText(QString::number(rik1));
    f.e_new_word_jp->setText(jp);
    f.e_new_word_yomi->setText(yomi);
    f.cb_hin->setCurrentIndex(0);
    f.cb_cate->setCurrentIndex(0);
    f.Memo4->clear();
    f.Memo5->clear();
  }
  // Registration as the import runs it: no questions, no completion message.
  void s_reg(TfMain& f, const QString& ru, int rik1, const QString& jp, const QString& yomi) {
    s_form(f, ru, rik1, jp, yomi);
    s_ndx_ins_allow(f, 1);
    s_word_reg(f, 0);
    s_ndx_ins_allow(f, 0);
  }
  // Loads list line `row` into the form.
  void s_load(TfMain& f, int row) {
    f.lb_user_word->set_item_index(row);
    b_word_editClick(f);
  }
  void s_del(TfMain& f, int row) {
    f.lb_user_word->set_item_index(row);
    s_ndx_ins_allow(f, 1);
    s_word_del(f, 0);
    s_ndx_ins_allow(f, 0);
  }
  // Every file of the data folder, by name.
  QMap<QString, QByteArray> f_snapshot() {
    QMap<QString, QByteArray> files;
    const QDir dir(install->data_folder());
    for (const QString& name : dir.entryList(QDir::Files)) files[name] = f_bytes(dir.filePath(name));
    return files;
  }
  // The names of the files that differ between two snapshots.
  static QStringList f_differ(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b) {
    QStringList names;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (b.value(it.key(), "<absent>") != it.value()) names << it.key();
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) names << it.key();
    return names;
  }
  // The translation text filed under (i_mid, r2j), and whether its Japanese text is found by a
  // search of that text; empty when the pair cannot be read.
  QString f_found_translation(TfMain& f, int i_mid, int r2j) {
    data::TranslationFields t;
    if (!f_pair_translation(f, i_mid, r2j, t)) return {};
    int h = 0, r = 0;
    if (!f_pair_jp_word(f, t.i_mid_jp, h, r)) return {};
    f.st.user_dic_switch = 1;
    const int searched = data::f_key_find(f.st, t.text, 22, 0, 0);
    f.st.user_dic_switch = 0;
    return searched == h ? t.text : QStringLiteral("<text %1 not found>").arg(t.text);
  }
  QStringList f_problems(TfMain& f) { return f_user_file_problems(f.st); }
  // Two dictionaries of two pairs each, one pair in both; the first current.
  void s_two_dictionaries(TfMain& f) {
    s_reg(f, "кошка", 2, "猫", "ねこ");
    s_reg(f, "добрый день", 0, "こんにちは", "こんにちは");
    s_dic_use(f, 2);
    s_reg(f, "кошка", 2, "猫", "ねこ");  // the pair both dictionaries hold
    s_reg(f, "дом", 2, "家", "いえ");
    s_dic_use(f, 1);
  }
  // Writes dictionary `number`'s exchange file to `path` through the export; that dictionary is
  // current afterwards.
  void s_exchange_export(TfMain& f, int number, const QString& path) {
    s_dic_use(f, number);
    f_export->l_dic_name->setText(f.lb_dic_name->item(number - 1)->text());
    f_export->l_dic_num->setText(f.lb_dic_num->item(number - 1)->text());
    boxes.expect_question(platform::kAnswerYes);
    boxes.expect_save_file(path);
    boxes.expect_question(platform::kAnswerYes);  // the user's own dictionary: editable by others
    b_fileClick(f);
    ASSERT_TRUE(boxes.script.empty());
    ASSERT_TRUE(QFile::exists(path));
  }
  // Puts the files back and reads the catalogue and the word lists of catalogue row `row` again.
  void s_restore(TfMain& f, const QMap<QString, QByteArray>& files, int row) {
    const QString folder = install->data_folder();
    for (const QString& name : f_snapshot().keys())
      if (!files.contains(name)) QFile::remove(folder + name);
    for (auto it = files.begin(); it != files.end(); ++it) {
      QFile out(folder + it.key());
      ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(it.value());
    }
    s_dic_list_load(f);
    s_dic_use(f, row + 1);
  }
};

}  // namespace testing_support
