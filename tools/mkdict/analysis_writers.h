// Writers of the Russian ending tables and of the analysis sub-tables inside the d7 files.
#pragma once

#include "mkdict/output_folder.h"
#include "mkdict/source_model.h"

namespace mkdict {

// d4c_0 (s_pt_h, c_hep) sorted by s_pt_h; d5a_0 (s_pt_h, s_hen, i_gb, s_pre) sorted by (s_pt_h,
// s_hen); d5a_2 (i_gb, s_pt_h, s_hen, address) sorted by i_gb.
bool s_write_ru_endings(const Source& source, OutputFolder& out);

// Appends, behind what the d7 writer wrote, the type heads (member 1) and short keys (7), the
// prefixes (2, 8, 12), the compounds (3, 9, 13) and the suffixes (4, 10, 14), and writes those
// members into the directory of d53_0. Nothing when the source gives none of them.
bool s_write_d7_analysis(const Source& source, OutputFolder& out);

// Appends to d7_2 the key-order index of the headwords' word texts (member 17: the d8_0 texts
// that some headword names, each once) and writes member 17. Nothing when there are no headwords.
bool s_write_headword_keys(const Source& source, OutputFolder& out);

}  // namespace mkdict
