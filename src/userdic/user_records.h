// Appending to the user files: the counted data files grow at their end, and their indexes take
// each new entry at its sorted place. Shared by the registration and the entry creation.
#pragma once

#include <QByteArray>

#include "data/main_state.h"

namespace userdic {

// A record under construction: big-endian fields appended in order.
class RecordBytes {
 public:
  RecordBytes& put(int value, int width);
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Switches `slot` to its user twin / back to its standard file.
void s_slot_user(data::MainState& m, data::Slot slot);
void s_slot_standard(data::MainState& m, data::Slot slot);

// The id a new entry of an id index gets: the last entry's id + 1, `first_id` for an empty index;
// 0 when the index cannot be read.
int f_next_id(platform::BinaryFile& id_index, int first_id);

// Raises the 4-byte count at byte 0 by `by` and appends `record` at the end of the file. The
// record's address, or -1 when the file could not be read or written.
int f_record_append(platform::BinaryFile& file, int by, const QByteArray& record);

// Inserts (first, [second], [byte_field], address) behind every entry whose first field is not
// greater (see s_rec_ins2 for the widths). False when the table could not be read or written.
bool s_index_insert(data::MainState& m, platform::BinaryFile& index, int first, int second, int byte_field,
                    int address, int record_width);

}  // namespace userdic
