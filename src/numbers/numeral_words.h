// Russian numeral words. No numeral is spelled by rule: each word is a stored form (word-form
// table d2_0, with its stress) of the headword that stands for the numeral.
#pragma once

#include <QString>

class TfMain;

// Form numbers (s_hen cells): nominative cells of the declensions; case c adds c.
inline constexpr int kHenSingular = 9;
inline constexpr int kHenPlural = 17;
inline constexpr int kHenMasculine = 33;
inline constexpr int kHenFeminine = 41;
inline constexpr int kHenNeuter = 49;
inline constexpr int kHenAdjPlural = 57;
inline constexpr int kHenGenSingular = 10;
inline constexpr int kHenGenPlural = 18;

// The stored form (entry id, form number) as HTML with its stress colours; keep = true keeps
// them on a word of at most one vowel. "" when the dictionary lacks the pair.
QString f_num_form(TfMain& f, int entry_id, int form, bool keep);

// The form number of a case (0 nominative ... 5 prepositional) from a base cell. The accusative
// of the bases 9, 17, 33 and 57 is the nominative, or the genitive (base + 1) when the noun is
// animate and `allow_animate` is set.
int f_num_case_hen(int base, int c, int animate, int allow_animate);

// The name of month 1-12 in the genitive; "" for any other text.
QString f_month_word(TfMain& f, const QString& month);

// The Russian words of a signed integer with an optional decimal fraction, cardinal
// (ordinal = 0) or with its last word an ordinal adjective (ordinal = 1), in gender g (1 masc.,
// 2 fem., 3 neuter, 4 plural), case c and animacy. Leaves in f_num_results: the words (HTML) and
// the digits as shown (sign, groups of three joined by ".", "," and the fraction). A cardinal
// call sets the numeral kind in the current entry's pattern (the case tables' layout).
// Returns the form a counted noun takes (9, 10 or 18); 0 when f_num_check refuses the texts,
// which then leaves the result texts alone. Results are empty when the number is too long
// (more than 15 integer digits after leading zeros, more than 14 fraction digits).
unsigned char f_num_words(TfMain& f, const QString& integer, const QString& fraction, int g, int ordinal,
                          int c, int animate);

// False when f_num_words would leave empty results for the length of the number: then the text
// is no number to the readers.
bool f_num_words_fit(const QString& integer, const QString& fraction);
