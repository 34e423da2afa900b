// Writers of the translation, Japanese word, word-form and Japanese ending families, and of the
// user twins of the headword, phrase, translation and Japanese word families.
#pragma once

#include <array>
#include <optional>

#include "mkdict/output_folder.h"
#include "mkdict/source_model.h"

namespace mkdict {

// d03_0 (count, then the records at their addresses), d03_1 (i_mid, s_r2j, address) sorted by
// (i_mid, s_r2j), d03_2 (i_mid_jp, address) sorted by i_mid_jp.
bool s_write_translations(const Source& source, OutputFolder& out);
// d61_0 sorted by i_mid_jp; d61_2 (i_tan_h, address) and d61_3 (i_tan_f, address).
bool s_write_jp_words(const Source& source, OutputFolder& out);
// d2_0 sorted by (i_mid, s_hen); d2_2 (i_tan, i_mid, s_hen, address) sorted by i_tan.
bool s_write_forms(const Source& source, OutputFolder& out);
// d7_0, d7_1, d7_2: the ending family from byte 0, then, when the source gives Japanese endings
// or paradigms, the paradigm table (member 5) and the Japanese ending heap (member 6) in d7_0,
// their id index (member 11) in d7_1, and the ending-class table (member 15) and the endings'
// key-order index (member 16) in d7_2.
bool s_write_d7(const Source& source, OutputFolder& out);
// The user twins the source gives records for (du03, du61, du1, du1b, du1c); after the reset.
bool s_write_user_entries(const Source& source, OutputFolder& out);

// Members 5, 6, 11, 15 and 16 of the sub-table directory as s_write_d7 lays them out (index
// k - 1 for member k; others 0), or nothing when the source has no Japanese endings or paradigms.
std::optional<std::array<int, 17>> f_d7_jp_members(const Source& source);
// The members f_d7_jp_members lays out.
inline constexpr std::array<int, 5> kD7JpMembers = {5, 6, 11, 15, 16};
// Gives an empty d7_0 one dead byte before a sub-table is appended, so that no member is 0 (which
// reads as "absent").
bool s_d7_heap_pad(OutputFolder& out);

}  // namespace mkdict
