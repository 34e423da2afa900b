// The dispatcher's choice of table by the current entry, the window's buttons and captions,
// and the word-forms button of the main window.
#include "wordforms/henka_dispatch.h"

#include <QListWidget>

#include "lookup/entry_buttons.h"
#include "lookup/entry_pages.h"
#include "numbers/num_page.h"
#include "wordforms/adjective_table.h"
#include "wordforms/jp_forms_table.h"
#include "wordforms/jp_verb_table.h"
#include "wordforms/noun_table.h"
#include "wordforms/other_table.h"
#include "wordforms/verb_table.h"
#include "wordforms_fixture.h"

namespace {

using wordforms_testing::FormsTest;

// Adds nothing to FormsTest, so every test here starts on the fixture dictionary with lang_flag 1.
// That is why the captions checked at the end are the Japanese ones.
class HenkaDispatch : public FormsTest {};

// Names the builder whose output a case must equal. Each kAdj value carries the mode passed as the
// last argument of f_henka_adj, so kAdj21 means f_henka_adj(..., 21).
enum Page { kNoun, kVerb, kAdj10, kAdj20, kAdj21, kAdj25, kAdj26, kOther };

TEST_F(HenkaDispatch, ChoosesTheTableByCodePatternsAndId) {
  // Patterns of the fixture: 10 -> type 300, 11 -> 639, 12 -> 641, 13 -> 224, 14 -> 202,
  // 15 -> 150, 99 absent. Headwords 400 and 20824 store a masculine accusative, so the
  // adjective tables 10 and 21 differ on them.
  const struct {
    const char* hin;
    // mid becomes entry.mid, pattern becomes entry.pattern, and keimei becomes entry.keimei_ptn.
    // The capital mask stays 0 in every case, so only code, id and patterns can move the choice.
    int mid, pattern, keimei;
    Page page;
  } cases[] = {
      {"12", 400, 0, 0, kNoun},     {"12", 400, 0, 1, kAdj10},  {"19", 400, 0, 0, kNoun},
      {"21", 400, 0, 0, kAdj20},    {"22", 400, 0, 0, kAdj20},  {"31", 400, 0, 0, kVerb},
      {"34", 400, 0, 0, kVerb},     {"1A", 400, 10, 0, kNoun},  {"1B", 400, 15, 0, kNoun},
      {"1B", 400, 10, 0, kAdj10},   {"23", 400, 10, 0, kAdj21}, {"41", 400, 10, 0, kAdj10},
      {"41", 400, 11, 0, kNoun},    {"41", 400, 12, 0, kAdj10}, {"41", 400, 99, 0, kNoun},
      {"1C", 20824, 15, 0, kNoun},  {"1C", 400, 15, 0, kAdj21}, {"1E", 400, 13, 0, kAdj26},
      {"2A", 17645, 10, 0, kAdj26}, {"2A", 400, 14, 0, kAdj25}, {"1B", 49799, 10, 0, kNoun},
      {"50", 400, 323, 0, kAdj26},  {"2B", 400, 15, 0, kAdj21}, {"50", 500, 0, 0, kOther},
      {"C1", 502, 10, 0, kOther},
  };
  // s_entry rewrites every field the choice reads, so no case inherits the previous case's entry.
  // The expected text comes from calling the builder directly with the same id, so the check
  // covers the choice of table, not the table's content.
  for (const auto& c : cases) {
    s_entry(c.hin, c.mid, 0, c.pattern, c.keimei);
    QString expected;
    switch (c.page) {
      case kNoun:
        expected = f_henka_noun(*f, c.mid, 0);
        break;
      case kVerb:
        expected = f_henka_verb(*f, c.mid, 0);
        break;
      case kAdj10:
        expected = f_henka_adj(*f, c.mid, 0, 10);
        break;
      case kAdj20:
        expected = f_henka_adj(*f, c.mid, 0, 20);
        break;
      case kAdj21:
        expected = f_henka_adj(*f, c.mid, 0, 21);
        break;
      case kAdj25:
        expected = f_henka_adj(*f, c.mid, 0, 25);
        break;
      case kAdj26:
        expected = f_henka_adj(*f, c.mid, 0, 26);
        break;
      case kOther:
        // The other-table builder also takes the code itself, because its label is picked by the
        // code (see OtherTable.EachCodeReadsItsFormNumber).
        expected = f_henka_other(*f, c.mid, 0, QString::fromUtf8(c.hin));
        break;
    }
    f_henka_show(*fHenka);
    EXPECT_EQ(f_page(), expected) << c.hin << " " << c.mid << " " << c.pattern;
  }
}

// Headword 101 under code "13" with capital_mask 1 must reach the builder. The page then holds a
// cell whose text starts with the capital М.
TEST_F(HenkaDispatch, TheCapitalMaskReachesTheTable) {
  s_entry("13", 101, 1);
  f_henka_show(*fHenka);
  EXPECT_TRUE(f_page().contains("<p class=MsoNormal>М"));
}

// Code "40" is a number entry, but the input "  абв  " holds no digits. The noun page shown first
// must stay as it is while the window still becomes visible.
TEST_F(HenkaDispatch, ANumberWithoutTablesLeavesThePageAndStillOpensTheWindow) {
  s_entry("12", 100);
  f_henka_show(*fHenka);
  const QString noun = f_page();
  // The browser's history size is the count of pages loaded; an equal count after the click proves
  // that no new page was loaded.
  const int shown = fHenka->WebBrowser1->history().size();
  s_entry("40", 0);
  f->eInput->setText(QStringLiteral("  абв  "));
  f->b_henka->setEnabled(true);
  b_henkaClick(*f);
  EXPECT_TRUE(fHenka->isVisible());
  EXPECT_EQ(f_page(), noun);
  EXPECT_EQ(fHenka->WebBrowser1->history().size(), shown);
}

// The input " 12 " carries spaces around the digits, yet it still yields the number's tables. They
// are wrapped in one paragraph right after the page head and closed before the body ends.
TEST_F(HenkaDispatch, ANumberShowsTheNumberTablesInAParagraph) {
  s_entry("40", 0);
  f->eInput->setText(QStringLiteral(" 12 "));
  f->b_henka->setEnabled(true);
  f_henka_show(*fHenka);
  const QString page = f_page();
  EXPECT_TRUE(page.startsWith(f->st.html.page_head + "<p class=MsoNormal><table"))
      << page.left(400).toStdString();
  EXPECT_TRUE(page.endsWith("</table></p></body></html>"));
}

// Code "32" selects verb 300. b_henka rebuilds its main table, the four participle buttons give
// adjective modes 30 to 33, and b_saisho on adjective 200 gives mode 29.
TEST_F(HenkaDispatch, ButtonsRebuildTheMainTableAndShowTheParticipleAndSuperlativeTables) {
  s_entry("32", 300);
  fHenka->b_henka->click();
  EXPECT_EQ(f_page(), f_henka_verb(*f, 300, 0));
  const struct {
    QPushButton* button;
    int mode;
  } cases[] = {{fHenka->b_nogen, 30}, {fHenka->b_noka, 31}, {fHenka->b_higen, 32}, {fHenka->b_hika, 33}};
  for (const auto& c : cases) {
    // QAbstractButton::click does nothing on a disabled button, and verb 300 stores only some
    // participles. Each button is enabled first so its click really runs.
    c.button->setEnabled(true);
    c.button->click();
    EXPECT_EQ(f_page(), f_henka_adj(*f, 300, 0, c.mode)) << c.mode;
  }
  s_entry("21", 200);
  fHenka->b_saisho->setEnabled(true);
  fHenka->b_saisho->click();
  EXPECT_EQ(f_page(), f_henka_adj(*f, 200, 0, 29));
  // The window is shown first so that isVisible turning false proves b_close hid it.
  fHenka->show();
  fHenka->b_close->click();
  EXPECT_FALSE(fHenka->isVisible());
}

TEST_F(HenkaDispatch, CaptionsFollowTheEntryAndTheInterfaceLanguage) {
  const auto captions = [] {
    QStringList texts;
    for (QPushButton* b : {fHenka->b_henka, fHenka->b_saisho, fHenka->b_nogen, fHenka->b_noka,
                           fHenka->b_higen, fHenka->b_hika, fHenka->b_close})
      texts << b->text();
    return texts.join('|');
  };
  s_entry("31", 300);
  // lang_flag 0 gives English captions and 1 gives Japanese; FormActivate reads the flag again
  // each time it runs.
  f->st.lang_flag = 0;
  fHenka->FormActivate();
  EXPECT_EQ(captions(), "Wordforms|Superlative|ac.pr.|ac.pt.|ps.pr.|ps.pt.|Close");
  EXPECT_EQ(fHenka->b_nogen->toolTip(), "能動形動詞現在形");
  EXPECT_EQ(fHenka->b_hika->toolTip(), "被動形動詞過去形");
  f->st.lang_flag = 1;
  fHenka->FormActivate();
  EXPECT_EQ(captions(), "変化形|最上級|能現|能過|被現|被過|閉じる");
  // A Japanese entry: English, the participle buttons unchanged, b_saisho by the class.
  f->entry.jp_entry_flag = 1;
  f->entry.jp_class = 150;
  fHenka->FormActivate();
  EXPECT_EQ(captions(), "Wordforms|Details|能現|能過|被現|被過|Close");
  // Each of these four classes gives b_saisho the caption 日本語, whatever the language flag says.
  for (int k : {21, 26, 201, 299}) {
    f->entry.jp_class = k;
    fHenka->FormActivate();
    EXPECT_EQ(fHenka->b_saisho->text(), "日本語") << k;
  }
  // Class 25 hides b_saisho once the page is shown.
  f->entry.jp_class = 25;
  f_henka_show(*fHenka);
  EXPECT_FALSE(fHenka->b_saisho->isVisibleTo(fHenka));
}

TEST_F(HenkaDispatch, TheWordFormsButtonShowsTheTablesOfTheCurrentEntry) {
  s_entry("21", 200);
  f->b_henka->setEnabled(true);
  f->b_henka->click();
  EXPECT_TRUE(fHenka->isVisible());
  EXPECT_TRUE(fHenka->b_saisho->isVisibleTo(fHenka));
  EXPECT_EQ(fHenka->b_saisho->text(), "最上級");
  s_expect_golden("adjective.htm");
}

TEST_F(HenkaDispatch, TheWindowFollowsTheCurrentEntryAcrossEntryKinds) {
  // Each entry is reached through its own page, as a lookup would, then the word-forms button.
  const auto hits = [this](const char* text, int id) {
    f->lbWordSelect->clear();
    f->lbSelect->clear();
    f->lbWordSelect->addItem(QString::fromUtf8(text));
    f->lbSelect->addItem(QString::number(id));
    f->lbWordSelect->setCurrentRow(0);
  };
  const auto show_forms = [this] {
    f->b_henka->setEnabled(true);
    f->b_henka->click();
    EXPECT_TRUE(fHenka->isVisible());
  };
  // ASSERT_EQ inside this void lambda returns only from the lambda, so a failed number page does
  // not stop the rest of the test.
  const auto number_page = [this, &show_forms] {
    f->eInput->setText(QStringLiteral("1998"));
    ASSERT_EQ(s_num_page_show(*f, QStringLiteral("READING")), 1);
    show_forms();
    // The number's case tables, with no button of a word.
    EXPECT_TRUE(f_page().startsWith(f->st.html.page_head + QStringLiteral("<p class=MsoNormal><table")))
        << f_page().left(400).toStdString();
    EXPECT_FALSE(fHenka->b_saisho->isVisibleTo(fHenka));
    EXPECT_FALSE(fHenka->b_nogen->isVisibleTo(fHenka));
  };

  // Entry kinds alternate with a number page between them. This checks that button state from the
  // previous entry never leaks into the next window.
  hits("книга", 100);
  s_ru_entry_show(*f, 0, 0, 1);
  show_forms();
  EXPECT_FALSE(fHenka->b_saisho->isVisibleTo(fHenka));
  EXPECT_EQ(f_page(), f_henka_noun(*f, 100, 0));

  number_page();

  hits("書く [かく]", 800);
  s_jp_entry_show(*f, 0);
  show_forms();
  EXPECT_TRUE(fHenka->b_saisho->isVisibleTo(fHenka));
  EXPECT_TRUE(fHenka->b_saisho->isEnabled());
  EXPECT_EQ(fHenka->b_saisho->text(), QStringLiteral("Details"));
  EXPECT_EQ(f_page(), f_henka_jp_verb(*f));

  number_page();

  hits("новый", 201);
  s_ru_entry_show(*f, 0, 0, 1);
  show_forms();
  EXPECT_TRUE(fHenka->b_saisho->isVisibleTo(fHenka));
  EXPECT_FALSE(fHenka->b_saisho->isEnabled());  // no stored superlative
  EXPECT_EQ(f_page(), f_henka_adj(*f, 201, 0, 20));

  hits("高い [たかい]", 801);
  s_jp_entry_show(*f, 0);
  show_forms();
  EXPECT_TRUE(fHenka->b_saisho->isVisibleTo(fHenka));
  EXPECT_TRUE(fHenka->b_saisho->isEnabled());
  EXPECT_EQ(fHenka->b_saisho->text(), QStringLiteral("日本語"));
  EXPECT_EQ(f_page(), f_henka_jp_forms(*f, 0));
  // For a Japanese adjective class b_saisho switches to the forms with Japanese headings, mode 1.
  fHenka->b_saisho->click();
  EXPECT_EQ(f_page(), f_henka_jp_forms(*f, 1));
}

TEST_F(HenkaDispatch, AWindowShownAgainSetsItsCaptionsAgain) {
  s_entry("31", 300);
  f->b_henka->setEnabled(true);
  f->b_henka->click();
  ASSERT_TRUE(fHenka->isVisible());
  // The caption is spoiled on purpose; the second click must set it again from lang_flag 1.
  fHenka->b_close->setText(QStringLiteral("x"));
  f->b_henka->click();
  EXPECT_EQ(fHenka->b_close->text(), QStringLiteral("閉じる"));
}

}  // namespace
