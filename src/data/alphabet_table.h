// The built-in alphabets of the one-byte text code and the offset of the two-byte code. They are
// part of the file format: a one-byte character is its 1-based position in an alphabet, and the
// alphabet order is the sort order of every key-order index. mkdict and nelvo share these tables.
#pragma once

#include <QString>

namespace data {

// Blank, ASCII punctuation (no '"', ':', '\'), digits, small Latin, small Greek, small Russian
// (ё after е). Russian word texts, endings and their keys. 123 characters.
const QString& f_alphabet_ru();

// Blank, prolonged-sound mark, katakana from small a to vu without small wa. Katakana readings.
// 85 characters.
const QString& f_alphabet_kata();

// Blank, ASCII punctuation (no '"', '\'), half-width middle dot, digits, small and capital Latin,
// ideographic comma and full stop, small and capital Greek, prolonged-sound mark, hiragana from
// small a to n without small wa. Kana readings and Japanese endings. 227 characters.
const QString& f_alphabet_jp();

// The wide form of each narrow character of the Japanese-side alphabet that has one, keyed by
// the wide character; encoders give the wide form the code of the narrow one.
QChar f_jp_narrow_of_wide(QChar wide);

// Added to each UTF-16 unit of a two-byte text (modulo 65536) before it is stored.
inline constexpr int kTextCodeOffset = 0x1D37;

}  // namespace data
