// The word lists of the current user dictionary: display lines in lb_user_word and word keys
// (i_mid as 9 digits, s_r2j as 3) in lb_user_word_ndx, item for item, kept in the files
// "uwl" + NNN + ".mp3" and "uwn" + NNN + ".mp3" of the data folder.
#pragma once

#include <QString>

class TfMain;

// The word-list file (flag 0) or the word-key file (flag 1) of the current dictionary number.
QString f_uwl_name(const TfMain& f, int flag);

// Fills both lists from the current dictionary's files. Files that do not exist give empty
// lists; files that exist but cannot be read are reported ("File " + path + " cannot be
// opened.") and give empty lists too.
void s_word_list_load(TfMain& f);

// Writes both lists to the current dictionary's files; a file that cannot be written is
// reported ("s_word_list_save: File " + path + " cannot be opened.").
void s_word_list_save(TfMain& f);

// Sorts both lists together, stable: order 1 by the Russian lookup form of the whole display
// line, 2 by the reading between the first "[" and "]"; equal sort texts by word key.
void s_word_sort(TfMain& f, int order);

void b_dic_sort_rClick(TfMain& f);
void b_dic_sort_jClick(TfMain& f);
