// The syllable table that turns kana readings into Russian spellings.
#pragma once

#include <span>

// A katakana key of one to three characters and its comma-separated Russian letter groups.
struct YomiRow {
  const char16_t* key;
  const char16_t* alternatives;
};

// The 168 rows in their search order.
std::span<const YomiRow> f_yomi_rows();

// The 81 hiragana and the 81 katakana they become, position by position.
extern const char16_t kYomiHiragana[];
extern const char16_t kYomiKatakana[];
