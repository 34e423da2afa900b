/*
 * Appends records to big-endian tables whose first four bytes count their records, and inserts
 * entries into their sorted indexes. RecordBytes builds a record field by field, f_record_append
 * puts it at the table's end and raises the count, and s_index_insert files its address in an
 * index.
 */
#include "userdic/user_records.h"

#include <algorithm>
#include <cstdint>

#include "data/be_io.h"
#include "data/file_kinds.h"
#include "data/file_slots.h"
#include "data/sorted_table.h"
#include "platform/core/file_hooks.h"

namespace userdic {

// Appends the low `width` bytes of `value`, most significant first: put(0x0102, 2) adds 01 02, and
// put(300, 1) keeps only 0x2C.
RecordBytes& RecordBytes::put(int value, int width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
    bytes_.append(static_cast<char>((static_cast<unsigned>(value) >> shift) & 0xFF));
  return *this;
}

void s_slot_user(data::MainState& m, data::Slot slot) {
  data::s_fp_chg(m, m.user_file_path[data::kSlotTwin[slot]]);
}

void s_slot_standard(data::MainState& m, data::Slot slot) { data::s_fp_chg(m, m.file_path[slot]); }

// Returns the last entry's id plus one: with a count of 3 the last 8-byte entry starts at 4 + 2 *
// 8 = 20. An empty index gives `first_id`, and a failed seek or read gives 0.
int f_next_id(platform::BinaryFile& id_index, int first_id) {
  if (!id_index.seek(0)) return 0;
  const int count = data::f_be_read(4, id_index);
  if (id_index.failed() || count < 0) return 0;
  if (count == 0) return first_id;
  if (!id_index.seek(4 + static_cast<std::int64_t>(count - 1) * 8)) return 0;
  const int last = data::f_be_read(4, id_index);
  return id_index.failed() ? 0 : last + 1;
}

// Returns the record's address, the table's old size, or -1 on failure; a width of 0 means
// variable-width records.
int f_record_append(platform::BinaryFile& file, const QByteArray& record, int record_width) {
  if (!file.is_open() || !file.seek(0)) return -1;
  const int count = data::f_be_read(4, file);
  const std::int64_t address = file.size();
  // A translation record (variable width) has at least 14 bytes.
  const std::int64_t least = 4 + static_cast<std::int64_t>(count) * (record_width > 0 ? record_width : 14);
  if (file.failed() || count < 0 || address < least || address > INT32_MAX - record.size()) {
    file.clear_failure();
    platform::s_report_change_failed(file.path());
    return -1;
  }
  // The record first, then the count: an interrupted append leaves the table as it was.
  if (!file.seek(address) || !file.write(record.constData(), record.size()) || !file.flush() || !file.seek(0))
    return -1;
  data::s_be_write(count + 1, 4, file);
  if (file.failed() || !file.flush()) return -1;
  return static_cast<int>(address);
}

int f_translation_append(data::MainState& m, int i_mid, int r2j, int i_mid_jp, int i_dsc, int category,
                         const QByteArray& codes) {
  // Codes take two bytes per character, capped at 127 so the count fits one byte: 300 bytes give
  // 127 characters, 254 bytes written.
  const int characters = std::min<int>(static_cast<int>(codes.size()) / 2, 127);
  RecordBytes r;
  r.put(i_mid, 4).put(r2j, 1).put(i_mid_jp, 4).put(i_dsc, 4);
  // A nonzero category adds a flag byte 1 before it; zero writes just a 0.
  if (category != 0)
    r.put(1, 1).put(category, 1);
  else
    r.put(0, 1);
  r.put(characters, 1);
  return f_record_append(m.slot[data::d03_0], r.bytes() + codes.left(characters * 2), 0);
}

// Returns false when no place is found or the insertion or flush fails.
bool s_index_insert(data::MainState& m, platform::BinaryFile& index, int first, int second, int byte_field,
                    int address, int record_width) {
  // (first, number) indexes are ordered by both keys; the others by their first field, a new
  // entry behind the equal ones.
  const int place = record_width == 9 ? data::f_ndx_place(index, {{first, 4}, {byte_field, 1}}, record_width)
                                      : data::f_ndx_range(m, index, 0, first, 4, record_width, 0, 1);
  if (place < 1) return false;
  return data::s_rec_ins2(index, first, second, byte_field, address, record_width, place) && index.flush();
}

}  // namespace userdic
