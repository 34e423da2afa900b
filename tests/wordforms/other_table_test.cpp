// The page of a word without inflection: the label of its part of speech and its stored forms.
#include "wordforms/other_table.h"

#include "data/ru_markup.h"
#include "wordforms/henka_dispatch.h"
#include "wordforms_fixture.h"

namespace {

using wordforms_testing::FormsTest;

// Reuses FormsTest unchanged, fixture dictionary and current-entry setter included.
class OtherTable : public FormsTest {};

// Code "50" selects the adverb page for headword 500. The window size here is the table's 200 plus
// 80 in width, and 130 in height.
TEST_F(OtherTable, AdverbShowsItsVariantsBesideItsLabel) {
  s_entry("50", 500);
  f_henka_show(*fHenka);
  // быстро, скоро: 6 + 3 + 5 characters, a column of 15.
  EXPECT_EQ(f_page(), f->st.html.page_head + "<table border=1 width=200><tr><td width=80 bgcolor=#C0C0C0>" +
                          f_heading("副詞") + "</td><td width=120><p class=MsoNormal>" +
                          data::f_ru_html("быстро", 2, 0, 0, 0) + ", " +
                          data::f_ru_html("скоро", 2, 0, 0, 0) + "</p></td></tr></table></body></html>");
  EXPECT_EQ(fHenka->height(), 130);
  EXPECT_EQ(fHenka->width(), 280);
}

// The label comes from the code alone. A code whose form is not stored shows the absence mark in
// the narrowest table, 160 wide, and "62" gets an empty label.
TEST_F(OtherTable, EachCodeReadsItsFormNumber) {
  const struct {
    const char* hin;
    int mid;
    const char* label;
    bool stored;
  } cases[] = {{"61", 501, "前置詞", true}, {"C1", 502, "述語", true},      {"51", 500, "疑問副詞", true},
               {"91", 500, "小詞", false},  {"A2", 500, "否定助詞", false}, {"62", 500, "", false}};
  for (const auto& c : cases) {
    const QString page = f_henka_other(*f, c.mid, 0, c.hin);
    EXPECT_TRUE(page.contains(" bgcolor=#C0C0C0>" + f_heading(QString::fromUtf8(c.label)) + "</td>"))
        << c.hin;
    EXPECT_EQ(page.contains("&nbsp;-----"), !c.stored) << c.hin;
    if (!c.stored) {
      EXPECT_TRUE(page.contains("<table border=1 width=160>")) << c.hin;
    }
  }
}

}  // namespace
