// What each item of the data check list dumps: the file shown, the file counted and read, the
// text heap its entries point into, where the count starts, and how a record is printed.
#pragma once

#include <span>

namespace datacheck {

// How one record is read and printed.
enum class Layout {
  kFixed,        // integer fields only
  kDescription,  // index entry, then the description it points to (two-byte count)
  kKatakana,     // index entry, then a katakana reading
  kJpText,       // index entry, then a two-byte text
  kReading,      // index entry, then a kana reading
  kRuText,       // index entry, then a Russian-side word text
  kD7Ending,     // index entry, then an ending record inside d7_0 (with its Japanese text)
  kD7Group,      // 14-byte entry around a group text reached by absolute position
  kD03,          // translation record with its categories and text
  kD3c,          // form-number list
  kD7GroupText,  // group texts of d7_0, one after another
  kD7Compound,   // compound records inside d7_2
};

struct Field {
  const char* label;
  int width;
};

// A file the dump names: a slot of the data layer, or kNoSlot for a file without a path.
inline constexpr int kNoSlot = -1;

struct DbRow {
  int item;
  const char* name;  // base name of the file shown
  int path_slot;     // file shown in the header
  int record_slot;   // file counted and read
  int text_slot;     // heap the entries point into, or kNoSlot
  int start_member;  // sub-table member (1 to 17) of the count, 0 for byte 0
  Layout layout;
  std::span<const Field> fields;  // entry fields (kFixed and the index layouts)
  const char* tail_label;         // kD7Group: the label of the address behind the text
};

// The row of an item number, or nullptr for an item that dumps nothing.
const DbRow* f_db_row(int item);

}  // namespace datacheck
