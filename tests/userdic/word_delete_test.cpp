// Deleting user word pairs: membership records go, shared entries stay while another pair or
// dictionary refers to them, and emptied groups are reset.
#include "userdic/word_delete.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "common/app_test.h"
#include "data/file_kinds.h"
#include "data/key_modes.h"
#include "platform/widgets.h"
#include "userdic/word_register.h"

namespace {

using testing_support::AppTest;
using testing_support::f_bytes;
using testing_support::f_fixture_text;
using testing_support::f_items;

// Lookups of the first user word registered expect this base plus 1, and 0 once it is gone.
constexpr int kBase = data::kUserEntryBase;

// Each test opens dictionary 1 with f_open, registers through the form with s_reg, deletes by row
// with s_del, and checks the files through f_count and f_find.
class WordDeleteTest : public AppTest {
 protected:
  TfMain& f_open() {
    TfMain& f = f_start(f_fixture_text("userdic/fixtures/register.txt"));
    f.st.lang_flag = 0;
    boxes.allow_messages = true;
    s_dic_use(f, 1);
    return f;
  }
  // The list index is zero-based, so number 1 selects row 0.
  void s_dic_use(TfMain& f, int number) {
    f.user_dic_no = number;
    f.lb_dic_name->set_item_index(number - 1);
    f.lb_user_word->clear();
    f.lb_user_word_ndx->clear();
  }
  // The second rik field is always set to "0", and the description goes in Memo5; the registration
  // then runs as the button does.
  void s_reg(TfMain& f, const QString& ru, int rik1, const QString& jp, const QString& yomi,
             const QString& dsc = QString()) {
    f.e_new_word_ru->setText(ru);
    f.e_rik2->setText("0");
    f.e_rik->setText(QString::number(rik1));
    f.e_new_word_jp->setText(jp);
    f.e_new_word_yomi->setText(yomi);
    f.Memo5->setPlainText(dsc);
    b_word_regClick(f);
  }
  // The setting is raised to 1 only for this deletion and then set back to 0.
  void s_del(TfMain& f, int row) {
    f.lb_user_word->set_item_index(row);
    s_ndx_ins_allow(f, 1);
    s_word_del(f, 0);
    s_ndx_ins_allow(f, 0);
  }
  // Reads the big-endian count from the first four bytes, e.g. 00 00 00 02 gives 2. A file shorter
  // than that, such as an empty heap, gives -1.
  int f_count(TfMain& f, data::UserFile file) {
    const QByteArray b = f_bytes(f.st.user_file_path[file]);
    if (b.size() < 4) return -1;
    return (static_cast<unsigned char>(b[0]) << 24) | (static_cast<unsigned char>(b[1]) << 16) |
           (static_cast<unsigned char>(b[2]) << 8) | static_cast<unsigned char>(b[3]);
  }
  // The switch is set to 1 only for the lookup and left at 0 afterwards, whatever it was before.
  int f_find(TfMain& f, const QString& text, int mode) {
    f.st.user_dic_switch = 1;
    const int id = data::f_key_find(f.st, text, mode, 0, 0);
    f.st.user_dic_switch = 0;
    return id;
  }
  // Every heap must be empty and every counted file must hold a zero count, and each open slot
  // must still be at its configured path.
  void s_expect_empty_groups(TfMain& f) {
    for (int k = 0; k < data::kUserFileCount; ++k) {
      const auto file = static_cast<data::UserFile>(k);
      if (data::f_user_file_is_heap(file)) {
        EXPECT_EQ(f_bytes(f.st.user_file_path[file]).size(), 0) << k;
      } else {
        EXPECT_EQ(f_count(f, file), 0) << k;
      }
    }
    for (int s = 0; s < data::kSlotCount; ++s)
      if (f.st.slot[s].is_open()) {
        EXPECT_EQ(f.st.slot[s].path(), f.st.file_path[s]) << s;
      }
  }
};

// The first answer given to the question leaves the word listed with one entry; the second deletes
// the last pair.
TEST_F(WordDeleteTest, LastPairOfAUserWordResetsEveryGroup) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ", "動物");
  ASSERT_EQ(f_count(f, data::du1_0), 1);
  f.lb_user_word->set_item_index(0);
  boxes.expect_question(7);
  b_word_delClick(f);
  EXPECT_EQ(f.lb_user_word->count(), 1);
  boxes.expect_question(6);
  b_word_delClick(f);
  EXPECT_EQ(boxes.shown[boxes.shown.size() - 1].text,
            "Do you delete Translation Word Pair (кошка / 猫 [ねこ])?");
  EXPECT_EQ(f.lb_user_word->count(), 0);
  EXPECT_EQ(f.lb_user_word->currentRow(), -1);
  EXPECT_EQ(f_find(f, "кошка", 8), 0);
  EXPECT_EQ(f_find(f, "猫", 22), 0);
  s_expect_empty_groups(f);
  EXPECT_TRUE(f.lb_dic_num->item(0)->text().endsWith("10 4Taro"));

