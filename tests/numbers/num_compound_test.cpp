// Ordinal endings behind digits and numeral compounds.
#include <QPushButton>
#include <QRegularExpression>

#include "data/ru_markup.h"
#include "numbers/case_tables.h"
#include "numbers/num_read.h"
#include "numbers/shape_readers.h"
#include "numbers_fixture.h"

namespace {

using numbers_testing::NumbersTest;

// Joining " |" into "|" lets the expected strings list the labels without the blank the words end
// with.
QString f_plain(const QString& html) {
  QString text = html;
  text.replace("<br>", "\n");
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  text.replace(" |", "|");  // the words end with a blank before the label
  return text;
}

class NumCompound : public NumbersTest {};

TEST_F(NumCompound, EndingGivesItsFormsWithLabelsThenTheJapaneseOrdinal) {
  TfMain& f = f_start_numerals();
  // An ending read on its page enables the word-forms button.
  f.b_henka->setEnabled(false);
  // Each form is followed by the case labels it fills. In page mode an extra empty line comes
  // before the Japanese ordinal "5番目".
  EXPECT_EQ(
      f_plain(f_num_compound(f, "5", "й", kNumModePage)),
      "5\nпятый|男性主格|男性対格\nпятой|女性生格|女性与格|女性造格|女性前置格\n\n5番目\n五番目 [ご ばんめ]");
  EXPECT_TRUE(f.b_henka->isEnabled());
  // Inline: no extra line break, the button left alone.
  f.b_henka->setEnabled(false);
  // "м" matches пятом and пятым, and пятым is listed twice because it fills cells with different
  // labels.
  EXPECT_EQ(
      f_plain(f_num_compound(f, "5", "м", kNumModeInline)),
      "5\nпятом|男性前置格|中性前置格\nпятым|男性造格|中性造格\nпятым|複数与格\n5番目\n五番目 [ご ばんめ]");
  EXPECT_FALSE(f.b_henka->isEnabled());
}

TEST_F(NumCompound, EndingsFollowTheLastDigits) {
  TfMain& f = f_start_numerals();
  // The Russian lines of each reading, the Japanese line left out.
  auto lines = [&f](const QString& digits, const QString& suffix) {
    // The Japanese part starts at "<digits>番目", so cutting there and trimming leaves the digit
    // line and the form lines.
    const QString text = f_plain(f_num_compound(f, digits, suffix, kNumModeInline));
    return text.left(text.indexOf(digits + "番目")).trimmed();
  };
  // After 2, "ой" matches второй, which fills both the masculine and the feminine cells. After 5
  // it matches only the feminine пятой, since the masculine form ends in "ый".
  EXPECT_EQ(lines("2", "ой"), "2\nвторой|男性主格|男性対格\nвторой|女性生格|女性与格|女性造格|女性前置格");
  EXPECT_EQ(lines("5", "ой"), "5\nпятой|女性生格|女性与格|女性造格|女性前置格");
  EXPECT_EQ(lines("13", "ый"), "13\nтринадцатый|男性主格|男性対格");
  EXPECT_EQ(lines("3", "его"), "3\nтретьего|男性生格|男性対格|中性生格");
  EXPECT_EQ(lines("5", "ого"), "5\nпятого|男性生格|男性対格|中性生格");
  EXPECT_EQ(lines("13", "ого"), "13\nтринадцатого|男性生格|男性対格|中性生格");
  // For 23 only the last word takes the ordinal form: "двадцать третья".
  EXPECT_EQ(lines("23", "ья"), "23\nдвадцать третья|女性主格");
  // An ending that fits no form of the last number's ordinal gives nothing. For example, "ой" and
  // "ый" never fit третий, and "его" never fits пятый. Latin endings also give nothing.
  for (const auto& [digits, suffix] : {std::pair{"3", "ой"},
                                       {"3", "ый"},
                                       {"2", "ый"},
                                       {"5", "его"},
                                       {"13", "ье"},
                                       {"5", "ья"},
                                       {"5", "ab"},
                                       {"5", "xyz"}}) {
    EXPECT_EQ(f_num_compound(f, digits, QString::fromUtf8(suffix), kNumModePage), "") << digits << suffix;
  }
  // Empty, non-digit or signed digits are refused before any ending is tried.
  for (const auto& digits : {"", "5a", "-5"})
    EXPECT_EQ(f_num_compound(f, digits, "й", kNumModePage), "") << digits;
}

// An empty suffix, or one that is no ending, such as "hello", gives the masculine nominative with
// "й" after the digits. Forms mode returns the kind-1 case tables whatever the suffix is.
TEST_F(NumCompound, EmptyOrLongSuffixReadsTheOrdinalAndModeTwoTheTable) {
  TfMain& f = f_start_numerals();
  const QString plain = f_plain(f_num_compound(f, "21", "", kNumModePage));
  EXPECT_EQ(plain, "21й\nдвадцать первый  \n\n21番目\n二十一番目 [にじゅういち ばんめ]");
  EXPECT_EQ(f_num_compound(f, "21", "hello", kNumModePage), f_num_compound(f, "21", "", kNumModePage));
  EXPECT_EQ(f_num_compound(f, "21", "й", kNumModeForms), f_case_table_gn(f, "21", "", 1));
  EXPECT_EQ(f_num_compound(f, "21", "летний", kNumModeForms), f_case_table_gn(f, "21", "", 1));
}

TEST_F(NumCompound, CompoundGivesTheGenitiveStemAndTheSecondPart) {
  TfMain& f = f_start_numerals();
  const QString stem = data::f_ru_html("пяти", 4, 0, 0, 0);
  const QString text = f_num_compound(f, "25", "летний", kNumModePage);
  // A compound shows the digits with a hyphen, then a hyphen, the genitive stem and a closing
  // hyphen. It has the Japanese "年の" part and no ordinal line.
  EXPECT_TRUE(text.startsWith("<p class=MsoNormal><b>25-</b> &nbsp; &nbsp;-" + stem + "-</P>"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("年の")) << text.toStdString();
  EXPECT_TRUE(text.contains("летний"));
  EXPECT_FALSE(text.contains("番目"));
  // One digit has no hyphen in front; the teens take their own stem; 0 outside the teens none.
  EXPECT_TRUE(f_num_compound(f, "5", "летний", kNumModePage)
                  .startsWith("<p class=MsoNormal><b>5-</b> &nbsp; &nbsp;" + stem + "-</P>"));
  // 113 ends in a teen, so the stem comes from the last two digits: тринадцати rather than трёх.
  EXPECT_TRUE(f_num_compound(f, "113", "летний", kNumModePage)
                  .startsWith("<p class=MsoNormal><b>113-</b> &nbsp; &nbsp;-" +
                              data::f_ru_html("тринадцати", 5, 0, 0, 0) + "-</P>"));
  // 20 ends in 0 outside the teens, so the paragraph closes right after the digits with no stem.
  EXPECT_TRUE(
      f_num_compound(f, "20", "летний", kNumModePage).startsWith("<p class=MsoNormal><b>20-</b></P>"));
  // The same through the entry, with and without the hyphen.
  EXPECT_EQ(s_num_read(f, "25-летний", kNumModePage), text);
  EXPECT_EQ(s_num_read(f, "25летний", kNumModePage), text);
}

}  // namespace
