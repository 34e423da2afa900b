// Fixed-width records as lists of big-endian fields, and the sorted record table that holds
// them: a 4-byte count, then the records one behind the other. Every index and fixed-width data
// file of the dictionary is such a table; family writers build their records and hand them here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/binary_file.h"

namespace mkdict {

struct Field {
  int value = 0;
  int width = 0;  // 1, 2 or 4 bytes
};
using Record = std::vector<Field>;

int f_record_width(const Record& record);

// Sorts ascending by the first `key_fields` fields, compared in order as signed 32-bit values
// (the way the searches compare them); records with equal keys keep their order. 0 leaves the
// order as it is.
void s_sort_records(std::vector<Record>& records, int key_fields);

// Writes the fields at the file's current position.
void s_write_record(const Record& record, platform::BinaryFile& file);

// Sorts the records (as s_sort_records) and writes the count and the records at the file's
// current position. False, writing nothing, when a record is not `width` bytes wide.
bool s_write_sorted_table(platform::BinaryFile& file, std::vector<Record> records, int key_fields, int width);

// Byte offset of record n (1-based) of a table that starts at `base`.
inline std::int64_t f_record_offset(std::int64_t base, int n, int width) {
  return base + 4 + static_cast<std::int64_t>(n - 1) * width;
}

}  // namespace mkdict
