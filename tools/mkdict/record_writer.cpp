/*
 * Builds and writes big-endian record tables. Widths are summed per record, records are
 * stable-sorted by their leading key fields, and a table is a 4-byte count followed by the
 * records.
 */
#include "mkdict/record_writer.h"

#include <algorithm>

#include "data/be_io.h"

namespace mkdict {

int f_record_width(const Record& record) {
  int width = 0;
  for (const Field& field : record) width += field.width;
  return width;
}

void s_sort_records(std::vector<Record>& records, int key_fields) {
  if (key_fields <= 0) return;
  const auto key_less = [key_fields](const Record& a, const Record& b) {
    const auto n = static_cast<std::size_t>(key_fields);
    // Compares at most key_fields fields and stops at the end of the shorter record. With
    // key_fields 3, the records (2,5) and (2,5,1) tie and keep their order.
    for (std::size_t i = 0; i < n && i < a.size() && i < b.size(); ++i)
      if (a[i].value != b[i].value) return a[i].value < b[i].value;
    return false;
  };
  std::stable_sort(records.begin(), records.end(), key_less);
}

void s_write_record(const Record& record, platform::BinaryFile& file) {
  for (const Field& field : record) data::s_be_write(field.value, field.width, file);
}

bool s_write_sorted_table(platform::BinaryFile& file, std::vector<Record> records, int key_fields,
                          int width) {
  // Every width is checked before anything is sorted or written, so a bad record leaves the file
  // untouched.
  for (const Record& record : records)
    if (f_record_width(record) != width) return false;
  s_sort_records(records, key_fields);
  data::s_be_write(static_cast<int>(records.size()), 4, file);
  for (const Record& record : records) s_write_record(record, file);
  return true;
}

}  // namespace mkdict
