// Registering a user word pair: the Russian word or phrase of the registration form with one
// Japanese translation, filed in the current user dictionary.
#pragma once

#include <functional>

#include "userdic/pair_checks.h"

class TfMain;

// Flag 1 before and 0 after every user-dictionary edit: while the "off" radio is checked it
// raises (1) and lowers (0) the user-dictionary switch, which the key searches need for the
// user files; with "on" checked the switch stays 1.
void s_ndx_ins_allow(TfMain& f, int flag);

// s_ndx_ins_allow 1 for the scope's life and 0 at its end, however it ends.
class UserDicEdit {
 public:
  explicit UserDicEdit(TfMain& f) : f_(f) { s_ndx_ins_allow(f_, 1); }
  ~UserDicEdit() { s_ndx_ins_allow(f_, 0); }
  UserDicEdit(const UserDicEdit&) = delete;
  UserDicEdit& operator=(const UserDicEdit&) = delete;

 private:
  TfMain& f_;
};

// Registers the pair of the form. Interactive 1 asks about duplicates and confirms; 0 (the import)
// takes the pair without questions. Every check runs before the first write, and a refusal writes
// nothing. The writes form one user-file operation (user_operation.h): a failed write puts every
// file back and is reported, and "Registration has completed." follows only a complete one.
// Every slot it switched is back on its standard file on return. True when the pair was filed.
// While f.word_list_save_deferred is set the word lists change in memory only and the pages
// stay as they are (the import saves and shows them once, at its end).
bool s_word_reg(TfMain& f, int interactive);

// s_word_reg(f, 0) for the import, which lists refusals instead of showing them: `checked` is
// called with the verdict of the checks as soon as they have run, before anything is written.
// The pair's descriptions are `descriptions`, not the memos'.
bool s_word_reg_import(TfMain& f, const PairDescriptions& descriptions,
                       const std::function<void(bool accepted)>& checked);

void b_word_regClick(TfMain& f);
