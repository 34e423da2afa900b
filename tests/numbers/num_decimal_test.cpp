// Integer and decimal readings, the reading of 1,234 both ways, and the number page they make.
#include <QPushButton>
#include <QRegularExpression>

#include "lookup/history_add.h"
#include "numbers/case_tables.h"
#include "numbers/num_page.h"
#include "numbers/num_read.h"
#include "numbers/num_results.h"
#include "numbers/num_yomi.h"
#include "numbers/numeral_words.h"
#include "numbers/shape_readers.h"
#include "numbers_fixture.h"
#include "platform/widgets.h"

namespace {

using numbers_testing::NumbersTest;

// Breaks become blanks and all whitespace collapses, so a reading compares as one line.
QString f_plain(const QString& html) {
  QString text = html;
  text.replace("<br>", " ");
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text.simplified();
}

class NumDecimal : public NumbersTest {
 protected:
  // This builds the Russian block as the page writes it: the digit line, then the words, each
  // closed by a break.
  QString f_russian(TfMain& f, const QString& integer, const QString& fraction) {
    f_num_words(f, integer, fraction, 1, 0, 0, 0);
    return f.num_results.digits + "<br>" + f.num_results.words + "<br>";
  }
  // This builds the Japanese block: the digit line, then the words with the kana in brackets, all
  // inside the Japanese span.
  QString f_japanese(TfMain& f, const QString& integer, const QString& fraction) {
    f_num_yomi(f, integer, fraction, kYomiPlain);
    const NumberResults& r = f.num_results;
    return f.st.html.jp_span + r.digits + "<br>" + r.words + " [" + r.kana + "]</span>";
  }
};

// The page layout for an integer is Russian, a break, Japanese, two breaks, then the reading that
// f_num_compound gives for an empty suffix.
TEST_F(NumDecimal, IntegerOnItsPageHasTheOrdinalLinesAndEnablesTheTables) {
  TfMain& f = f_start_numerals();
  f.b_henka->setEnabled(false);
  const QString russian = f_russian(f, "5", "");
  const QString japanese = f_japanese(f, "5", "");
  const QString ordinal = f_num_compound(f, "5", "", kNumModePage);
  // f_num_compound in page mode enables the button itself, so it is disabled again to show that
  // f_num_decimal enables it.
  f.b_henka->setEnabled(false);
  EXPECT_EQ(f_num_decimal(f, "5", "", kNumModePage), russian + "<br>" + japanese + "<br><br>" + ordinal);
  EXPECT_TRUE(f.b_henka->isEnabled());
  // Inline: no extra breaks, the button untouched.
  f.b_henka->setEnabled(false);
  // Inline mode drops the break between the languages and one of the two before the ordinal.
  EXPECT_EQ(f_num_decimal(f, "5", "", kNumModeInline),
            russian + japanese + "<br>" + f_num_compound(f, "5", "", kNumModeInline));
  EXPECT_FALSE(f.b_henka->isEnabled());
}

TEST_F(NumDecimal, DecimalHasNoOrdinalAndItsTablesFollowTheMaintenanceBox) {
  TfMain& f = f_start_numerals();
  // A decimal has no ordinal part. Its word-forms button is enabled only when cbDecimTblDisp is
  // checked.
  f.cbDecimTblDisp->setChecked(false);
  const QString expected = f_russian(f, "3", "14") + "<br>" + f_japanese(f, "3", "14");
  EXPECT_EQ(f_num_decimal(f, "3", "14", kNumModePage), expected);
  EXPECT_TRUE(f_plain(expected).contains("три целых четырнадцать сотых")) << expected.toStdString();
  EXPECT_FALSE(f.b_henka->isEnabled());
  f.cbDecimTblDisp->setChecked(true);
  f_num_decimal(f, "3", "14", kNumModePage);
  EXPECT_TRUE(f.b_henka->isEnabled());

  // A lone sign and a fraction with a non-digit give nothing.
  EXPECT_EQ(f_num_decimal(f, "-", "", kNumModePage), "");
  EXPECT_EQ(f_num_decimal(f, "3", "1a", kNumModePage), "");
  // Reading the words first leaves the same kind that forms mode finds, so both sides build the
  // same tables.
  f_num_words(f, "3", "14", 1, 0, 0, 0);
  EXPECT_EQ(f_num_decimal(f, "3", "14", kNumModeForms), f_num_tables(f, "3", "14"));
}

// "1,234" is read twice: first as the integer 1234 with its ordinal, then as the decimal 1 and
// 234.
TEST_F(NumDecimal, CommaReadsTheIntegerFirstThenTheDecimal) {
  TfMain& f = f_start_numerals();
  const QString integer = f_russian(f, "1234", "") + f_japanese(f, "1234", "") + "<br>";
  const QString second = f_num_compound(f, "1234", "", kNumModeInline) + "<br><br>" +
                         f_russian(f, "1", "234") + f_japanese(f, "1", "234");
  f.b_henka->setEnabled(false);
  const QString text = f_num_comma(f, "1", "234", kNumModePage);
  EXPECT_EQ(text, integer + second);
  EXPECT_TRUE(text.contains("1,234(1234)"));
  // The Japanese digit line of the decimal reading writes the separator as a dot: "1.234".
  EXPECT_TRUE(text.contains(f.st.html.jp_span + "1.234<br>"));
  EXPECT_TRUE(f.b_henka->isEnabled());
  // The kind left behind is the integer's (1234 ends in 4).
  EXPECT_EQ(f.entry.pattern, 3);
  // The forms for the comma shape are the integer's tables, not the decimal's.
  EXPECT_EQ(f_num_comma(f, "1", "234", kNumModeForms), f_num_tables(f, "1234", ""));
  EXPECT_EQ(f_num_comma(f, "1", "23a", kNumModePage), "");
}

TEST_F(NumDecimal, NumberPageAndWordFormsTextThroughTheEntry) {
  TfMain& f = f_start_numerals();
  // A shown reading returns 1 and marks the entry kind as "40".
  EXPECT_EQ(s_num_page(f, "21"), 1);
  EXPECT_EQ(f.st.entry_hin, "40");
  EXPECT_TRUE(f_plain(f_page("samp2.htm")).contains("21 двадцать один 21 二十一 [にじゅういち]"))
      << f_plain(f_page("samp2.htm")).toStdString();
  EXPECT_TRUE(f.b_henka->isEnabled());

  // The word-forms text adds the typed number to the Russian history list.
  const QString tables = s_num_henka(f, "21");
  EXPECT_TRUE(tables.startsWith("<table border=1 width=100%>21<br>")) << tables.toStdString();
  EXPECT_EQ(tables.count("rowspan=7"), 2);  // kind 1: the gender table with animacy
  EXPECT_EQ(f.lbHistoryRu->item(0)->text(), "21");

  // A decimal with the maintenance box off leaves the button disabled: no tables, no history.
  f.cbDecimTblDisp->setChecked(false);
  // With the box off, a decimal gives no tables and adds no history. The page was still shown, so
  // entry_hin keeps "40".
  EXPECT_EQ(s_num_henka(f, "3,14"), "");
  EXPECT_EQ(f.lbHistoryRu->count(), 1);
  EXPECT_EQ(f.st.entry_hin, "40");  // the page was shown all the same
}

}  // namespace
