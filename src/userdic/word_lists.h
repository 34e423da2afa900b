// The word lists of the current user dictionary: display lines in lb_user_word and word keys
// (i_mid as 9 digits, s_r2j as 3) in lb_user_word_ndx, item for item, kept in the files
// "uwl" + NNN + ".mp3" and "uwn" + NNN + ".mp3" of the data folder.
#pragma once

#include <QString>

class TfMain;

// The word-list file (flag 0) or the word-key file (flag 1) of the current dictionary number.
QString f_uwl_name(const TfMain& f, int flag);
// The bare name of that file for dictionary number `dic_no`.
QString f_uwl_file_name(int dic_no, int flag);

// Fills both lists from the current dictionary's files (see line_files.h). Files that do not
// exist give empty lists. A file that exists but cannot be read gives empty lists; two files with
// different numbers of lines fill the lists as they are. Either blocks the dictionary's word lists
// for the run, reported the first time only.
void s_word_list_load(TfMain& f);

// True while the current dictionary's word lists are blocked: saving the lists in memory over
// them would lose or mismatch its word pairs.
bool f_word_list_blocked(const TfMain& f);

// Writes both lists to the current dictionary's files, both complete before either replaces its
// old file; a failure is reported ("s_word_list_save: File " + path + " cannot be opened.") and
// leaves both files as they were. Writes nothing, silently, while the lists are blocked. True
// when the files now hold the lists.
bool s_word_list_save(TfMain& f);

// False, with a message, while the current dictionary's word lists are blocked; operations that
// change its word pairs ask first, before they write anything.
bool f_word_list_changeable(TfMain& f);

// Sorts both lists together, stable: order 1 by the Russian lookup form of the whole display
// line, 2 by the reading between the first "[" and "]"; equal sort texts by word key.
void s_word_sort(TfMain& f, int order);

void b_dic_sort_rClick(TfMain& f);
void b_dic_sort_jClick(TfMain& f);
