// The katakana of the Russian-to-katakana transcription: one syllable row per consonant that
// can be pending and one for a vowel with nothing pending, and the final forms of the
// consonants. Data only.
#pragma once

#include <span>

// The vowels a row can meet, in the order of Ru2YomiRow::plain.
inline constexpr char16_t kRu2YomiVowels[] = u"аиьуэяыюй";

// One row: the katakana of the row's consonant with each vowel of kRu2YomiVowels (nullptr where
// the row does not know the vowel), then е plain and as ё, and о unstressed and stressed.
struct Ru2YomiRow {
  char16_t consonant;  // 0 for the vowel row
  const char16_t* plain[9];
  const char16_t* e_plain;
  const char16_t* e_yo;
  const char16_t* o_unstressed;
  const char16_t* o_stressed;
};

// The final form of a consonant when no vowel follows it: plain, and devoiced at a word end.
struct Ru2YomiFinal {
  char16_t consonant;
  const char16_t* plain;
  const char16_t* devoiced;
};

// The vowel row first, then the 20 consonant rows.
std::span<const Ru2YomiRow> f_ru2yomi_rows();
std::span<const Ru2YomiFinal> f_ru2yomi_finals();
