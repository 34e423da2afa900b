// Part-of-speech codes: the byte c_hin of a Russian headword points into the code list of the
// Russian table, the byte c_hin_jp of a Japanese word into the position list of the Japanese
// table. No lookup fails: a byte outside the tables gives "00", the empty text or 0.
#pragma once

#include <QString>
#include <array>

#include "data/main_state.h"

namespace data {

struct RuHinRow {
  const char* code;
  const char* japanese;  // UTF-8
  const char* english;
  int dictionary_form;  // form number of the headword's own written form; 0 for none
};
struct JpHinRow {
  const char* code;
  const char* japanese;
  const char* english;
};

// The 53 Russian codes in their fixed order; the c_hin of row i (0-based) is 3i + 1.
extern const std::array<RuHinRow, 53> TRuHinTable;
// The codes joined by single blanks: c_hin is a 1-based position in this text.
extern const char kRuHinCodeList[];
// Codes with a label of the Japanese table, and the 21 positions of c_hin_jp ("00" for none).
extern const std::array<JpHinRow, 13> TJpHinTable;
extern const char kJpHinPositionList[];

// Mode 2: the code of c_hin. Modes 0 and 1: sets the current entry's part-of-speech text
// (m.entry_hin) to the code, then gives the English (0) or Japanese (1) label, or the empty
// text when the code has no row.
QString f_hin_name(MainState& m, int c_hin, int mode);

// The c_hin of a Japanese label (exact whole text); "完・不完了体動詞" also gives the row of
// "34". 0 for any other text.
int f_hin_index(const QString& label);

// The dictionary-form number of c_hin; 0 for "00" and for a code without a row.
int f_hin_class(int c_hin);

// The label of c_hin_jp: Japanese when `japanese` is non-zero, else the English column; the
// empty text for "00" and for positions beyond the list.
QString f_hin_jp(int c_hin_jp, int japanese);

}  // namespace data
