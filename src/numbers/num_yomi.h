// The Japanese reading of a number: kanji numeral, digit display and kana.
#pragma once

#include <QString>

class TfMain;

inline constexpr int kYomiPlain = 0;
inline constexpr int kYomiMinutes = 1;  // the sound changes before the counter 分

// Reads the number text (an optional sign, then digits) and the fraction digits. Leaves in
// TfMain::num_results: words = the kanji numeral, digits = the display (groups of three, and of four in
// brackets when they differ), kana = the reading. Only the last sixteen integer digits are read.
// Returns, in minutes mode, 1 when the minutes read "ぷん" after a geminate, 2 when they read
// "ぷん" after さん, 0 otherwise (always 0 in plain mode). The texts must hold digits only; a
// number text without digits reads as nothing.
int f_num_yomi(TfMain& f, const QString& number, const QString& fraction, int mode);
