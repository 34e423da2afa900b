// Registering a user word pair: the Russian word or phrase of the registration form with one
// Japanese translation, filed in the current user dictionary.
#pragma once

class TfMain;

// Flag 1 before and 0 after every user-dictionary edit: while the "off" radio is checked it
// raises (1) and lowers (0) the user-dictionary switch, which the key searches need for the
// user files; with "on" checked the switch stays 1.
void s_ndx_ins_allow(TfMain& f, int flag);

// Checks and tidies e_new_word_ru (leading blanks dropped, the stress positions moved with
// them): 1 when refused (a message was shown), 0 when accepted.
int f_word_ru_check(TfMain& f);

// Records a ё that is not on a stress position in the entry stress pair; the new count.
int s_yo_slot_set(TfMain& f, int count, int position);

// Registers the pair of the form. Interactive 1 asks about duplicates and confirms; 0 (the import)
// takes the pair without questions. A refused check writes nothing; every slot it switched is
// back on its standard file on return.
void s_word_reg(TfMain& f, int interactive);

void b_word_regClick(TfMain& f);
