// Times of day read out in Russian and Japanese.
#include <QPushButton>
#include <QRegularExpression>

#include "numbers/num_read.h"
#include "numbers/numeral_words.h"
#include "numbers/shape_readers.h"
#include "numbers_fixture.h"
#include "platform/widgets.h"

namespace {

using numbers_testing::NumbersTest;

QString f_plain(const QString& html) {
  QString text = html;
  // Each <br> becomes a newline, which simplified() then turns into one space, so the page's lines
  // join with blanks.
  text.replace("<br>", "\n");
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text.simplified();
}

// The bracketed kana and the kanji in front of it.
QString f_japanese(const QString& html) {
  const QString text = f_plain(html);
  // The last space before the last " [" marks where the kanji start. From "12:30 十二時三十分 [じゅうにじ
  // さんじっぷん]" this keeps "十二時三十分 [じゅうにじ さんじっぷん]". It works only while the kanji contain no space.
  return text.mid(text.lastIndexOf(' ', text.lastIndexOf(" [") - 1) + 1);
}

class TimeRead : public NumbersTest {};

TEST_F(TimeRead, NumeralsWithTheirNounsAndTheJapaneseTime) {
  TfMain& f = f_start_numerals();
  // The button is switched on first, so the test can see the page reading switch it off.
  f.b_henka->setEnabled(true);
  // f_time_read takes the hours, minutes and seconds texts, the separator and a mode. The page
  // gives the typed time, its Russian words, then the Japanese time with its kana in brackets.
  EXPECT_EQ(f_plain(f_time_read(f, "12", "30", "", ":", kNumModePage)),
            "12:30 двенадцать часов тридцать минут 12:30 十二時三十分 [じゅうにじ さんじっぷん]");
  EXPECT_FALSE(f.b_henka->isEnabled());
  // два часа: the counting variant of the genitive; двадцать одна секунда.
  const QString with_seconds = f_time_read(f, "2", "1", "21", ":", kNumModeInline);
  EXPECT_EQ(f_plain(with_seconds),
            "2:1:21 два часа одна минута двадцать одна секунда 2:1:21 二時一分二十一秒 [にじ いっぷん "
            "にじゅういちびょう]");
  EXPECT_TRUE(with_seconds.contains(f_num_form(f, 58184, 4106, false)));
  // Typing the same time as one text goes through s_num_read to the same HTML.
  EXPECT_EQ(s_num_read(f, "2:1:21", kNumModeInline), with_seconds);
}

TEST_F(TimeRead, HourAndMinuteKana) {
  TfMain& f = f_start_numerals();
  // Minutes "00" read as nothing, so 7:00 gives 七時分 [ひちじ ふん]. Hour 24 and minute 60 are still
  // read.
  const struct {
    const char* hours;
    const char* minutes;
    const char* japanese;
  } cases[] = {
      {"4", "05", "四時五分 [よじ ごふん]"},
      {"7", "0", "七時零分 [ひちじ れいふん]"},
      {"9", "10", "九時十分 [くじ じっぷん]"},
      {"14", "03", "十四時三分 [じゅうよじ さんぷん]"},
      {"19", "04", "十九時四分 [じゅうくじ よんふん]"},
      {"7", "00", "七時分 [ひちじ ふん]"},
      {"17", "6", "十七時六分 [じゅうひちじ ろっぷん]"},
      {"24", "60", "二十四時六十分 [にじゅうよんじ ろくじっぷん]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f_japanese(f_time_read(f, c.hours, c.minutes, "", ":", kNumModeInline)),
              QString::fromUtf8(c.japanese))
        << c.hours << ":" << c.minutes;
  }
}

TEST_F(TimeRead, DottedTimeIsADecimalFirst) {
  TfMain& f = f_start_numerals();
  f.cbDecimTblDisp->setChecked(false);
  // The decimal reading is made first, so the dotted time can be checked to start with it. After
  // it come two breaks, the typed 12.30 and one more break.
  const QString decimal = f_num_decimal(f, "12", "30", kNumModePage);
  const QString text = f_time_read(f, "12", "30", "", ".", kNumModePage);
  EXPECT_TRUE(text.startsWith(decimal + "<br><br>12.30<br>")) << text.toStdString();
  EXPECT_TRUE(f_plain(text).endsWith("12:30 十二時三十分 [じゅうにじ さんじっぷん]"));
  EXPECT_EQ(s_num_read(f, "12.30", kNumModePage), text);
  // Minutes out of range: the decimal alone, its button state kept.
  f.cbDecimTblDisp->setChecked(true);
  EXPECT_EQ(f_time_read(f, "12", "75", "", ".", kNumModePage),
            f_num_decimal(f, "12", "75", kNumModePage) + "<br><br>");
  EXPECT_TRUE(f.b_henka->isEnabled());
  // The word-forms window: the decimal tables for a dotted number, nothing for a time.
  EXPECT_EQ(f_time_read(f, "12", "30", "", ".", kNumModeForms), f_num_decimal(f, "12", "30", kNumModeForms));
  EXPECT_EQ(f_time_read(f, "12", "30", "", ":", kNumModeForms), "");
}

TEST_F(TimeRead, RefusedTimes) {
  TfMain& f = f_start_numerals();
  // Each of these gives an empty string: hours past 24, minutes or seconds past 60, a non-digit,
  // or a missing hour or minute.
  for (const auto& [h, m, s] : {std::tuple{"25", "00", ""},
                                {"12", "61", ""},
                                {"12", "30", "61"},
                                {"1a", "30", ""},
                                {"12", "3a", ""},
                                {"12", "30", "x"},
                                {"", "", ""},
                                {"", "30", ""},
                                {"12", "", ""},
                                {"", "", "5"}}) {
    EXPECT_EQ(f_time_read(f, h, m, s, ":", kNumModePage), "") << h << ":" << m << ":" << s;
  }
  // The bounds themselves, 24:00 and 12:60, are read.
  EXPECT_FALSE(f_time_read(f, "24", "00", "", ":", kNumModePage).isEmpty());
  EXPECT_FALSE(f_time_read(f, "12", "60", "", ":", kNumModePage).isEmpty());
}

}  // namespace
