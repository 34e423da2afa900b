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

// Files one reference of the pair in a group keyed by `id` (04, 61, 681, 682): (id, i_mid, r2j,
// s_dic) into the _8 file and (s_dic, i_mid, r2j, id) into the _9 file.
void s_dic_ref_add(TfMain& f, int index_8, int index_9, int id, int i_mid, int r2j);

// True when the current dictionary holds the pair (its du03_9 record is there).
bool f_dic_holds(TfMain& f, int i_mid, int r2j);
