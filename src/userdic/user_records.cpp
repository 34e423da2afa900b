#include "userdic/user_records.h"

#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/sorted_table.h"

namespace userdic {

RecordBytes& RecordBytes::put(int value, int width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
    bytes_.append(static_cast<char>((static_cast<unsigned>(value) >> shift) & 0xFF));
  return *this;
}

void s_slot_user(data::MainState& m, data::Slot slot) {
  data::s_fp_chg(m, m.user_file_path[data::kSlotTwin[slot]]);
}

void s_slot_standard(data::MainState& m, data::Slot slot) { data::s_fp_chg(m, m.file_path[slot]); }

int f_next_id(platform::BinaryFile& id_index, int first_id) {
  if (!id_index.seek(0)) return 0;
  const int count = data::f_be_read(4, id_index);
  if (id_index.failed() || count < 0) return 0;
  if (count == 0) return first_id;
  if (!id_index.seek(4 + static_cast<std::int64_t>(count - 1) * 8)) return 0;
  const int last = data::f_be_read(4, id_index);
  return id_index.failed() ? 0 : last + 1;
}

int f_record_append(platform::BinaryFile& file, int by, const QByteArray& record) {
  if (!file.is_open() || !file.seek(0)) return -1;
  const int count = data::f_be_read(4, file);
  if (file.failed() || !file.seek(0)) return -1;
  data::s_be_write(count + by, 4, file);
  const std::int64_t address = file.size();
  if (file.failed() || address < 4 || !file.seek(address) || !file.write(record.constData(), record.size()) ||
      !file.flush())
    return -1;
  return static_cast<int>(address);
}

bool s_index_insert(data::MainState& m, platform::BinaryFile& index, int first, int second, int byte_field,
                    int address, int record_width) {
  const int place = data::f_ndx_range(m, index, 0, first, 4, record_width, 0, 1);
  if (place < 1) return false;
  return data::s_rec_ins2(index, first, second, byte_field, address, record_width, place) && index.flush();
}

}  // namespace userdic
