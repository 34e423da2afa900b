// Deleting a user word pair from the current dictionary: its list lines and membership records;
// the entries, words, texts and index entries it brought in go only when no pair of any
// dictionary refers to them any more, and a group whose id index empties is reset. Data records
// stay in their files as unreferenced bytes. All of it runs with the user-dictionary switch on.
#pragma once

class TfMain;
namespace userdic {
class PairTables;
}

// Deletes the pair of the selected word-list line; interactive 1 asks first.
void s_word_del(TfMain& f, int interactive);

// Removes the current dictionary's references of the pair (i_mid, r2j) from the tables, and what
// they alone kept; the word lists are left to the caller.
void s_pair_refs_del(TfMain& f, userdic::PairTables& t, int i_mid, int r2j);

void b_word_delClick(TfMain& f);

// Removes the current dictionary's reference from (i_mid, number) to its description: number 0
// the headword's Russian description, else that translation's Japanese description.
void f_ndx_del3(TfMain& f, int i_mid, int number);
void f_ndx_del3(TfMain& f, userdic::PairTables& t, int i_mid, int number);

// Removes the pair's reference to a Japanese text (kind 22) or reading (kind 21), and the text's
// keys when nothing refers to it any more.
void s_text_ref_del(TfMain& f, int id, int i_mid, int r2j, int kind);
void s_text_ref_del(TfMain& f, userdic::PairTables& t, int id, int i_mid, int r2j, int kind);

// Removes the pair's reference to a Russian word text at word place n_ser (0 for a headword),
// and the text's keys when nothing refers to it any more.
void s_word_ref_del(TfMain& f, userdic::PairTables& t, int id, int i_mid, int r2j, int n_ser);
