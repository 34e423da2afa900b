// The file slots: one open handle per standard file, shared with its user twin. Standard files
// are opened "rb" at start-up and stay open; an operation that needs the user twin switches the
// slot to it by path ("rb+") and switches it back before it returns.
#pragma once

#include <utility>
#include <vector>

#include "data/main_state.h"

namespace data {

// Fills the file path table and the user file path table from the data folder.
void s_file_paths_build(MainState& m);

// Opens every standard file into its slot in slot order (d1_3 to d1_6 stay empty). A file that
// does not open (missing, unreadable, a folder, or empty where a count must stand) leaves its
// slot empty; one such file is reported ("File " + path + " cannot be opened."), several in one
// message that names the data folder and each file.
// Right after d53_0 opens, its sub-table directory is read (s_sub_table_read).
void s_slots_open(MainState& m);

// Opens one standard file into its slot (closing what the slot held) as s_slots_open does;
// false, without a message, when the file cannot serve.
bool f_slot_open(MainState& m, int slot);

// Reads the sub-table directory behind the records of the d53_0 slot, which must be positioned
// at byte 0. A count whose records would not fit in the file, or a short directory, leaves every
// offset 0: a damaged directory must not send later reads to arbitrary places.
void s_sub_table_read(MainState& m);

// Closes every slot that holds a file, in slot order.
void s_slots_close(MainState& m);

// Reopens the slot that `path` belongs to with that path: "rb" for a standard path, "rb+" for a
// user path. A path of no slot (or du1c_2) changes nothing. A failed open is reported
// ("s_fp_chg: File " + path + " cannot be opened.") and leaves the slot empty.
void s_fp_chg(MainState& m, const QString& path);

// Recreates the user file at `path` empty: `count_width` zero bytes (4, or 0 for length 0).
// A slotted twin is written through its slot, which is then switched back to its standard file.
void s_file_reset0(MainState& m, const QString& path, int count_width);

// When the user id index at `index_path` holds no record, recreates every file of its group.
void s_file_reset(MainState& m, const QString& index_path);

// The files of the group whose id index is `index`, in reset order with their count widths (see
// s_file_reset0); empty for a file that is no group's id index.
std::vector<std::pair<UserFile, int>> f_reset_group(UserFile index);

// Recreates all 45 user files empty.
void s_file_reset_all(MainState& m);

// The slot a standard or user path belongs to, or -1.
int f_slot_of_path(const MainState& m, const QString& path);

}  // namespace data
