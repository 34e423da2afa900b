// The writers: each writes the files of one family or kind from its part of the source and
// reports a failure through the output folder. A writer of standard files also gets a row in
// family_writers.cpp, so that the empty-shape writer leaves its files alone.
#pragma once

#include <string_view>
#include <vector>

#include "mkdict/output_folder.h"
#include "mkdict/source_model.h"

namespace mkdict {

using Writer = bool (*)(const Source& source, OutputFolder& out);

struct FamilyWriter {
  std::vector<std::string_view> standard_files;  // the base names it writes
  Writer write;
};

const std::vector<FamilyWriter>& f_family_writers();

// Every standard file that no family writer claims, in its empty shape: text heaps of length 0,
// every other file a zero count.
bool s_write_empty_standard_files(const Source& source, OutputFolder& out);
// d53_0: the prefix records and the sub-table directory behind them.
bool s_write_d53(const Source& source, OutputFolder& out);
// The text families: heap, id index and key-order index ([texts NAME] sections).
bool s_write_d8(const Source& source, OutputFolder& out);
bool s_write_d682(const Source& source, OutputFolder& out);
bool s_write_d681(const Source& source, OutputFolder& out);
// d7_0, d7_1, d7_2 hold the ending family from byte 0.
bool s_write_d7_endings(const Source& source, OutputFolder& out);
bool s_write_d05(const Source& source, OutputFolder& out);
bool s_write_d04(const Source& source, OutputFolder& out);
// The user twins du8, du682, du681 and du04 that the source gives texts for; after the reset.
bool s_write_user_texts(const Source& source, OutputFolder& out);
// The 45 user files as a reset leaves them.
bool s_write_user_files(const Source& source, OutputFolder& out);
// dc_0 (names) and dc_1 (attribute lines).
bool s_write_catalogue(const Source& source, OutputFolder& out);
// lv_0 to lv_4 in the system code page.
bool s_write_level_lists(const Source& source, OutputFolder& out);
// lv_mast, the phrasebook master.
bool s_write_phrasebook(const Source& source, OutputFolder& out);
// sample.htm in the installation folder.
bool s_write_frame_page(const Source& source, OutputFolder& out);
// Leaves out and cuts short what the source asks for, after everything was written.
bool s_apply_damage(const Source& source, OutputFolder& out);

// All of the above, in order.
bool s_write_install(const Source& source, OutputFolder& out);

}  // namespace mkdict
