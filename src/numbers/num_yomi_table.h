// The Japanese numerals: kanji and kana of the digits, of the places inside a group of four and
// of the groups of four, and the signs.
#pragma once

#include <QString>
#include <array>

struct KanjiKana {
  const char16_t* kanji;
  const char16_t* kana;
};

extern const std::array<KanjiKana, 10> TYomiDigitTable;  // index = digit
extern const std::array<KanjiKana, 4> TYomiPlaceTable;   // units, tens, hundreds, thousands
extern const std::array<KanjiKana, 4> TYomiGroupTable;   // units, 万, 億, 兆

struct YomiSign {
  char16_t sign;
  const char16_t* katakana;
  const char16_t* hiragana;
};
extern const std::array<YomiSign, 2> TYomiSignTable;  // "+" and "-"
