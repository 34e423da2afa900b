// The entry of the number reader: shapes cut into the parts each reader gets, the digit checks,
// and the number page.
#include "numbers/num_read.h"

#include <QPushButton>
#include <QTabWidget>

#include "lookup/history_add.h"
#include "numbers/num_checks.h"
#include "numbers/num_page.h"
#include "numbers_fixture.h"
#include "platform/widgets.h"

namespace {

using numbers_testing::NumbersTest;

// Readers that give back which reader was asked and with what, so the cut is visible.
NumShapeReaders f_recorder() {
  // Each reader formats its parts and the mode, so the result shows the cut. They are given in the
  // order NumShapeReaders takes them: time, date, decimal, comma, compound.
  return {[](const QString& h, const QString& m, const QString& s, const QString& sep, int md) {
            return QStringLiteral("time(%1|%2|%3|%4|%5)").arg(h, m, s, sep).arg(md);
          },
          [](const QString& y, const QString& m, const QString& d, int md) {
            return QStringLiteral("date(%1|%2|%3|%4)").arg(y, m, d).arg(md);
          },
          [](const QString& i, const QString& f, int md) {
            return QStringLiteral("decimal(%1|%2|%3)").arg(i, f).arg(md);
          },
          [](const QString& b, const QString& a, int md) {
            return QStringLiteral("comma(%1|%2|%3)").arg(b, a).arg(md);
          },
          [](const QString& d, const QString& s, int md) {
            // Only the ordinal ending reads; anything else is no compound.
            return s == QStringLiteral("й") ? QStringLiteral("compound(%1|%2|%3)").arg(d, s).arg(md)
                                            : QString();
          }};
}

// A colon means time, with at most three parts. A slash means a date in year/month/day order.
// Three dotted parts such as 31.12.2020 are reordered into a date. Comma groups of three with a
// dot fraction, or dot groups with a comma fraction, go to the decimal reader without separators.
// A single comma or dot before exactly three digits goes to the comma reader, whose two readings
// differ. "3.14" is read as a time with "." as separator. Trailing letters are dropped, and a sign
// is kept.
TEST(NumShape, EachShapeGoesToItsReaderWithItsParts) {
  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"12:30", "time(12|30||:|0)"},
      {"12:30:15", "time(12|30|15|:|0)"},
      {"1:2:3:4", ""},
      {"2020/12/31", "date(2020|12|31|0)"},
      {"12/31", "date(12|31||0)"},
      {"1/2/3/4", ""},
      {"31.12.2020", "date(2020|12|31|0)"},
      {"31.1.2020", ""},
      {"31.12.20.20", ""},
      {"1,234,567.89", "decimal(1234567|89|0)"},
      {"1,234,567", "decimal(1234567||0)"},
      {"1,234,56", ""},
      {"1,234,567.8.9", "decimal(1234567|8.9|0)"},
      {"1,234,5678", ""},
      {"1,234.5", "decimal(1234|5|0)"},
      {"12,34.5", ""},
      {"1.234.567,89", "decimal(1234567|89|0)"},
      {"1.234,5", "decimal(1234|5|0)"},
      {"1.23,5", ""},
      {"1.234.56,7", ""},
      {"1,234", "comma(1|234|0)"},
      {"1.234", "comma(1|234|0)"},
      {"3,14", "decimal(3|14|0)"},
      {"1234,567", "decimal(1234|567|0)"},
      {"3.14", "time(3|14||.|0)"},
      {"3.141", "comma(3|141|0)"},
      {"3.1415", "decimal(3|1415|0)"},
      {"1.234.567", "decimal(1234567||0)"},
      {"1.234.56", ""},
      {"5.", "decimal(5||0)"},
      {"-5", "decimal(-5||0)"},
      {"+7", "decimal(+7||0)"},
      {"5-й", "compound(5|й|0)"},
      {"5й", "compound(5|й|0)"},
      {"5abc", "decimal(5||0)"},
      {"5-", "decimal(5||0)"},
      {"abc", ""},
      {"", ""},
      {"-", "decimal(-||0)"},  // the decimal reader refuses a lone sign
  };
  // kNumModePage reaches each reader as 0. Inline arrives as 1 and forms as 2, as the last two
  // checks show.
  for (const auto& c : cases) {
    EXPECT_EQ(f_num_shape(QString::fromUtf8(c.typed), kNumModePage, f_recorder()),
              QString::fromUtf8(c.expected))
        << c.typed;
  }
  EXPECT_EQ(f_num_shape("1,234", kNumModeInline, f_recorder()), "comma(1|234|1)");
  EXPECT_EQ(f_num_shape("7", kNumModeForms, f_recorder()), "decimal(7||2)");
}

