// Dates read out in Russian and Japanese.
#include <QPushButton>
#include <QRegularExpression>

#include "numbers/num_read.h"
#include "numbers/shape_readers.h"
#include "numbers_fixture.h"

namespace {

using numbers_testing::NumbersTest;

// Breaks become newlines before the tags are stripped, and nothing is simplified, so the doubled
// blanks in the Russian line must match exactly.
QString f_plain(const QString& html) {
  QString text = html;
  text.replace("<br>", "\n");
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text;
}

class DateRead : public NumbersTest {};

TEST_F(DateRead, RussianSpokenFormAndJapaneseDate) {
  TfMain& f = f_start_numerals();
  // Reading a date on its page disables the word-forms button, because dates have no case tables.
  f.b_henka->setEnabled(true);
  EXPECT_EQ(f_plain(f_date_read(f, "2020", "5", "5", kNumModePage)),
            "5.5.2020\nпятое  мая две тысячи двадцатого   года\n\n2020/5/5 (2020年5月5日)\n"
            "二千二十年五月五日 [にせんにじゅうねん ごがつ いつか]");
  EXPECT_FALSE(f.b_henka->isEnabled());
  // Through the entry, both shapes; leading zeros stay in the digit lines.
  EXPECT_EQ(s_num_read(f, "5.05.2020", kNumModeInline), f_date_read(f, "2020", "05", "5", kNumModeInline));
  // "2020/05/05" is put into the day.month.year digit line as "05.05.2020", keeping the zeros.
  EXPECT_TRUE(f_plain(s_num_read(f, "2020/05/05", kNumModeInline)).startsWith("05.05.2020\n"));
  EXPECT_TRUE(f_plain(s_num_read(f, "2020/05/05", kNumModeInline)).contains("2020/05/05 (2020年05月05日)"));
}

TEST_F(DateRead, SpecialMonthAndDayReadings) {
  TfMain& f = f_start_numerals();
  // The kana line of each date.
  auto kana = [&f](const QString& year, const QString& month, const QString& day) {
    const QString text = f_date_read(f, year, month, day, kNumModeInline);
    // The kana is the text between the last " [" and the last "]". The +2 skips the blank and the
    // bracket.
    const int open = text.lastIndexOf(" [");
    return text.mid(open + 2, text.lastIndexOf("]") - open - 2);
  };
  EXPECT_EQ(kana("2021", "4", "1"), "にせんにじゅういちねん しがつ ついたち");
  EXPECT_EQ(kana("2021", "7", "10"), "にせんにじゅういちねん ひちがつ とうか");
  EXPECT_EQ(kana("2021", "9", "11"), "にせんにじゅういちねん くがつ じゅういちにち");
  // Day 14 gets both readings, the second in brackets. Day 20 below gets its bracketed form in
  // both the kanji and the kana lines.
  EXPECT_EQ(kana("2021", "12", "14"), "にせんにじゅういちねん じゅうにがつ じゅうよんにち(じゅうよっか)");
  // Year 0 passes the range check and is read as "れいねん".
  EXPECT_EQ(kana("0", "2", "20"), "れいねん にがつ にじゅうにち(はつか)");
  EXPECT_EQ(kana("2021", "2", "31"),
            "にせんにじゅういちねん にがつ さんじゅういちにち");  // no day check by month
  EXPECT_TRUE(f_date_read(f, "0", "2", "20", kNumModeInline).contains("零年二月二十日(廿日) ["));
}

TEST_F(DateRead, OutOfRangeOrMissingPartsGiveNothing) {
  TfMain& f = f_start_numerals();
  // A year of 3001, a month outside 1 to 12, a day outside 1 to 31, an empty part or a non-digit
  // part must each give an empty result.
  for (const auto& [y, m, d] : {std::tuple{"3001", "1", "1"},
                                {"2020", "13", "1"},
                                {"2020", "0", "1"},
                                {"2020", "1", "32"},
                                {"2020", "1", "0"},
                                {"2020", "1", ""},
                                {"20a", "1", "1"},
                                {"", "1", "1"},
                                {"2020", "", "1"}}) {
    EXPECT_EQ(f_date_read(f, y, m, d, kNumModePage), "") << y << "/" << m << "/" << d;
  }
  // The entry cuts "12/31" as year 12 and month 31 with no day, and the empty day refuses it.
  EXPECT_EQ(s_num_read(f, "12/31", kNumModePage), "");
}

}  // namespace
