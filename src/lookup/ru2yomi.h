// Russian to katakana by fixed rules of pronunciation: the reading the spelling suggestions of
// the search look up when a typed word finds nothing. One reading, no alternatives.
#pragma once

#include <QString>

// Stress positions of one call: 1-based positions of stressed vowels, and of the е that is a ё.
struct Ru2YomiStress {
  int stress1 = 0;
  int stress2 = 0;
  int yo1 = 0;
  int yo2 = 0;
  bool f_stressed(int position) const { return position > 0 && (position == stress1 || position == stress2); }
  bool f_yo(int position) const { return position > 0 && (position == yo1 || position == yo2); }
};

// The katakana of `text` (small letters; ё written as е), with the ASCII blank for each blank
// that separates words. The stress values are those of the stored forms: 0 none, 1 to 100 the
// position of a stressed vowel in the trimmed text, above 100 a stressed ё at value - 100.
// Capitals, ё, Latin letters, digits and most signs write nothing of their own. An empty or
// blank text gives "".
QString s_ru2yomi(const QString& text, int stress1, int stress2);

// The katakana of the pending consonant `previous` with `current` from the syllable row of
// `row` (0: the vowel row), or, when the row does not know `current`, what closes `previous`.
QString s_ru2yomi_syl(int position, const QString& before_previous, const QString& previous,
                      const QString& current, const Ru2YomiStress& stress, char16_t row);

// The prefix and the reading of a vowel pair whose second letter, an е, stands at position + 1.
QString s_ru2yomi_long(int position, const Ru2YomiStress& stress, const QString& prefix);

// The same for ь followed by е.
QString s_ru2yomi_long2(int position, const Ru2YomiStress& stress, const QString& prefix);

// The final form of a consonant letter, devoiced or plain; "" for any other text.
QString s_ru2yomi_final(const QString& consonant, bool devoiced);