TEST(NumShape, GroupingStopsAfterTenSteps) {
  // Eleven commas are ten steps; twelve leave a comma behind the tenth.
  QString eleven = "1";
  for (int i = 0; i < 11; ++i) eleven += ",000";
  // The mode is passed as a plain 0 here, the same value as kNumModePage.
  EXPECT_EQ(f_num_shape(eleven, 0, f_recorder()), "decimal(1" + QString("000").repeated(11) + "||0)");
  // One group past the limit refuses the whole entry instead of stopping short.
  EXPECT_EQ(f_num_shape(eleven + ",000", 0, f_recorder()), "");
  QString dots = "1";
  for (int i = 0; i < 11; ++i) dots += ".000";
  EXPECT_EQ(f_num_shape(dots, 0, f_recorder()), "decimal(1" + QString("000").repeated(11) + "||0)");
  EXPECT_EQ(f_num_shape(dots + ".000", 0, f_recorder()), "");
}

TEST(NumChecks, DigitsCheckAndRange) {
  // An empty string passes the digit check. Emptiness is refused by f_num_check and f_num_range.
  EXPECT_TRUE(f_num_digits(""));
  EXPECT_TRUE(f_num_digits("0123456789"));
  EXPECT_FALSE(f_num_digits("12a"));
  EXPECT_FALSE(f_num_digits("١٢"));  // other scripts' digits are no digits here

  // The integer may carry a single leading sign, and the fraction must be bare digits. At least
  // one of the two must have a digit.
  EXPECT_TRUE(f_num_check("-5", ""));
  EXPECT_TRUE(f_num_check("+5", "25"));
  EXPECT_TRUE(f_num_check("", "5"));
  EXPECT_FALSE(f_num_check("-", ""));
  EXPECT_FALSE(f_num_check("+", "5"));
  EXPECT_FALSE(f_num_check("", ""));
  EXPECT_FALSE(f_num_check("5", "-5"));
  EXPECT_FALSE(f_num_check("--5", ""));

  // f_num_range returns -2 for empty, -3 for a non-digit and -1 outside the bounds, which are
  // inclusive. Otherwise it returns the value, so "007" gives 7. A twenty-digit number gives -1
  // rather than a wrapped value.
  EXPECT_EQ(f_num_range("", 0, 10), -2);
  EXPECT_EQ(f_num_range("1a", 0, 10), -3);
  EXPECT_EQ(f_num_range("007", 0, 10), 7);
  EXPECT_EQ(f_num_range("0", 0, 10), 0);
  EXPECT_EQ(f_num_range("10", 0, 10), 10);
  EXPECT_EQ(f_num_range("11", 0, 10), -1);
  EXPECT_EQ(f_num_range("0", 1, 12), -1);
  EXPECT_EQ(f_num_range("99999999999999999999", 0, 3000), -1);
}

class NumPage : public NumbersTest {};

TEST_F(NumPage, AReadingIsShownOnTheDetailPageAndMarksANumberEntry) {
  TfMain& f = f_start_numerals();
  f.st.entry_hin = "1";
  f.b_detail->setEnabled(true);
  f.b_voice->setEnabled(true);
  // This picks a tab other than the detail tab, so the switch to ts_detail can be seen.
  f.PageControl3->setCurrentIndex(f.PageControl3->indexOf(f.ts_detail) == 0 ? 1 : 0);

  // Showing a reading returns 1, sets entry_hin to "40", disables the detail and voice buttons,
  // selects the detail tab and writes samp2.htm as the page head plus one paragraph.
  EXPECT_EQ(s_num_page_show(f, "READING"), 1);
  EXPECT_EQ(f.st.entry_hin, "40");
  EXPECT_FALSE(f.b_detail->isEnabled());
  EXPECT_FALSE(f.b_voice->isEnabled());
  EXPECT_EQ(f.PageControl3->currentWidget(), f.ts_detail);
  EXPECT_TRUE(
      f_page("samp2.htm").contains(f.st.html.page_head + "<p class=MsoNormal>READING</p></body></html>"));
}

TEST_F(NumPage, NoNumberLeavesPageEntryAndButtonsAsTheyWere) {
  TfMain& f = f_start_numerals();
  f.st.entry_hin = "1";
  f.b_detail->setEnabled(true);
  f.b_voice->setEnabled(true);
  // Each text gives no reading: a word, an empty entry, and a time with four parts.
  for (const QString& text : {QString("abc"), QString(), QString("1:2:3:4")}) {
    EXPECT_EQ(s_num_page(f, text), 0) << text.toStdString();
    EXPECT_EQ(s_num_henka(f, text), "") << text.toStdString();
  }
  EXPECT_EQ(f.st.entry_hin, "1");
  EXPECT_TRUE(f.b_detail->isEnabled());
  EXPECT_TRUE(f.b_voice->isEnabled());
  // Without a reading, no samp2.htm is written and no history is added.
  EXPECT_FALSE(QFile::exists(install->folder() + "/samp2.htm"));
  EXPECT_EQ(f.lbHistoryRu->count(), 0);
}

}  // namespace
