/*
 * Renders Japanese entry pages with s_jp_entry_show and checks the page file, its golden copy, the
 * equivalents lists and the word-class state left on the entry. The equivalents list holds the
 * Russian words, and lbTrans holds their ids row for row. One of those equivalents is then opened
 * as a Russian page.
 */
#include "lookup/entry_fixture.h"
#include "lookup/entry_pages.h"
#include "lookup/list_windows.h"

namespace {

using entry_testing::EntryTest;
using testing_support::f_items;

class JpEntryPage : public EntryTest {};

TEST_F(JpEntryPage, EquivalentsCarryAllTheirJapaneseWordsAndOpenTheirRussianPage) {
  s_hits({{"猫 [ねこ]", 302}});
  s_jp_entry_show(*f, 0);
  s_expect_golden("neko.htm");
  const QString page = f_page();
  EXPECT_TRUE(page.contains("/猫/雄</span></p>")) << page.toStdString();
  EXPECT_TRUE(page.contains("/猫</span></p>"));
  EXPECT_EQ(f_items(*f->lbWordTrans), QStringList({"кот", "кошка"}));
  // The ids line up with the words above, row for row.
  EXPECT_EQ(f_items(*f->lbTrans), QStringList({"101", "104"}));
  EXPECT_EQ(platform::font_charset(f->lbWordTrans), platform::kCharsetRussian);
  EXPECT_EQ(f->entry.jp_entry_flag, 1);
  EXPECT_EQ(f->entry.text, "猫 [ねこ]");
  EXPECT_TRUE(f->p_impf_tan->isHidden());
  EXPECT_FALSE(f->b_detail->isEnabled());

  f->lbWordTrans->setCurrentRow(0);
  // With a first argument of 1, the page follows the selected equivalent, here row 0, кот.
  s_ru_entry_show(*f, 1, 0, 1);
  EXPECT_EQ(f->entry.mid, 101);
  EXPECT_EQ(f->entry.jp_entry_flag, 0);
  EXPECT_TRUE(f_page().contains("雄猫 [ねこ]"));
}

TEST_F(JpEntryPage, UnknownWordIdHasNoLabelAndNoConjugation) {
  // A stale class and an enabled button are set first, so the test shows that the unknown id 999
  // clears them.
  f->entry.jp_class = 7;
  f->b_henka->setEnabled(true);
  s_hits({{"猫 [ねこ]", 999}});
  s_jp_entry_show(*f, 0);
  EXPECT_FALSE(f_page().contains("【"));
  EXPECT_EQ(f->entry.jp_class, 0);
  EXPECT_EQ(f->entry.jp_class2, 0);
  EXPECT_FALSE(f->b_henka->isEnabled());
  EXPECT_TRUE(f_items(*f->lbWordTrans).isEmpty());
}

TEST_F(JpEntryPage, VerbHasItsLabelClassAndStems) {
  s_hits({{"読む [よむ]", 303}});
  s_jp_entry_show(*f, 0);
  EXPECT_TRUE(f_page().contains("【動詞】"));
  EXPECT_EQ(f->entry.jp_class, 105);
  EXPECT_EQ(f->entry.jp_class2, 105);
  EXPECT_EQ(f->entry.jp_stem_h, 1);
  EXPECT_TRUE(f->b_henka->isEnabled());
  EXPECT_EQ(f_items(*f->lbWordTrans), QStringList({"читать"}));
}

}  // namespace
