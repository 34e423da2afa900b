// Overwriting a loaded pair: only the Japanese side changes, under the pair's own key.
#include "userdic/word_save.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "common/app_test.h"
#include "data/file_kinds.h"
#include "data/key_modes.h"
#include "lookup/search_dispatcher.h"
#include "platform/widgets.h"
#include "userdic/register_form.h"
#include "userdic/word_register.h"

namespace {

using testing_support::AppTest;
using testing_support::f_bytes;
using testing_support::f_fixture_text;
using testing_support::f_items;

// User entry ids start above this base; the first user pair, "кошка", has id kBase + 1.
constexpr int kBase = data::kUserEntryBase;

class WordSaveTest : public AppTest {
 protected:
  // Registers two pairs in dictionary 1 and loads the second (кошка / 猫).
  TfMain& f_open() {
    // After these steps the list holds "дом" under the standard key 000000100003 and "кошка" under
    // 016777217001; row 1 is loaded into the form, and the messages are cleared so each test sees
    // only its own.
    TfMain& f = f_start(f_fixture_text("userdic/fixtures/register.txt"));
    f.st.lang_flag = 0;
    boxes.allow_messages = true;
    f.user_dic_no = 1;
    f.lb_dic_name->set_item_index(0);
    s_reg(f, "дом", 2, "建物", "たてもの");
    s_reg(f, "кошка", 2, "猫", "ねこ");
    f.lb_user_word->set_item_index(1);
    b_word_editClick(f);
    boxes.shown.clear();
    return f;
  }
  void s_reg(TfMain& f, const QString& ru, int rik1, const QString& jp, const QString& yomi) {
    f.e_new_word_ru->setText(ru);
    f.e_rik2->setText("0");
    f.e_rik->setText(QString::number(rik1));
    f.e_new_word_jp->setText(jp);
    f.e_new_word_yomi->setText(yomi);
    b_word_regClick(f);
  }
  // Record count from the first four bytes, read big-endian.
  int f_count(TfMain& f, data::UserFile file) {
    const QByteArray b = f_bytes(f.st.user_file_path[file]);
    return (static_cast<unsigned char>(b[0]) << 24) | (static_cast<unsigned char>(b[1]) << 16) |
           (static_cast<unsigned char>(b[2]) << 8) | static_cast<unsigned char>(b[3]);
  }
  int f_find(TfMain& f, const QString& text, int mode) {
    // User dictionaries are switched on only for this lookup and switched off again afterwards.
    f.st.user_dic_switch = 1;
    const int id = data::f_key_find(f.st, text, mode, 0, 0);
    f.st.user_dic_switch = 0;
    return id;
  }
};

TEST_F(WordSaveTest, NothingChangedSavesNothing) {
  TfMain& f = f_open();
  EXPECT_EQ(f.e_new_word_jp->text(), "猫");
  b_word_saveClick(f);
  EXPECT_EQ(boxes.messages(), QStringList({"There is no modification."}));
  // No record is added when nothing changed.
  EXPECT_EQ(f_count(f, data::du03_0), 2);
}

TEST_F(WordSaveTest, RussianSideIsRefused) {
  TfMain& f = f_open();
  f.e_new_word_jp->setText("ネコ");
  // Any change to the Russian side, here the stress, refuses the whole save, even though the
  // Japanese text changed too.
  f.e_rik->setText("5");
  b_word_saveClick(f);
  EXPECT_EQ(boxes.messages(), QStringList({"Information of russian word/phrase shall not be modified."}));
  EXPECT_EQ(f_count(f, data::du03_0), 2);
}

TEST_F(WordSaveTest, NewReadingMakesANewJapaneseWordAndDropsTheOldOne) {
  TfMain& f = f_open();
  f.e_new_word_yomi->setText("びょう");
  b_word_saveClick(f);
  EXPECT_EQ(boxes.messages(), QStringList({"Registration has completed."}));
  EXPECT_EQ(f_count(f, data::du03_0), 3);  // the old record stays unreferenced
  EXPECT_EQ(f_count(f, data::du03_1), 2);
  EXPECT_EQ(f_count(f, data::du03_2), 2);
  EXPECT_EQ(f_count(f, data::du61_0), 3);
  EXPECT_EQ(f_count(f, data::du61_1), 2);  // 建物 and the new word; the old one is gone
  EXPECT_EQ(f_count(f, data::du61_2), 2);
  EXPECT_EQ(f_count(f, data::du61_3), 2);
  EXPECT_EQ(f_count(f, data::du61_8), 2);
  // The old reading is no longer found in mode 21, while the Japanese text still is in mode 22.
  EXPECT_EQ(f_find(f, "ねこ", 21), 0);
  EXPECT_EQ(f_find(f, "猫", 22), kBase + 2);  // the text stays
  EXPECT_EQ(f_items(*f.lb_user_word), QStringList({"дом / 建物 [たてもの]", "кошка / 猫 [びょう]"}));
  // The key is unchanged, because the pair keeps its own number.
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"000000100003", "016777217001"}));

  f.rbUserDic1->setChecked(true);
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("кошка");
  s_find(f);
  EXPECT_TRUE(f_items(*f.lbWordTrans).join("|").contains("びょう"))
      << f_items(*f.lbWordTrans).join("|").toStdString();
  for (int s = 0; s < data::kSlotCount; ++s)
    if (f.st.slot[s].is_open()) {
      EXPECT_EQ(f.st.slot[s].path(), f.st.file_path[s]) << s;
    }
}

TEST_F(WordSaveTest, AWordWithYoSavesItsNewTranslation) {
  TfMain& f = f_open();
  // This pair is added as the third row, so row 2 is loaded.
  s_reg(f, "Ёжик", 1, "ハリネズミ", "はりねずみ");
  f.lb_user_word->set_item_index(2);
  b_word_editClick(f);
  ASSERT_EQ(f.e_new_word_ru->text(), "Ёжик");
  boxes.shown.clear();
  f.e_new_word_jp->setText("針鼠");
  b_word_saveClick(f);
  EXPECT_EQ(boxes.messages(), QStringList({"Registration has completed."}));
  EXPECT_EQ(f.lb_user_word->item(2)->text(), "Ёжик / 針鼠 [はりねずみ]");
}

TEST_F(WordSaveTest, AnEqualTranslationUnderAnotherNumberIsRefused) {
  TfMain& f = f_open();
  // A third pair, "кошка / ネコ", is added under number 002; editing row 1 to the same text would
  // duplicate it, so the save is refused and the record count stays 3.
  s_reg(f, "кошка", 2, "ネコ", "ねこ");
  f.lb_user_word->set_item_index(1);
  b_word_editClick(f);
  boxes.shown.clear();
  f.e_new_word_jp->setText("ネコ");
  b_word_saveClick(f);
  EXPECT_EQ(boxes.messages(), QStringList({"There is the same Japanese translation."}));
  EXPECT_EQ(f_count(f, data::du03_0), 3);
}

}  // namespace
