// The headings of the table of plain and polite forms, Japanese and Russian.
#pragma once

#include <QString>
#include <array>

// A heading text; `kana` set: the Russian heading is the kana (in the Japanese span) +
// "-форма".
struct JpHeading {
  QString japanese;
  QString russian;
  bool kana = false;
};

struct JpFormsHeadings {
  static const JpHeading plain, polite, affirmative, negative, predicative, non_past, past, attributive;
  // The single rows from grid row 5 on.
  static const std::array<JpHeading, 6> adjective_rows;
  static const std::array<JpHeading, 8> verb_rows;
};
