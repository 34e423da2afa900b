/*
 * Tests the Russian markup helpers: f_rik_html and f_rik_rtf mark a word's stressed letters with
 * HTML colour spans or RTF colour or acute codes, f_ru_html and f_ru_rtf also put a governed
 * preposition in front, f_rtf_esc and f_rtf_uchar write RTF Unicode escapes, and f_jp_span wraps
 * non-Cyrillic runs in the span s_html_head prepares.
 */
#include "data/ru_markup.h"

#include <gtest/gtest.h>

#include "common/qt_print.h"
#include "data/html_page.h"

namespace data {
namespace {

const QString kRed = "<span style='color:red'>";
const QString kBlue = "<span style='color:blue'>";
const QString kEnd = "</span>";
const QByteArray kAcute = "\\u769\\'3f";

QByteArray esc(const QString& s) { return f_rtf_esc(s); }

TEST(RuMarkup, HtmlStressSpans) {
  // Arguments are the word, the 1-based red stress, the blue stress (0 for none) and a
  // capital-letter bit mask; position 2 of "мама" is its first "а".
  EXPECT_EQ(f_rik_html("мама", 2, 0, 0, false), "м" + kRed + "а" + kEnd + "ма");
  EXPECT_EQ(f_rik_html("мама", 2, 4, 0, false), "м" + kRed + "а" + kEnd + "м" + kBlue + "а" + kEnd);
  EXPECT_EQ(f_rik_html("мама", 2, 2, 0, false), "м" + kRed + "а" + kEnd + "ма");  // one span
  // A stress above 100 writes letter stress − 100 as ё and stresses it; bit 0 of the mask raises
  // the first letter.
  EXPECT_EQ(f_rik_html("елка", 101, 0, 0b1, false), kRed + "Ё" + kEnd + "лка");
  EXPECT_EQ(f_rik_html("берет", 104, 0, 0, false), "бер" + kRed + "ё" + kEnd + "т");
  // Only Russian letters carry a span; other characters are escaped.
  EXPECT_EQ(f_rik_html("a<b&ма", 2, 0, 0, false), "a&lt;b&amp;ма");
}

TEST(RuMarkup, OneVowelWordsKeepCapitalsAndYoButNoMarks) {
  EXPECT_EQ(f_rik_html("еж", 101, 0, 0b1, false), "Ёж");
  // With no second vowel no stress is marked, yet ё and the mask still apply: 0b101 raises letters
  // 1 and 3.
  EXPECT_EQ(f_rik_html("вдв", 1, 0, 0b101, false), "ВдВ");
  EXPECT_EQ(f_rik_rtf("еж", 101, 0, 0b1, kRtfColour), esc("Ёж"));
  EXPECT_EQ(f_rik_rtf("еж", 101, 0, 0, kRtfAcute), esc("ёж"));
}

TEST(RuMarkup, RtfColoursAndAcute) {
  // \cf1 switches to red, \cf2 to blue and \cf0 back; the letters themselves pass through
  // f_rtf_esc.
  EXPECT_EQ(f_rik_rtf("мама", 2, 4, 0, kRtfColour),
            esc("м") + "\\cf1" + esc("а") + "\\cf0" + esc("м") + "\\cf2" + esc("а") + "\\cf0");
  // Equal stresses: both colour switches before the letter, the blue one last.
  EXPECT_EQ(f_rik_rtf("мама", 2, 2, 0, kRtfColour), esc("м") + "\\cf1\\cf2" + esc("а") + "\\cf0" + esc("ма"));
  EXPECT_EQ(f_rik_rtf("мама", 2, 4, 0b1, kRtfAcute), esc("Ма") + kAcute + esc("ма"));
  // 'д' is U+0434, written as decimal 1076; 0xFFFF comes out as 65535, so the unit is written
  // unsigned.
  EXPECT_EQ(f_rtf_uchar(u'д'), "\\uc1\\u1076\\'20");
  EXPECT_EQ(f_rtf_esc("a b"), "\\uc1\\u97\\'20\\uc1\\u32\\'20\\uc1\\u98\\'20");
  EXPECT_EQ(f_rtf_uchar(0xFFFF), "\\uc1\\u65535\\'20");
}

TEST(RuMarkup, GovernedPrepositions) {
  // 1: plain preposition, the word keeps its stress.
  EXPECT_EQ(f_ru_html("стене", 4, 0, 1, 0), "на сте" + kRed + "н" + kEnd + "е");
  EXPECT_EQ(f_ru_html("стене", 3, 0, 1, 0), "на ст" + kRed + "е" + kEnd + "не");
  // 101: the preposition carries the stress, the word none (nor its ё).
  EXPECT_EQ(f_ru_html("елку", 101, 0, 101, 0b1), "н" + kRed + "а" + kEnd + " Елку");
  // 102: "в" has no stressed form: the word alone, without stress.
  EXPECT_EQ(f_ru_html("доме", 2, 0, 102, 0), "доме");
  EXPECT_EQ(f_ru_html("доме", 2, 0, 0, 0), "д" + kRed + "о" + kEnd + "ме");
  EXPECT_EQ(f_ru_html("доме", 2, 0, 14, 0), "д" + kRed + "о" + kEnd + "ме");
  EXPECT_EQ(f_ru_html("лесу", 4, 0, 111, 0), kRed + "о" + kEnd + "коло лесу");

  EXPECT_EQ(f_ru_rtf("доме", 2, 0, 1, 0, kRtfColour), esc("на д") + "\\cf1" + esc("о") + "\\cf0" + esc("ме"));
  EXPECT_EQ(f_ru_rtf("доме", 2, 0, 101, 0, kRtfColour),
            esc("н") + "\\cf1" + esc("а") + "\\cf0" + esc(" доме"));
  EXPECT_EQ(f_ru_rtf("доме", 2, 0, 101, 0, kRtfAcute), esc("на") + kAcute + esc(" доме"));
  EXPECT_EQ(f_ru_rtf("доме", 2, 0, 102, 0, kRtfColour), esc("доме"));
}

TEST(RuMarkup, JapaneseSpans) {
  MainState m;
  // s_html_head fills m.html.jp_span, so it runs before any f_jp_span call.
  s_html_head(m, 10);
  const QString jp = m.html.jp_span;
  // A space next to a non-Cyrillic run goes inside its span, a space between Russian words gets a
  // span of its own, and markup characters are escaped.
  EXPECT_EQ(f_jp_span(m, "дом 家"), "дом" + jp + " 家" + kEnd);
  EXPECT_EQ(f_jp_span(m, "家дом"), jp + "家" + kEnd + "дом");
  EXPECT_EQ(f_jp_span(m, "мой дом"), "мой" + jp + " " + kEnd + "дом");
  EXPECT_EQ(f_jp_span(m, "<b>&"), jp + "&lt;b&gt;&amp;" + kEnd);
  EXPECT_EQ(f_jp_span(m, ""), "");
}

}  // namespace
}  // namespace data
