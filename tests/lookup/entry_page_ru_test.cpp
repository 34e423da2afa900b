/*
 * Renders Russian entry pages from the entries fixture with s_ru_entry_show. It checks the written
 * page, the golden copies, the phrase and translation lists, the partner rows above the page, and
 * the files the entry loads. The first argument picks what is shown. 0 takes the selected hit,
 * while in these tests 3, 4 and 10 open the upper partner, the lower partner and the full phrase
 * list of the current entry.
 */
#include <QFileInfo>
#include <QTextCursor>
#include <QTextEdit>

#include "data/file_kinds.h"
#include "data/headword_text.h"
#include "lookup/entry_fixture.h"
#include "lookup/entry_pages.h"
#include "lookup/list_windows.h"
#include "lookup/partner_rows.h"
#include "lookup/rtf_reader.h"

namespace {

using entry_testing::EntryTest;
using testing_support::f_items;

class RuEntryPage : public EntryTest {};

TEST_F(RuEntryPage, HeadwordWithSevenPhrasesShowsFiveAndListsAllOnce) {
  s_hits({{"дом", 100}});
  s_ru_entry_show(*f, 0, 0, 1);
  s_expect_golden("dom.htm");
  const QString page = f_page();
  // Five of the seven phrases are written as paragraphs, while the tab caption and the detail
  // button carry the full count of seven.
  EXPECT_EQ(page.count("<p class=MsoNormal>* "), 5);
  // Sorted by text; the phrase that holds the headword twice is there once.
  EXPECT_EQ(f_items(*f->lbWordPhrase), QStringList({"большой дом", "в дом", "дом в дом", "мой дом", "наш дом",
                                                    "новый дом", "старый дом"}));
  EXPECT_EQ(f_items(*fWordPhrase->lbWordPhrase), f_items(*f->lbWordPhrase));
  // The phrase ids follow the sorted texts row for row, so they are not in id order.
  EXPECT_EQ(f_items(*f->lbPhrase), QStringList({"202", "200", "206", "203", "205", "201", "204"}));
  EXPECT_EQ(f->PageControl3->tabText(f->PageControl3->indexOf(f->ts_phrase)), f->phrase_caption + "(7)");
  EXPECT_EQ(f->b_detail->text(), f->detail_caption + "(7)");
  EXPECT_TRUE(f->b_detail->isEnabled());
  EXPECT_EQ(f->lbSelA->text(), "[1/1]");
  EXPECT_EQ(f->entry.mid, 100);
  EXPECT_EQ(f->entry.text, "дом");

  // Mode 10 writes all seven phrases. The detail button then loses its count and is disabled.
  s_ru_entry_show(*f, 10, 0, 1);
  EXPECT_EQ(f_page().count("<p class=MsoNormal>* "), 7);
  EXPECT_EQ(f->b_detail->text(), f->detail_caption);
  EXPECT_FALSE(f->b_detail->isEnabled());
}

TEST_F(RuEntryPage, CountOfDistinctPhrasesOffersTheFullDisplayWithoutTheList) {
  f->rbPhraseList0->setChecked(true);
  // This leftover item proves the list is left untouched when the list option is off.
  f->lbWordPhrase->addItem("left");
  s_hits({{"дом", 100}});
  s_ru_entry_show(*f, 0, 0, 1);
  EXPECT_EQ(f_items(*f->lbWordPhrase), QStringList({"left"}));
  EXPECT_EQ(f->b_detail->text(), f->detail_caption + "(7)");
  EXPECT_TRUE(f->b_detail->isEnabled());
  EXPECT_EQ(f_page().count("<p class=MsoNormal>* "), 0);
}

TEST_F(RuEntryPage, QuestionEndsAnExampleAndOnlyRelatedWordTakesTheUpperRow) {
  s_hits({{"кот", 101}});
  s_ru_entry_show(*f, 0, 0, 1);
  s_expect_golden("kot.htm");
  const QString page = f_page();
  EXPECT_TRUE(page.contains("&lt;&lt;文例&gt;&gt;"));
  EXPECT_FALSE(page.contains("&lt;&lt;熟語&gt;&gt;"));
  EXPECT_EQ(f_items(*f->lbWordPhrase), QStringList({"где кот?"}));

  // Only the upper row shows, and its button gets the related-word caption.
  EXPECT_FALSE(f->p_impf_tan->isHidden());
  EXPECT_FALSE(f->p_impf_word->isHidden());
  EXPECT_TRUE(f->p_tan_gen->isHidden());
  EXPECT_EQ(f->b_impf_word->text(), f->tan_gen_caption);
  EXPECT_EQ(f->re_impf_word->toPlainText(), "кошка");
  EXPECT_EQ(f->entry.mid_partner, 104);
  EXPECT_EQ(f->p_impf_tan->height(), f_partner_rows_height(*f, 1));

  // Opening кошка, which has no partners, hides the rows and sets both partner ids to zero.
  s_ru_entry_show(*f, 3, 0, 1);
  EXPECT_EQ(f->entry.mid, 104);
  EXPECT_TRUE(f->p_impf_tan->isHidden());
  EXPECT_EQ(f->entry.mid_partner, 0);
  EXPECT_EQ(f->entry.mid_gen, 0);
  EXPECT_EQ(f->analysis_kind, 64);
}

// Each letter of a partner row: its colour and weight, and the size of the row's text.
struct RowLetter {
  QChar letter;
  QColor colour;
  bool bold;
  double points;
};

std::vector<RowLetter> f_row_letters(QTextEdit* edit) {
  std::vector<RowLetter> letters;
  const QString text = edit->toPlainText();
  QTextCursor cursor(edit->document());
  for (int i = 0; i < text.size(); ++i) {
    cursor.setPosition(i + 1);  // the format of the letter before the cursor
    const QTextCharFormat format = cursor.charFormat();
    letters.push_back(
        {text[i], format.foreground().color(), format.fontWeight() == QFont::Bold, format.fontPointSize()});
  }
  return letters;
}

TEST_F(RuEntryPage, PartnerRowShowsTheHeadwordBoldWithItsStressInRedAndKeepsTheScratchFile) {
  // кошка is stressed on its second letter; the rows are 11 points with the touch-pad option
  // off and 18 with it on, whatever the row showed before.
  for (const auto& [radio, points] : {std::pair{f->rbTouchPad0, 11.0}, std::pair{f->rbTouchPad1, 18.0}}) {
    // Each pass re-renders the same page, so the text size must come from the option in force, not
    // from what the row held before.
    radio->setChecked(true);
    s_hits({{"кот", 101}});
    s_ru_entry_show(*f, 0, 0, 1);
    const std::vector<RowLetter> letters = f_row_letters(f->re_impf_word);
    ASSERT_EQ(letters.size(), 5u);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      EXPECT_EQ(letters[i].letter, QStringLiteral("кошка")[i]) << i;
      EXPECT_EQ(letters[i].colour, i == 1 ? QColor(255, 0, 0) : QColor(Qt::black)) << i;
      EXPECT_TRUE(letters[i].bold) << i;
      EXPECT_EQ(letters[i].points, points) << i;
    }
    // The scratch file stays on disk, holding the row's headword.
    QString scratch;
    // The scratch RTF written for the row is read back as runs and joined.
    for (const RtfRun& run : f_rtf_runs(testing_support::f_bytes(f->rtf_scratch_path))) scratch += run.text;
    EXPECT_EQ(scratch, "кошка\n");
  }
}

