// Inflected-form numbers: n = 4096·k + cell, k the variant counter (0 to 4); the cell packs
// case (bits 0-2), number or gender (3-5), person (6-7) and verb form (8-11). 16418 to 16446
// are the superlative's declension, where 16384 belongs to the number itself.
#pragma once

#include <QString>
#include <vector>

#include "data/main_state.h"

namespace data {

struct HenNameRow {
  int number;
  QString japanese;
  QString russian;  // the grammatical abbreviation, shown in the English interface too
};

// The 253 named form numbers, built once from the word lists of the table file.
const std::vector<HenNameRow>& THenNameTable();

// The number without its variant counter: at most four steps of 4096, none for a number of
// 4096 or below or within the superlative range.
int f_hen_base(int n);

// A participle's own number (variant counter 0, 1, 2 or 4) becomes its masculine nominative
// singular (+ 33); every other number comes back unchanged.
int f_hen_prt_nom(int n);

// The name of the number's cell in the interface language, or "(" + cell + ")" when the table
// has no row for it.
QString f_hen_name(const MainState& m, int n);

}  // namespace data
