// What the registration form and the exports read of one user word pair: its translation record
// (the user files first, then the standard files) and the written form and reading of the
// translation's Japanese word. Every slot switched to a user twin is back on its standard file on
// return.
#pragma once

#include "data/translation_record.h"

class TfMain;

// False when neither translation index holds (i_mid, r2j) or its record cannot be read.
bool f_pair_translation(TfMain& f, int i_mid, int r2j, data::TranslationFields& out);

// The text ids of the Japanese word's written form and reading. False when the word cannot be
// read; a user index that cannot be opened is reported ("f_exp: File " + path + " cannot be
// opened.").
bool f_pair_jp_word(TfMain& f, int i_mid_jp, int& i_tan_h, int& i_tan_f);
