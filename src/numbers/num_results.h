// Where the number readers leave their results: the words, digits and kana texts of the last
// reading, held by the main window (TfMain::num_results). Each reading overwrites them, so a
// caller reads them right after the call that filled them.
#pragma once

#include <QString>

struct NumberResults {
  QString words;   // Russian words (HTML) or, after the Japanese reader, the kanji numeral
  QString digits;  // the number as shown
  QString kana;    // the kana reading
};