TEST_F(RuEntryPage, ImperfectivePartnerAndRelatedWordTakeTwoRowsOfTheScaledHeight) {
  // Heights at 100, 125 and 150 %: twice 23 pixels times the scale, truncated once.
  const std::pair<platform::RadioButton*, int> scales[] = {
      {f->rbDisplayScale0, 46}, {f->rbDisplayScale1, 57}, {f->rbDisplayScale2, 69}};
  f->rbTouchPad0->setChecked(true);
  // With touch-pad off the base height applies. At 125 %, 2 × 23 × 1.25 = 57.5, which truncates to
  // 57.
  for (const auto& [radio, height] : scales) {
    radio->setChecked(true);
    s_hits({{"прочитать", 103}});
    s_ru_entry_show(*f, 0, 0, 1);
    EXPECT_EQ(f->p_impf_tan->maximumHeight(), height) << height;
    // At every scale, the lower row equals the one-row height given by f_partner_rows_height.
    EXPECT_EQ(f->p_tan_gen->maximumHeight(), f_partner_rows_height(*f, 1));
  }
  EXPECT_FALSE(f->p_tan_gen->isHidden());
  EXPECT_EQ(f->b_impf_word->text(), f->impf_caption);
  EXPECT_EQ(f->b_tan_gen->text(), f->tan_gen_caption);
  EXPECT_EQ(f->re_impf_word->toPlainText(), "читать");
  EXPECT_EQ(f->re_tan_gen->toPlainText(), "книга");
  // The page itself names the imperfective partner inside a parenthesis.
  EXPECT_TRUE(f_page().contains("(" + f->impf_caption + ": </span>"));
  s_ru_entry_show(*f, 4, 0, 1);
  EXPECT_EQ(f->entry.mid, 105);
}

