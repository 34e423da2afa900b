// Sorted-table updates on user files that have no slot, or on a slot switched to its user twin
// for the time of one call. The file is opened "rb+" for the call and closed at its end; an open
// failure is reported as "<operation>: File <path> cannot be opened." and changes nothing.
#pragma once

#include "data/sorted_table.h"

namespace data {

// Switches `slot` to the user twin at user_path, deletes the record of `key` there, switches the
// slot back to standard_path. The count after the deletion (see f_ndx_del_fp).
int f_ndx_del_chg(MainState& m, const QString& user_path, const QString& standard_path, Slot slot,
                  const NdxKey& key, int record_width);

// Deletes the record of `key` from the table at `path`; the new count, -1 when it cannot be opened.
int f_ndx_del1(const QString& path, const NdxKey& key, int record_width);

// Searches the table at `path` for `key`, inserting it when absent and record_width is 0 (the
// reference indexes, whose records are key fields only). f_ndx_find's result; -1 when the file
// cannot be opened.
int f_ndx_ins_f(const QString& path, const NdxKey& key, int record_width);

// Deletes the record of (key1[, key2]) from the table at `path` and returns the value behind its
// keys (an address); -1 when the key is absent (nothing is deleted) or the file cannot be opened.
int f_ndx_del_adrs(const QString& path, int key1, int key2, int key1_width, int key2_width, int value_width,
                   int record_width);

}  // namespace data
