/*
 * Tests the helpers that empty the hit lists and the translation lists, the hit counter, and the
 * click handlers on empty lists. Clearing for a language also sets that language's font and
 * charset, but only when the language differs from the list's current one.
 */
#include "lookup/result_lists.h"

#include "lookup/list_windows.h"
#include "lookup/lookup_fixture.h"
#include "lookup/search_page_clicks.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

class ResultLists : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    f = &f_start_search();
  }
  TfMain* f = nullptr;
};

// 1 stands for Japanese and 0 for Russian here. The translation clear also empties the separate
// window's list.
TEST_F(ResultLists, ClearingSetsTheFontOfTheLanguageOnlyWhenItChanges) {
  f->lbWordSelect->addItem("x");
  f->lbSelect->addItem("1");
  s_select_clear(*f, 1);
  EXPECT_EQ(f->lbWordSelect->count() + f->lbSelect->count(), 0);
  EXPECT_EQ(platform::font_charset(f->lbWordSelect), platform::kCharsetJapanese);
  EXPECT_EQ(f->lbWordSelect->font().family(), "ＭＳ ゴシック");
  // The family "marked" is set by no clear, so finding it afterwards proves the font was left
  // alone.
  QFont marked = f->lbWordSelect->font();
  marked.setFamily("marked");
  f->lbWordSelect->setFont(marked);
  s_select_clear(*f, 1);
  EXPECT_EQ(f->lbWordSelect->font().family(), "marked");
  s_select_clear(*f, 0);
  EXPECT_EQ(f->lbWordSelect->font().family(), "Arial Unicode MS");
  EXPECT_EQ(platform::font_charset(f->lbWordSelect), platform::kCharsetRussian);

  for (QListWidget* list : {static_cast<QListWidget*>(f->lbWordTrans), f->lbTrans,
                            static_cast<QListWidget*>(fWordTrans->lbWordTrans)})
    list->addItem("x");
  s_trans_clear(*f, 1);
  EXPECT_EQ(f->lbWordTrans->count() + f->lbTrans->count() + fWordTrans->lbWordTrans->count(), 0);
  EXPECT_EQ(platform::font_charset(fWordTrans->lbWordTrans), platform::kCharsetJapanese);
  s_trans_clear(*f, 0);
  EXPECT_EQ(platform::font_charset(f->lbWordTrans), platform::kCharsetRussian);
  EXPECT_EQ(fWordTrans->lbWordTrans->font().family(), "Arial Unicode MS");
  f->lbWordTrans->setFont(marked);
  s_trans_clear(*f, 0);
  EXPECT_EQ(f->lbWordTrans->font().family(), "marked");
}

// With 1 the counter reads the first of the 12 rows. With 0 it reads [0/0], even though the rows
// remain.
TEST_F(ResultLists, TheCounterShowsTheFirstOfAllOrNothing) {
  for (int i = 0; i < 12; ++i) f->lbSelect->addItem(QString::number(i));
  s_sel_count(*f, 1);
  EXPECT_EQ(f->lbSelA->text(), "[1/12]");
  s_sel_count(*f, 0);
  EXPECT_EQ(f->lbSelA->text(), "[0/0]");
}

// No entry page is written when the lists are empty.
TEST_F(ResultLists, AClickOnAnEmptyHitListDoesNothing) {
  const QString page = install->folder() + "/samp2.htm";
  lbWordSelectClick(*f);
  lbWordTransClick(*f);
  EXPECT_FALSE(QFile::exists(page));
}

}  // namespace