TEST_F(RuEntryPage, UserPhraseLeavesEverySlotOnItsStandardFile) {
  // Uses a user phrase id. After it is shown, the entry has no mid and no detail button.
  s_hits({{"мой дом", 0x2000001}});
  s_ru_entry_show(*f, 0, 0, 1);
  EXPECT_TRUE(f_page().contains("дом"));
  EXPECT_EQ(f->entry.mid, 0);
  EXPECT_FALSE(f->b_detail->isEnabled());
  // Each twin differs in size from its standard file here.
  for (const int slot : {data::d1_0, data::d1b_0, data::d1c_0, data::d03_0, data::d03_1, data::d61_0})
    EXPECT_EQ(f->st.slot[slot].size(), QFileInfo(f->st.file_path[slot]).size()) << slot;
  // A standard headword after it reads the standard d1_0.
  s_hits({{"кошка", 104}});
  s_ru_entry_show(*f, 0, 0, 1);
  EXPECT_EQ(f->entry.mid, 104);
  EXPECT_TRUE(f_page().contains("猫 [ねこ]"));
}

TEST_F(RuEntryPage, ListSourceWithoutSelectionDoesNothing) {
  // The selection is set to -1 both through s_hits and directly, so no row is current.
  s_hits({{"дом", 100}}, -1);
  f->lbWordSelect->setCurrentRow(-1);
  s_ru_entry_show(*f, 0, 0, 1);
  // Nothing is rendered, so the page file is never created.
  EXPECT_FALSE(QFile::exists(install->folder() + "/samp2.htm"));
}

TEST_F(RuEntryPage, APhraseItemIsHeadedByThePhraseNotByTheEntryItAbbreviates) {
  s_hits({{"книга", 105}});
  s_ru_entry_show(*f, 0, 0, 1);
  // Each i_mid2tan1 call overwrites st.headword.html, so the phrase's markup is copied before the
  // target's markup is fetched.
  const QString phrase = data::i_mid2tan1(f->st, 211, 38);
  const QString phrase_html = f->st.headword.html;
  data::i_mid2tan1(f->st, 104, 38);
  const QString target_html = f->st.headword.html;
  ASSERT_EQ(phrase, "новый книга");
  // The phrase comes first in bold, then the abbreviated entry in plain text with the Japanese
  // note. The entry's headword is never bold.
  EXPECT_TRUE(f_page().contains("<p class=MsoNormal>* <b>" + phrase_html + "</b>&nbsp;&nbsp;" + target_html +
                                f->st.html.jp_span + "の短縮形</span><br>"))
      << f_page().toStdString();
  EXPECT_FALSE(f_page().contains("<b>" + target_html + "</b>"));
}

TEST_F(RuEntryPage, PhraseLimitsAreThoseOfTheUpDownsNotTheirEditsText) {
  // The up-down says 3 while the edit holds non-numeric text. Three paragraphs are written, and
  // the detail count still shows all seven.
  f->ud_max_phrase->set_position(3);
  f->e_max_phrase->setText("abc");
  s_hits({{"дом", 100}});
  s_ru_entry_show(*f, 0, 0, 1);
  EXPECT_EQ(f_page().count("<p class=MsoNormal>* "), 3);
  EXPECT_EQ(f->b_detail->text(), f->detail_caption + "(7)");
}

}  // namespace
