// Numbers typed as a search on the bundled sample reach the number page, and a number inside a
// Russian text its inline reading.
#include <QPushButton>
#include <QRegularExpression>

#include "lookup/search_dispatcher.h"
#include "numbers/num_read.h"
#include "numbers_fixture.h"
#include "platform/widgets.h"

namespace {

using numbers_testing::NumbersTest;

QString f_plain(const QString& html) {
  QString text = html;
  text.replace("<br>", " ");
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text.simplified();
}

class NumberSearch : public NumbersTest {};

TEST_F(NumberSearch, RussianAndJapaneseSearchesShowTheNumberPage) {
  TfMain& f = f_start_sample();
  f.cb_pred->setChecked(false);
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("2021");
  s_find(f);
  EXPECT_TRUE(f_plain(f_page("samp2.htm")).contains("2.021 две тысячи двадцать один 2,021(2021) 二千二十一"))
      << f_plain(f_page("samp2.htm")).toStdString();
  EXPECT_EQ(f.st.entry_hin, "40");

  f.rbInputMode1->setChecked(true);
  f.eInput->setText("12:30");
  s_find(f);
  EXPECT_TRUE(f_plain(f_page("samp2.htm")).contains("十二時三十分 [じゅうにじ さんじっぷん]"))
      << f_plain(f_page("samp2.htm")).toStdString();

  // A number inside a Russian text gets its inline reading on the word-by-word page.
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("в 2021 году");
  s_find(f);
  const QString page = f_plain(f_page("samp0.htm") + f_page("samp1.htm"));
  EXPECT_TRUE(page.contains("2.021 две тысячи двадцать один 2,021(2021) 二千二十一 [にせんにじゅういち]"))
      << page.toStdString();
}

// A number searched after a headword: the hit list keeps its lines, but the number's reading has
// taken the page and the counter reads "[0/0]", so no headword stays highlighted as if shown.
TEST_F(NumberSearch, TheNumberPageLeavesNoHeadwordHighlighted) {
  TfMain& f = f_start_sample();
  f.cb_pred->setChecked(false);
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("книга");
  s_find(f);
  const int lines = f.lbWordSelect->count();
  ASSERT_GT(lines, 0);
  ASSERT_EQ(f.lbWordSelect->item_index(), 0);
  ASSERT_EQ(f.lbSelA->text(), "[1/" + QString::number(lines) + "]");

  f.rbInputMode1->setChecked(true);
  f.eInput->setText("25");
  s_find(f);
  ASSERT_EQ(f.st.entry_hin, "40");
  EXPECT_EQ(f.lbSelA->text(), "[0/0]");
  EXPECT_EQ(f.lbWordSelect->count(), lines);
  EXPECT_EQ(f.lbWordSelect->item_index(), -1);
  EXPECT_TRUE(f.lbWordSelect->selectedItems().isEmpty());
}

// The Russian words name at most fifteen integer digits (after leading zeros) and fourteen
// fraction digits: a longer number is no number anywhere, rather than a page with empty words.
TEST_F(NumberSearch, NumbersTooLongToNameAreNoNumbers) {
  TfMain& f = f_start_sample();
  const struct {
    const char* typed;
    bool reads;
  } cases[] = {
      {"123456789012345", true},    {"0000123456789012345", true},   {"-123456789012345", true},
      {"0,12345678901234", true},   {"1234567890123456", false},     {"0001234567890123456", false},
      {"-1234567890123456", false}, {"1234567890123456й", false},    {"1.234.567.890.123.456", false},
      {"0,123456789012345", false}, {"12345678901234567890", false},
  };
  for (const auto& c : cases) {
    for (int mode : {kNumModePage, kNumModeInline, kNumModeForms})
      EXPECT_EQ(s_num_read(f, c.typed, mode).isEmpty(), !c.reads) << c.typed << " mode " << mode;
  }

  f.cb_pred->setChecked(false);
  for (QRadioButton* input_mode :
       {static_cast<QRadioButton*>(f.rbInputMode0), static_cast<QRadioButton*>(f.rbInputMode1)}) {
    input_mode->setChecked(true);
    f.st.entry_hin = "1";
    f.b_henka->setEnabled(false);
    f.eInput->setText("1234567890123456");
    s_find(f);
    EXPECT_EQ(f.st.entry_hin, "1");
    EXPECT_FALSE(f.b_henka->isEnabled());
    // No reading: the page says that the text was not found.
    const QString shown = f_plain(f_page("samp2.htm"));
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("「1234567890123456」は見つかりませんでした。")))
        << shown.toStdString();
  }
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("в 1234567890123456 году");
  s_find(f);
  const QString page = f_plain(f_page("samp0.htm") + f_page("samp1.htm"));
  EXPECT_FALSE(page.contains(QString::fromUtf8("番目"))) << page.toStdString();
}

}  // namespace
