// Where the number readers leave their results: the words, digits and kana texts of the last
// reading. They belong to the main window and live as long as it does; each reading overwrites
// them, so a caller reads them right after the call that filled them.
#pragma once

#include <QString>

class TfMain;

struct NumberResults {
  QString words;   // Russian words (HTML) or, after the Japanese reader, the kanji numeral
  QString digits;  // the number as shown
  QString kana;    // the kana reading
};

// The result texts of this main window, created empty on first use.
NumberResults& f_num_results(TfMain& f);
