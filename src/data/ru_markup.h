// Russian words with their stress for pages and RTF: a word's stored text (small letters), its
// two stress values (1-based letter positions; above 100 = ё at value - 100), its capital mask
// (bit i = letter i + 1 is a capital) and the code of a governed preposition. Words of at most
// one vowel carry no stress mark, but keep their capitals and ё.
#pragma once

#include <QByteArray>
#include <QString>

#include "data/main_state.h"

namespace data {

// RTF styles: colour (\cf1 red for the first stress, \cf2 blue for the second) or a combining
// acute after the first stressed letter. kRtfPreposition added to a style marks a call for a
// preposition, whose one vowel keeps its mark.
inline constexpr int kRtfColour = 0;
inline constexpr int kRtfAcute = 1;
inline constexpr int kRtfPreposition = 10;

bool f_is_ru_letter(QChar c);

// The letters in HTML: a red span around the first stressed letter, a blue one around the
// second (one span when both are equal). Characters other than Russian letters never carry a
// span and are HTML-escaped. `preposition` keeps the span on a one-vowel text.
QString f_rik_html(const QString& word, int stress1, int stress2, int mask, bool preposition);

// The preposition of the code (plain for 1 to 13, with its stressed letter red for the stressed
// codes), then the word; a code above 100 shows the word without stress.
QString f_ru_html(const QString& word, int stress1, int stress2, int s_pre, int mask);

// The letters as RTF runs, every character escaped (plain ASCII).
QByteArray f_rik_rtf(const QString& word, int stress1, int stress2, int mask, int style);

// As f_ru_html, in RTF runs.
QByteArray f_ru_rtf(const QString& word, int stress1, int stress2, int s_pre, int mask, int style);

// "\uc1\u" + the decimal value of the UTF-16 unit + "\'20".
QByteArray f_rtf_uchar(char16_t unit);
// The escape of every UTF-16 unit of the text.
QByteArray f_rtf_esc(const QString& text);

// The text HTML-escaped, with every run of characters other than Russian letters (blanks,
// digits and punctuation included) inside the Japanese span opener of m.html and "</span>".
QString f_jp_span(const MainState& m, const QString& text);

// "&", "<" and ">" of a text as HTML entities.
QString f_html_esc(const QString& text);

}  // namespace data
