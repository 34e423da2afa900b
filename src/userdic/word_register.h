// Registering a user word pair: the Russian word or phrase of the registration form with one
// Japanese translation, filed in the current user dictionary.
#pragma once

class TfMain;

// Flag 1 before and 0 after every user-dictionary edit: while the "off" radio is checked it
// raises (1) and lowers (0) the user-dictionary switch, which the key searches need for the
// user files; with "on" checked the switch stays 1.
void s_ndx_ins_allow(TfMain& f, int flag);

// Registers the pair of the form. Interactive 1 asks about duplicates and confirms; 0 (the import)
// takes the pair without questions. A refused check writes nothing; every slot it switched is
// back on its standard file on return.
void s_word_reg(TfMain& f, int interactive);

void b_word_regClick(TfMain& f);
