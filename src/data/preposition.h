// Governed prepositions: the code s_pre of a form is 0 (none), 1 to 13 (the preposition of that
// row; the word keeps its stress) or 101 to 113 (the same row, the preposition carrying the
// stress). Every other code has no preposition.
#pragma once

#include <array>

namespace data {

struct PreRow {
  const char* text;  // UTF-8, the preposition and one blank
  int stress;        // 1-based position of the stressed vowel for codes 101 to 113; 0 for none
  int width;         // characters of the text, the blank included
  int i_tan;         // id of the preposition's own text in the word texts (d8)
};

// Code n (1 to 13) is row n - 1. The word-text ids are fixed: a dictionary must give these
// texts these ids.
extern const std::array<PreRow, 13> TPreTable;

// The row of a code (a code above 100 less 100), or nullptr for a code of no row.
const PreRow* f_pre_row(int s_pre);

// The word-text id of the code's preposition; 0 for a code of no row.
int f_pre_tan(int s_pre);

}  // namespace data
