// Headword texts by id: the Russian display text of a headword or phrase, with its marked-up
// forms and a few fields left in m.headword for the pages, the RTF scratch file and the
// user-dictionary code. Slots switched to user twins are back on the standard files on return.
#pragma once

#include "data/be_io.h"
#include "data/main_state.h"

namespace data {

// Kinds of i_mid2tan1: 8 text, colour RTF and HTML; 38 text and HTML; 108 text only, user-range
// ids read from the exchange file being imported; any other kind (28) text and acute RTF.
// A single word's HTML is left as it was for kinds other than 8 and 38, its RTF for 38 and 108;
// a phrase clears both first. An id the files do not hold gives the empty text and clears
// m.headword. A phrase's stress values are positions in the assembled text; one that would pass
// 255, or a plain one that would pass 100 and so read as ё, is dropped. A phrase holds at most
// 50 words. A user index that cannot be opened is reported ("i_mid2tan1: File " + path +
// " cannot be opened.") and gives the empty text.
QString i_mid2tan1(MainState& m, int i_mid, int kind);

// With `file` right behind i_gen of a headword record: reads c_hin, s_rik, s_rik2 and i_dsc
// into m.headword and returns the capital mask i_hyj.
int f_mid_rec(MainState& m, BinaryFile& file);

}  // namespace data
