// The Japanese reading of numbers: kanji, digit display and kana, and the minutes sound changes.
#include "numbers/num_yomi.h"

#include "numbers/num_results.h"
#include "numbers_fixture.h"

namespace {

using numbers_testing::NumbersTest;

// Each test starts the main window on the numerals fixture through f_start_numerals, so every
// reading below comes from that small dictionary.
class NumYomi : public NumbersTest {};

TEST_F(NumYomi, PlainReadings) {
  TfMain& f = f_start_numerals();
  // Each row holds the integer text, the fraction text, and the expected kanji, digit display and
  // kana. The display adds a four-grouped copy in parentheses only when it differs from the
  // three-grouped one. For example, 600 shows as 600, while 1234 shows as 1,234(1234) and 10000 as
  // 10,000(1,0000). The row "00" reads as nothing in kanji and kana but keeps its digits.
  const struct {
    const char* number;
    const char* fraction;
    const char* kanji;
    const char* display;
    const char* kana;
  } cases[] = {
      {"1234", "", "千二百三十四", "1,234(1234)", "せんにひゃくさんじゅうよん"},
      {"300", "", "三百", "300", "さんびゃく"},
      {"3000", "", "三千", "3,000(3000)", "さんぜん"},
      {"600", "", "六百", "600", "ろっぴゃく"},
      {"800", "", "八百", "800", "はっぴゃく"},
      {"8000", "", "八千", "8,000(8000)", "はっせん"},
      {"6000", "", "六千", "6,000(6000)", "ろくせん"},
      {"10000", "", "一万", "10,000(1,0000)", "いちまん"},
      {"100000000", "", "一億", "100,000,000(1,0000,0000)", "いちおく"},
      {"10000000", "", "一千万", "10,000,000(1000,0000)", "いっせんまん"},
      {"1000000000000", "", "一兆", "1,000,000,000,000(1,0000,0000,0000)", "いっちょう"},
      {"20000001", "", "二千万一", "20,000,001(2000,0001)", "にせんまん いち"},
      {"123456789", "", "一億二千三百四十五万六千七百八十九", "123,456,789(1,2345,6789)",
       "いちおく にせんさんびゃくよんじゅうごまん ろくせんななひゃくはちじゅうきゅう"},
      {"0", "", "零", "0", "れい"},
      {"00", "", "", "00", ""},
      {"-5", "", "マイナス五", "-5", "まいなすご"},
      {"+7", "", "プラス七", "+7", "ぷらすなな"},
      {"3", "05", "三点零五", "3.05", "さんてんれいご"},
      {"1234", "5", "千二百三十四点五", "1,234.5(1234.5)", "せんにひゃくさんじゅうよんてんご"},
      {"11", "", "十一", "11", "じゅういち"},
      {"16", "", "十六", "16", "じゅうろく"},
      {"18", "", "十八", "18", "じゅうはち"},
      // Seventeen digits: the first is not read and the four-grouped display starts with ",".
      {"12345678901234567", "", "二千三百四十五兆六千七百八十九億百二十三万四千五百六十七",
       "2,345,678,901,234,567(,2345,6789,0123,4567)",
       "にせんさんびゃくよんじゅうごちょう ろくせんななひゃくはちじゅうきゅうおく "
       "ひゃくにじゅうさんまん よんせんごひゃくろくじゅうなな"},
  };
  for (const auto& c : cases) {
    // In plain mode the call returns 0 for every row. The readings land in f.num_results, which
    // each call overwrites, so they are read right after it.
    EXPECT_EQ(f_num_yomi(f, c.number, c.fraction, kYomiPlain), 0) << c.number;
    const NumberResults& r = f.num_results;
    EXPECT_EQ(r.words, QString::fromUtf8(c.kanji)) << c.number;
    EXPECT_EQ(r.digits, QString::fromUtf8(c.display)) << c.number;
    EXPECT_EQ(r.kana, QString::fromUtf8(c.kana)) << c.number;
  }
}

TEST_F(NumYomi, MinutesSoundChangesAndTheirCounterByte) {
  TfMain& f = f_start_numerals();
  // In minutes mode the call returns the counter byte. In these rows 1 goes with kana ending in っ
  // and 2 with kana ending in さん. Every other row gives 0, including よん, ご and the empty reading
  // of "00".
  const struct {
    const char* number;
    const char* kana;
    int counter;
  } cases[] = {
      {"1", "いっ", 1},         {"3", "さん", 2},         {"4", "よん", 0},      {"6", "ろっ", 1},
      {"8", "はっ", 1},         {"10", "じっ", 1},        {"20", "にじっ", 1},   {"11", "じゅういっ", 1},
      {"13", "じゅうさん", 2},  {"15", "じゅうご", 0},    {"30", "さんじっ", 1}, {"00", "", 0},
      {"108", "ひゃくはっ", 1}, {"110", "ひゃくじっ", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f_num_yomi(f, c.number, "", kYomiMinutes), c.counter) << c.number;
    EXPECT_EQ(f.num_results.kana, QString::fromUtf8(c.kana)) << c.number;
  }
  // Only the units group changes its sounds.
  f_num_yomi(f, "10000", "", kYomiMinutes);
  EXPECT_EQ(f.num_results.kana, "いちまん");
  // The kanji also stay those of the plain reading.
  EXPECT_EQ(f.num_results.words, "一万");
}

}  // namespace
