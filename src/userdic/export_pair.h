// What the exports read of one user word pair: its translation record (the user files first,
// then the standard files) and the written form and reading of the translation's Japanese word.
// Every slot switched to a user twin is back on its standard file on return.
#pragma once

#include <QByteArray>

class TfMain;

struct ExportTranslation {
  int i_mid_jp = 0;
  int i_dsc = 0;
  int len_tan = 0;
  QByteArray codes;  // len_tan two-byte codes
};

// False when neither translation index holds (i_mid, r2j) or its record cannot be read.
bool f_export_translation(TfMain& f, int i_mid, int r2j, ExportTranslation& out);

// The text ids of the Japanese word's written form and reading. False when the word cannot be
// read; a user index that cannot be opened is reported ("f_exp: File " + path + " cannot be
// opened.").
bool f_export_jp_word(TfMain& f, int i_mid_jp, int& i_tan_h, int& i_tan_f);