  // Registered again, the word gets a fresh id.
  s_reg(f, "кошка", 2, "猫", "ねこ");
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"016777217001"}));
}

// Deleting the pair from dictionary 2 leaves du03_9 and the index counts at 1, because dictionary
// 1 still holds the pair.
TEST_F(WordDeleteTest, PairHeldByAnotherDictionaryStaysFindable) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  s_dic_use(f, 2);
  boxes.expect_question(6);
  s_reg(f, "кошка", 2, "猫", "ねこ");
  s_del(f, 0);
  EXPECT_EQ(f_count(f, data::du03_9), 1);
  EXPECT_EQ(f_count(f, data::du03_1), 1);
  EXPECT_EQ(f_count(f, data::du1_1), 1);
  EXPECT_EQ(f_count(f, data::du61_1), 1);
  EXPECT_EQ(f_find(f, "кошка", 8), kBase + 1);
  EXPECT_EQ(f_find(f, "ねこ", 21), kBase + 1);
}

// Deleting row 1 of two translations moves the selection to row 0, while the shared headword keeps
// its id and entries.
TEST_F(WordDeleteTest, OneOfTwoTranslationsKeepsTheHeadwordAndSelectionMoves) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  s_reg(f, "кошка", 2, "にゃんこ", "にゃんこ");
  s_del(f, 1);
  EXPECT_EQ(f.lb_user_word->currentRow(), 0);
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"016777217001"}));
  EXPECT_EQ(f_count(f, data::du1_1), 1);
  EXPECT_EQ(f_count(f, data::du03_1), 1);
  EXPECT_EQ(f_count(f, data::du61_1), 1);
  EXPECT_EQ(f_find(f, "にゃんこ", 22), 0);
  EXPECT_EQ(f_find(f, "кошка", 8), kBase + 1);
}

// Rows are deleted from the last to the first. The standard file d03_0 must come out byte for byte
// unchanged, and the phrase must no longer be found by its first word.
TEST_F(WordDeleteTest, StandardHeadwordPhraseAndUserHeadwordOnAStandardWordLeaveNothingBehind) {
  TfMain& f = f_open();
  const QByteArray d03_0 = f_bytes(f.st.file_path[data::d03_0]);
  s_reg(f, "дом", 2, "建物", "たてもの");
  s_reg(f, "да, конечно", 2, "もちろん", "もちろん");
  s_reg(f, "дом", 0, "うち", "うち");  // a user headword on the standard word text
  ASSERT_EQ(f.lb_user_word->count(), 3);
  ASSERT_EQ(f_count(f, data::du1_2), 1);
  s_del(f, 2);
  s_del(f, 1);
  s_del(f, 0);
  EXPECT_EQ(f.lb_user_word->count(), 0);
  s_expect_empty_groups(f);
  EXPECT_EQ(f_bytes(f.st.file_path[data::d03_0]), d03_0);
  EXPECT_EQ(f_find(f, "да", 8), 0);
}

}  // namespace
