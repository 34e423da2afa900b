// The endings written behind an ordinal's digits (5-й, 5-го, 3-ему): which numbers take each
// ending and which gender and case forms it can stand for.
#pragma once

#include <array>

// Which last digits an ending goes with.
enum class OrdinalDigits {
  kAlways,
  kAfterThree,  // третий and its soft endings: last digit 3, not in the teens
  kNotAfterThree,
  kNotAfterThreeNorOi,  // and not a number of the -ой group (второй, восьмой, сороковой)
};

struct OrdinalReading {
  int g;  // 1 masculine, 2 feminine, 3 neuter, 4 plural
  int c;  // case 0-5
  const char16_t* label;
};

struct OrdinalEnding {
  const char16_t* ending;
  OrdinalDigits digits;
  // The first reading only for numbers of the -ой group (for "ой": второй, but пятой is only a
  // feminine form).
  bool first_only_in_oi_group;
  int count;
  std::array<OrdinalReading, 3> readings;
};

// Every text that can begin a listed ending, each preceded by ":".
extern const char16_t* const kOrdinalEndingList;
extern const std::array<OrdinalEnding, 35> TOrdinalEndingTable;
