#include "lookup/jp_deinflect.h"

#include "lookup/entry_fixture.h"

namespace {

using entry_testing::EntryTest;
using testing_support::f_items;

class JpDeinflect : public EntryTest {};

TEST_F(JpDeinflect, InflectedVerbFindsItsHeadwordOnceAsReadingAndAsWrittenForm) {
  struct Case {
    QString text;
    int kind;
    QString line;
  };
  // Two paradigm records of class 105 share the ending んだ: the headword still comes once.
  const Case cases[] = {
      {"よんだ", 21, "読む [よむ]"}, {"読んだ", 22, "読む [よむ]"}, {"読んで", 22, "読む [よむ]"}};
  for (const Case& c : cases) {
    EXPECT_EQ(f_jp_deinflect(*f, c.text, c.kind), 1) << c.text.toStdString();
    EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({c.line}));
    EXPECT_EQ(f_items(*f->lbSelect), QStringList({"303"}));
    EXPECT_EQ(f->lbSelA->text(), "[1/1]");
    EXPECT_EQ(f->entry.jp_class, 105);
    EXPECT_EQ(f_items(*f->lbWordTrans), QStringList({"читать"}));
  }
}

TEST_F(JpDeinflect, DirectHitsComeFirstAndTheDictionaryEndingAddsNoRepeat) {
  // Both words read よむ; the ending む rebuilds よむ, whose class-105 word is listed already.
  EXPECT_EQ(f_jp_deinflect(*f, "よむ", 21), 2);
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({"読む [よむ]", "詠む [よむ]"}));
  EXPECT_EQ(f->lbSelA->text(), "[1/2]");
}

TEST_F(JpDeinflect, ClassMismatchIsNotListedAndNothingFoundReadsZero) {
  s_hits({{"keep", 1}});
  f->entry.jp_class = 42;
  EXPECT_EQ(f_jp_deinflect(*f, "たべた", 21), 0);
  EXPECT_EQ(f->lbSelA->text(), "[0/0]");
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({"keep"}));
  // 詠む is found as the rebuilt dictionary form, but its class is not the ending's: its record
  // was taken (the list is cleared, the current class is its s_pt_jp, 0) and nothing is listed.
  EXPECT_EQ(f_jp_deinflect(*f, "詠んだ", 22), 0);
  EXPECT_EQ(f->lbSelA->text(), "[0/0]");
  EXPECT_EQ(f->entry.jp_class, 0);
  EXPECT_TRUE(f_items(*f->lbWordSelect).isEmpty());
}

TEST_F(JpDeinflect, DirectHitsListStandardThenUserWords) {
  f->st.user_dic_switch = 1;
  EXPECT_EQ(f_jp_deinflect(*f, "家", 22), 1);
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({"家 [いえ]"}));
  EXPECT_TRUE(f_select_has(*f, 300));
  EXPECT_FALSE(f_select_has(*f, 301));
}

}  // namespace
