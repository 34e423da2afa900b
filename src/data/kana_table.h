// The kana lists of the kana conversion; lists that convert into each other correspond position
// by position.
#pragma once

#include <QString>

namespace data {

struct KanaTable {
  QString hiragana;             // 83
  QString katakana;             // 83
  QString half_a;               // half-width letters with a single hiragana, 36
  QString hiragana_of_half_a;   // 36
  QString half_b;               // half-width letters that take a voiced mark, 20
  QString hiragana_of_half_b;   // 20
  QString voiced_of_half_b;     // 20
  QString semi_voiced;          // of the first five of half_b, 5
  QString narrow_digits_latin;  // 62
  QString wide_digits_latin;    // 62
};

const KanaTable& f_kana_table();

}  // namespace data
