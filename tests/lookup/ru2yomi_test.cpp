/*
 * Tests the writing of Russian text in katakana. Stress positions are 1-based letter indexes, and
 * 0 means no stress. So "вода" with 2 lengthens the о (ヴォーダ), while unstressed о reads as ア.
 * Surrounding blanks are dropped and blanks between words are kept. Some sounds join across words,
 * such as борщ before и (バルッシ) and the final д of поезд before пришел. A trailing colon keeps the
 * last consonant voiced: хлеб gives プ, but хлеб: gives ブ.
 */
#include "lookup/ru2yomi.h"

#include <gtest/gtest.h>

#include "common/qt_print.h"

namespace {

// One input text with its two stress positions and the katakana it should give.
struct Case {
  const char* text;
  int stress1;
  int stress2;
  const char* katakana;
};

TEST(Ru2Yomi, WritesTheWordsByTheirRules) {
  const Case cases[] = {
      {"", 0, 0, ""},
      {"   ", 0, 0, ""},
      {"  москва \t", 0, 0, "マスクヴァ"},
      {"москва", 0, 0, "マスクヴァ"},
      {"москва", 6, 0, "マスクヴァー"},
      {"вода", 0, 0, "ヴァダ"},
      {"вода", 2, 0, "ヴォーダ"},
      {"русский", 0, 0, "ルスキイ"},
      {"русский", 2, 6, "ルースキー"},
      {"еще", 103, 0, "イェッショー"},
      {"хлеб", 0, 0, "フリェプ"},
      {"хлеб:", 0, 0, "フリェブ"},
      {"подъезд", 0, 0, "パドイェスト"},
      {"учиться", 0, 0, "ウチッツァ"},
      {"счастье", 0, 0, "スシャスチエ"},
      {"честный", 0, 0, "チェスヌイ"},
      {"сделать", 0, 0, "ズヂェラチ"},
      {"отчет", 0, 0, "アッチェト"},
      {"отдать", 0, 0, "アッダチ"},
      {"из дома", 0, 0, "イズ ダマ"},
      {"в город", 0, 0, "ヴ ガラト"},
      {"в школу", 0, 0, "フ シカル"},
      {"анна", 0, 0, "アンナ"},
      {"касса", 0, 0, "カッサ"},
      {"грамм", 0, 0, "グラムム"},
      {"нрав", 0, 0, "ヌラフ"},
      {"язык", 0, 0, "イズィク"},
      {"что", 0, 0, "シタ"},
      {"что", 3, 0, "シトー"},
      {"борщ", 0, 0, "バルシ"},
      {"борщ и", 0, 0, "バルッシ イ"},
      {"любовь", 0, 0, "リュバフィ"},
      {"любовь моя", 0, 0, "リュバフィ マヤ"},
      {"поезд пришел", 0, 0, "パイェストプリシェル"},
      {"Москва", 0, 0, "スクヴァ"},
      {"ёж", 0, 0, "シ"},
      {"т.е.", 0, 0, "ト"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s_ru2yomi(QString::fromUtf8(c.text), c.stress1, c.stress2), QString::fromUtf8(c.katakana))
        << c.text << " " << c.stress1 << " " << c.stress2;
}

// For the same syllable, the stress record decides where the long mark goes: after the first vowel
// (ビーエ), after the second (ビエー), or as ヨー. The same first-stress record gives no long mark through
// `s_ru2yomi_long2`. `s_ru2yomi_final` returns an empty string for a vowel.
TEST(Ru2Yomi, VowelPairsWithEReadByTheirStress) {
  Ru2YomiStress none;
  EXPECT_EQ(s_ru2yomi_long(1, none, QStringLiteral("ビ")), QStringLiteral("ビエ"));
  Ru2YomiStress first{1, 0, 0, 0};
  EXPECT_EQ(s_ru2yomi_long(1, first, QStringLiteral("ビ")), QStringLiteral("ビーエ"));
  EXPECT_EQ(s_ru2yomi_long2(1, first, QStringLiteral("ビ")), QStringLiteral("ビエ"));
  Ru2YomiStress second{2, 0, 0, 0};
  EXPECT_EQ(s_ru2yomi_long(1, second, QStringLiteral("ビ")), QStringLiteral("ビエー"));
  Ru2YomiStress yo{2, 0, 2, 0};
  EXPECT_EQ(s_ru2yomi_long(1, yo, QStringLiteral("ビ")), QStringLiteral("ビヨー"));
  EXPECT_EQ(s_ru2yomi_final(QStringLiteral("б"), true), QStringLiteral("プ"));
  EXPECT_EQ(s_ru2yomi_final(QStringLiteral("б"), false), QStringLiteral("ブ"));
  EXPECT_EQ(s_ru2yomi_final(QStringLiteral("а"), true), QString());
}

}  // namespace
