// The headword and phrase records the entry pages read, standard or from the user twins. A
// record the files do not hold, or one that ends short, reads as all fields 0: reading on
// after a failed search would take the fields of whatever record stands there.
#pragma once

#include <QString>

#include "data/main_state.h"

class TfMain;

struct HeadwordFields {
  int i_gen = 0;
  int c_hin = 0, s_pt = 0, s_pt_h = 0, s_rik = 0, s_rik2 = 0, i_hyj = 0, c_live = 0, keimei_ptn = 0;
  int i_mid_impf = 0, i_mid_pf = 0, i_mid_gen = 0, i_abbrev = 0, i_dsc = 0, i_voice = 0, i_yomi = 0;
};

struct PhraseFields {
  int c_hin = 0, i_abbrev = 0, i_dsc = 0, i_yomi = 0, i_voice = 0;
};

// The headword record of a standard or user headword id (i_gen 0 when absent). False, with the
// message "i_mid2tan1: File " + path + " cannot be opened.", when du1_1 cannot be opened.
bool f_headword_read(TfMain& f, int id, HeadwordFields& h);

// The phrase record of a standard or user phrase id. False, with the message "File " + path +
// " cannot be opened.", when du1b_1 cannot be opened.
bool f_phrase_read(TfMain& f, int id, PhraseFields& p);

// The address of `id` in the user index `user_file` (id, address records), opened "rb" for this
// one search; -1 when absent. False when the index cannot be opened (not reported here).
bool f_user_index_address(TfMain& f, int user_file, int id, int& address);

// The marked-up text of a headword or phrase (i_mid2tan1 kind 38), taken from m.headword right
// after the call: a later call overwrites it, so an expression that also builds other parts of
// a page must hold this value, not the member.
QString f_headword_html(data::MainState& m, int id);
