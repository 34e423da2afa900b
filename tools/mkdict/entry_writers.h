// Writers of the headword family: d1_0 with its word-text index d1_2, and the phrases d1b_0
// with their words d1c_0 and the word indexes d1c_2 (by headword) and d1c_3 (by word text).
#pragma once

#include "mkdict/output_folder.h"
#include "mkdict/source_model.h"

namespace mkdict {

// d1_0 sorted by i_mid; d1_2 (i_gen, i_mid, address in d1_0) sorted by i_gen.
bool s_write_headwords(const Source& source, OutputFolder& out);

// d1b_0 sorted by i_mid_m, n_tan the number of the phrase's words; d1c_0 sorted by
// (i_mid_m, n_ser); d1c_2 for the words that name a headword, d1c_3 for the words that are word
// texts (i_tan above 9), both (key, i_mid_m, n_ser, address in d1c_0) sorted by the key.
bool s_write_phrases(const Source& source, OutputFolder& out);

}  // namespace mkdict
