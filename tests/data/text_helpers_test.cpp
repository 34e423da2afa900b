/*
 * Checks the string helpers: f_pos and f_copy with and without the index shift, removal of CR LF
 * pairs and bracketed parts, picking a free dictionary number, ё restore and fold, kana conversion
 * modes, decimal and hex number texts, and the time stamp with an injected clock. The only state
 * shared is MainState's string_shift_mode, which moves the positions f_pos gives and f_copy takes
 * by one.
 */
#include "data/text_helpers.h"

#include <gtest/gtest.h>

#include "data/kana_conv.h"
#include "data/number_text.h"
#include "data/time_stamp.h"

namespace data {
namespace {

// Unshifted, f_pos is 1-based and returns 0 for no match or an empty needle. f_copy takes a
// 1-based start: a start of 0 acts as 1, a start past the end gives "", and a length past the end
// is clipped ("abc", 2, 10 gives "bc").
TEST(TextHelpers, PosAndCopyWithAndWithoutTheShift) {
  MainState m;
  EXPECT_EQ(f_pos(m, "abcabc", "c"), 3);
  EXPECT_EQ(f_pos(m, "abc", "x"), 0);
  EXPECT_EQ(f_pos(m, "abc", ""), 0);
  EXPECT_EQ(f_copy(m, "abcdef", 3, 2), "cd");
  EXPECT_EQ(f_copy(m, "abc", 4, 1), "");
  EXPECT_EQ(f_copy(m, "abc", 2, 10), "bc");
  EXPECT_EQ(f_copy(m, "abc", 0, 2), "ab");
  EXPECT_EQ(f_copy(m, "abc", 1, 0), "");
  // With the shift, f_pos adds one ("c" in "abcabc" gives 4, no match gives 1) and f_copy starts
  // one character to the left ("abcdef", 3, 2 gives "bc").
  m.string_shift_mode = true;
  EXPECT_EQ(f_pos(m, "abcabc", "c"), 4);
  EXPECT_EQ(f_pos(m, "abc", "x"), 1);
  EXPECT_EQ(f_copy(m, "abcdef", 3, 2), "bc");
}

// Of eleven "i\r\n" lines only the first ten pairs go, so the eleventh pair stays.
TEST(TextHelpers, DelCrlfRemovesAtMostTenPairs) {
  QString eleven;
  for (int i = 0; i < 11; ++i) eleven += QString::number(i) + "\r\n";
  EXPECT_EQ(f_del_crlf(eleven), "012345678910\r\n");
  // Only full CR LF pairs count; a lone CR or LF is kept. A pair after 300 characters is still
  // removed.
  EXPECT_EQ(f_del_crlf("a\rb\nc\r\nd"), "a\rb\ncd");
  const QString long_text = QString(300, u'x') + "\r\n" + QString(300, u'y');
  EXPECT_EQ(f_del_crlf(long_text), QString(300, u'x') + QString(300, u'y'));
}

// The first "(" up to the next ")" is removed, or up to the end when no ")" follows, so "(x)(y)"
// keeps "(y)". A ")" that comes before any "(" stays.
TEST(TextHelpers, DelParen) {
  struct Case {
    QString in, out;
  } cases[] = {{"stol (m)", "stol "}, {"a(b)c", "ac"},     {"a(b", "a"},     {"abc", "abc"},
               {"ab(", "ab"},         {"a)b(c)d", "a)bd"}, {"(x)(y)", "(y)"}};
  for (const Case& c : cases) EXPECT_EQ(f_del_paren(c.in), c.out) << c.in.toStdString();
}

// Lines begin with a number; the result is the smallest positive number not used in the first n
// lines: 1, 3, 4 give 2; 1, 2, 3 give 4; no lines give 1.
TEST(TextHelpers, NewDicNo) {
  EXPECT_EQ(f_new_dic_no({"  1 a", "  3 b", "  4 c"}, 3), 2);
  EXPECT_EQ(f_new_dic_no({"  1", "  2", "  3"}, 3), 4);
  EXPECT_EQ(f_new_dic_no({}, 0), 1);
  // Only the first n lines count.
  EXPECT_EQ(f_new_dic_no({"  2", "  1"}, 1), 1);
}

// 101 marks the first letter and turns е or Е there into ё or Ё; 100 and 103 (past the two
// letters) change nothing. f_yo_fold turns ё into е but leaves Ё.
TEST(TextHelpers, YoRestoreAndFold) {
  EXPECT_EQ(f_yo_restore("еж", 101), "ёж");
  EXPECT_EQ(f_yo_restore("Еж", 101), "Ёж");
  EXPECT_EQ(f_yo_restore("еж", 100), "еж");
  EXPECT_EQ(f_yo_restore("еж", 103), "еж");
  EXPECT_EQ(f_yo_fold("ёлка Ёж"), "елка Ёж");
}

// Mode 0 gives hiragana for half- and full-width katakana, merging a following voicing mark ("ｶﾞ"
// gives "が"), and gives "" for "ｶﾟ". Mode 1 gives katakana for hiragana, and other characters pass
// through both modes. Mode 2 gives "" for Latin letters, kana and full-width digits, and "1" once
// a kanji or a space appears.
TEST(TextHelpers, KanaConv) {
  struct Case {
    QString in;
    int mode;
    QString out;
  } cases[] = {
      {"ｶﾞ", 0, "が"},
      {"ﾊﾟ", 0, "ぱ"},
      {"ヰ", 0, "ゐ"},
      {"ｶﾟ", 0, ""},
      {"ｶ", 0, "か"},
      {"ｱｲｳ", 0, "あいう"},
      {"カタカナabc", 0, "かたかなabc"},
      {"ゑ", 1, "ヱ"},
      {"ひらがな漢", 1, "ヒラガナ漢"},
      {"abc", 2, ""},
      {"test", 2, ""},
      {"漢", 2, "1"},
      {"かなｶﾅ１２", 2, ""},
      {"a b", 2, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(f_kana_conv(c.in, c.mode), c.out) << c.in.toStdString() << c.mode;
}

// Zero padding fills up to the width with the sign counted in it ("-0042" for width 5), and
// INT_MIN needs no special case. Hex is upper-case without leading zeros, and negative values
// print as two's complement cut to the fewest whole bytes: -1 gives "FF", -256 gives "FF00".
TEST(TextHelpers, NumberTexts) {
  EXPECT_EQ(f_int2dec(123, 0), "123");
  EXPECT_EQ(f_int2dec(7, 3), "007");
  EXPECT_EQ(f_int2dec(10000, 0), "10000");
  EXPECT_EQ(f_int2dec(-42, 0), "-42");
  EXPECT_EQ(f_int2dec(-42, 5), "-0042");
  EXPECT_EQ(f_int2dec(INT_MIN, 0), "-2147483648");
  EXPECT_EQ(f_int2hex(255), "FF");
  EXPECT_EQ(f_int2hex(0), "0");
  EXPECT_EQ(f_int2hex(-1), "FF");
  EXPECT_EQ(f_int2hex(-256), "FF00");
  EXPECT_EQ(f_int2hex(-16777216), "FF000000");
}

// f_time_stamp formats the clock it is given as yyyyMMddhhmmss, and f_stamp_disp adds the
// separators back. Without a clock it reads the real time, so only the length of 14 is checked.
TEST(TextHelpers, TimeStampFromAnInjectedClock) {
  const QDateTime when(QDate(2024, 12, 31), QTime(9, 5, 7));
  EXPECT_EQ(f_time_stamp([&] { return when; }), "20241231090507");
  EXPECT_EQ(f_stamp_disp("20241231090507"), "2024/12/31 09:05:07");
  EXPECT_EQ(f_time_stamp().size(), 14);
}

}  // namespace
}  // namespace data
