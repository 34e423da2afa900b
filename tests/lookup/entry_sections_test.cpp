/*
 * Calls the page-section builders f_mid_html, f_trans_html and f_phrase_html directly on fixture
 * ids. It checks the HTML they return and the translation lists they fill. The list in the main
 * window and the one in the separate translation window must stay equal.
 */
#include "lookup/entry_sections.h"

#include "lookup/entry_fixture.h"
#include "lookup/list_windows.h"

namespace {

using entry_testing::EntryTest;
using testing_support::f_items;

class EntrySections : public EntryTest {};

TEST_F(EntrySections, SectionStartsWithTheReadingOrWithABreak) {
  const QString& span = f->st.html.jp_span;
  // A fifth argument of 1 opens the section with the reading in the Japanese span, while 0 opens
  // it with a line break.
  EXPECT_TRUE(f_mid_html(*f, "", 104, "", 1, 0, 0, "", "", "", 1)
                  .startsWith("<p class=MsoNormal>" + span + " [ドム]</span><br>"));
  EXPECT_TRUE(f_mid_html(*f, "", 104, "", 0, 0, 0, "", "", "", 1).startsWith("<p class=MsoNormal><br>"));
}

TEST_F(EntrySections, CategoryByteIsSkippedAndUserTranslationsFollowTheStandardOnes) {
  QString text = f_trans_html(*f, "", 100, 0);
  // The second record has one category byte before its text.
  EXPECT_TRUE(text.contains("住宅 [じゅうたく]")) << text.toStdString();
  EXPECT_EQ(f_items(*f->lbWordTrans), QStringList({"家 [いえ]", "住宅 [じゅうたく]"}));
  EXPECT_EQ(f_items(*f->lbTrans), QStringList({"300", "301"}));

  f->st.user_dic_switch = 1;
  // With user translations on, the user entry comes after both standard ones, in the text and in
  // both lists.
  text = f_trans_html(*f, "", 100, 0);
  EXPECT_GT(text.indexOf("お宅 [おたく]"), text.indexOf("住宅 [じゅうたく]")) << text.toStdString();
  EXPECT_EQ(f_items(*f->lbWordTrans), QStringList({"家 [いえ]", "住宅 [じゅうたく]", "お宅 [おたく]"}));
  EXPECT_EQ(f_items(*fWordTrans->lbWordTrans), f_items(*f->lbWordTrans));
  EXPECT_EQ(f_items(*f->lbTrans), QStringList({"300", "301", QString::number(0x1000001)}));
}

TEST_F(EntrySections, PageShowsTheRecordTextAndTheListTheWrittenForm) {
  f_trans_html(*f, "", 101, 0);
  // A last argument of 1 returns page text with the record's own wording, while the list still
  // holds each written form separately.
  const QString page = f_trans_html(*f, "", 101, 1);
  EXPECT_TRUE(page.contains("雄猫 [ねこ]")) << page.toStdString();
  EXPECT_EQ(f_items(*f->lbWordTrans), QStringList({"猫 [ねこ]", "雄 [おす]"}));
}

TEST_F(EntrySections, PhraseItemWithAndWithoutItsParagraph) {
  const QString bare = f_phrase_html(*f, 201, 1);
  EXPECT_TRUE(bare.startsWith("<b>")) << bare.toStdString();
  EXPECT_TRUE(bare.contains("新しい家 [いえ]"));
  // An argument of 0 wraps the same bare item in a bulleted paragraph.
  EXPECT_EQ(f_phrase_html(*f, 201, 0), "<p class=MsoNormal>* " + bare + "</p>");
  EXPECT_TRUE(f_phrase_html(*f, 0x2000001, 1).startsWith("<b>"));
}

}  // namespace
