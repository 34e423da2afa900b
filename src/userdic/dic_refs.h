// Membership records: the only record of a user dictionary's contents. Every group of user
// files has an _8 index keyed by its own id and a _9 index keyed by the dictionary number.
#pragma once

class TfMain;

// What a registered pair refers to; ids below the user entry base get no record of their group.
struct PairRefs {
  int i_mid = 0;
  int s_r2j = 0;
  int i_dsc_ru = 0;
  int i_dsc = 0;
  int i_mid_jp = 0;
  int i_tan_h = 0;
  int i_tan_f = 0;
};

// Files the pair in the current user dictionary (records already present are left alone), with
// the word-text ids of f.entry_words. A file that cannot be opened is reported ("s_word_reg:
// File " + path + " cannot be opened.") and skipped.
void s_dic_refs_write(TfMain& f, const PairRefs& pair);
