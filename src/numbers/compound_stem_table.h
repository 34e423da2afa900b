// The genitive stems a number gives a compound adjective (пяти|летний, двух|этажный), with the
// stress position for f_ru_html (above 100: ё at position - 100).
#pragma once

#include <array>

struct CompoundStem {
  const char16_t* stem;
  int stress;
};

extern const std::array<CompoundStem, 10> TCompoundTeenStemTable;  // index = last digit of 10-19
extern const std::array<CompoundStem, 10> TCompoundUnitStemTable;  // index = last digit; 0 has none
