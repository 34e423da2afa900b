// Sorted record tables: a 4-byte count, then fixed-width records sorted by their leading key
// fields, all integers big-endian. The searches read each probe straight from the file; the
// updates insert and delete in place. Every function works at the file's current handle and
// leaves its position undefined unless its comment says otherwise.
//
// An unreadable table (empty slot, short file) finds nothing. The updates grow the file first,
// write the moved records next and the count last, and refuse a table whose count does not fit
// its file (reported to the change observer, file_hooks.h): nothing is written then.
#pragma once

#include <QByteArray>
#include <array>
#include <initializer_list>

#include "data/be_io.h"
#include "data/main_state.h"

namespace data {

// Up to five key fields, value and width (1, 2 or 4 bytes) each, compared in order; the first
// field of width 0 ends the key.
struct NdxKey {
  struct Field {
    int value = 0;
    int width = 0;
  };
  std::array<Field, 5> fields{};

  NdxKey() = default;
  NdxKey(std::initializer_list<Field> list);
  // Sum of the widths of the key's fields.
  int width() const;
};

// The value behind the record whose first field is key1 and, when key2 is not 0, whose second
// field is key2; -1 when absent. On success the file stands right behind the value field.
// The table's count is at `base`.
int f_ndx_get(int key1, int key2, BinaryFile& file, int key1_width, int key2_width, int value_width,
              int record_width, int base);

// The records whose first field equals key. place_only = 0: fills the range result lists of `m`
// by the selection code (see the .cpp) and returns how many records matched (0 when none);
// the lists grow as needed. place_only != 0: copies nothing and returns the insertion place
// behind the last record whose first field is not greater than key (1 for an empty table).
int f_ndx_range(MainState& m, BinaryFile& file, int base, int key, int key_width, int record_width,
                int selection_code, int place_only);

// Searches a whole-file table by `key`: the 1-based record number, 0 when absent, -1 when the
// table could not be read or the search gave up after 40 probes. record_width 0 means the
// records are the key fields alone; an absent key is then inserted at its place (result 0).
int f_ndx_find(BinaryFile& file, const NdxKey& key, int record_width);

// The insertion place of `key` compared over all its fields: behind every record whose leading
// fields are not greater (1 for an empty table). -1 when the table cannot be read or its count
// does not fit the file.
int f_ndx_place(BinaryFile& file, const NdxKey& key, int record_width);

// Inserts the record made of the key's fields at the 1-based position (1 .. new_count) and
// makes new_count (old count + 1) the table's count. False when the file could not be written.
bool s_rec_ins(BinaryFile& file, int new_count, int position, const NdxKey& key);

// Inserts (first, [second], [byte_field], address) at the 1-based position, raising the count.
// The layout follows the record width: 8 first+address, 9 first+byte+address, 12
// first+second+address, 13 first+second+byte+address. Any other width writes nothing.
bool s_rec_ins2(BinaryFile& file, int first, int second, int byte_field, int address, int record_width,
                int position);

// Deletes record n (1 <= n <= count): later records move down, then the count is lowered. The
// file keeps its length. Out of range: nothing changes and the result is false.
bool s_rec_del(BinaryFile& file, int n, int record_width);

// Writes the tail of a translation record at the current position of the translation slot:
// i_mid_jp, i_dsc, the category count and byte (none for category 0), len_tan, then the text.
// The length byte holds at most 127 two-byte characters; a longer text is cut there.
void s_rec_tail(MainState& m, int i_mid_jp, int i_dsc, int category, const QByteArray& text);

// Finds the record of `key` (search only) and deletes it; the count after the deletion, the
// unchanged count when the key is absent, -1 when the table cannot be read or written.
int f_ndx_del_fp(BinaryFile& file, const NdxKey& key, int record_width);

}  // namespace data
