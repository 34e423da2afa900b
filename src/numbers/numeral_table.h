// The headwords that stand for the numerals in the dictionary data. Their ids bind the installed
// data; other dictionary data puts the ids of the same headwords here.
#pragma once

#include <array>

struct NumeralWordIds {
  int cardinal;
  int ordinal;
};

// Rows: 1-9 the units, 10-19 ten to nineteen, 20-27 the tens twenty to ninety (row 18 + tens
// digit), 28-36 the hundreds (row 27 + hundreds digit), 37-40 the scale words thousand, million,
// milliard and 10^12 (row 36 + group), 41 "whole" (ordinal slot only). Row 0 is never read.
inline constexpr int kNumeralRows = 42;
inline constexpr int kNumeralWholeRow = 41;
extern const std::array<NumeralWordIds, kNumeralRows> TNumeralWordTable;

// The months' headwords; index = month number, index 0 unused.
extern const std::array<int, 13> TMonthWordTable;
