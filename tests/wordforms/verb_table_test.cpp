// The verb page: its five tables, the participle buttons and the window size.
#include "wordforms/verb_table.h"

#include "wordforms/henka_dispatch.h"
#include "wordforms_fixture.h"

namespace {

using wordforms_testing::FormsTest;

class VerbTable : public FormsTest {
 protected:
  QString f_buttons() const {
    QString states;
    for (QPushButton* b : {fHenka->b_nogen, fHenka->b_noka, fHenka->b_higen, fHenka->b_hika})
      states += b->isEnabled() ? '1' : '0';
    return states;
  }
};

TEST_F(VerbTable, VerbPageMatchesItsGoldenFile) {
  s_entry("32", 300);
  f_henka_show(*fHenka);
  s_expect_golden("verb.htm");
  // Passive participles not stored: only a later variant of the past one is.
  EXPECT_EQ(f_buttons(), "1100");
  EXPECT_EQ(fHenka->height(), 493);
}

TEST_F(VerbTable, AVerbWithoutFormsShowsAbsenceMarksAtTheMinimumWidths) {
  const QString page = f_henka_verb(*f, 555, 0);
  EXPECT_EQ(f_buttons(), "0000");
  EXPECT_EQ(page.count("&nbsp;-----"), 20);
  EXPECT_EQ(page.count("&nbsp;----<"), 1);  // the gerund's second row, present column
  EXPECT_TRUE(
      page.startsWith(f->st.html.page_head + "<table border=1 width=264><tr><td width=88 bgcolor=#C0C0C0>"));
  EXPECT_TRUE(page.contains("<p> </p><table border=1 width=440><tr><td width=88 bgcolor=#C0C0C0 rowspan=2>"));
  EXPECT_TRUE(page.contains("<p> </p><table border=1 width=264><tr><td width=88 bgcolor=#C0C0C0 rowspan=3>"));
  EXPECT_EQ(page.count("<p> </p>"), 4);
  // The widest table (past, 440) sets the width; 10 x 23.4 counts 233.
  EXPECT_EQ(fHenka->width(), 440 + 55);
  EXPECT_EQ(fHenka->height(), 493);
  EXPECT_EQ(fHenka->b_close->x(), 495 - 59);
}

TEST_F(VerbTable, AParticipleStoredOnlyAsAVariantLeavesItsButtonDisabled) {
  f_henka_verb(*f, 300, 0);
  EXPECT_FALSE(fHenka->b_hika->isEnabled());
  fHenka->b_hika->setEnabled(true);
  s_entry("12", 100);
  f_henka_show(*fHenka);  // another kind of page leaves the buttons alone
  EXPECT_TRUE(fHenka->b_hika->isEnabled());
}

}  // namespace
