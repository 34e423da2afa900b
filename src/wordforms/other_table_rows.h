// The parts of speech without inflection: the form number their form is stored under and the
// Japanese label of the page.
#pragma once

#include <array>

struct OtherRow {
  const char16_t* hin;
  int form;
  const char16_t* label;
};

extern const std::array<OtherRow, 15> kOtherRows;
