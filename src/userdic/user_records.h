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

// Every user file can be opened for writing, every table's count fits its file (a data file of
// fixed-width records ends with its last record), every address an index holds points at a whole
// record of its data file, the record names itself as the entries pointing at it do, every
// reference leads back through the records to the ids it names, and every description reference
// has its twin. Otherwise the first file that fails is reported ("File " + path + " cannot be
// opened." or "... is damaged: ...") and the result is false: an operation must not start then.
// Defined in user_files_sound.cpp.
bool f_user_files_sound(data::MainState& m);

// What a file's failure tells, in English and in Japanese.
struct UnreadableText {
  QString en;
  QString jp;
};
// "File <path> cannot be read: <the system's reason>."
UnreadableText f_unreadable_text(const QString& path, int error);
// "File <path> cannot be opened: <the system's reason>." (without a reason when `error` is 0).
UnreadableText f_unopenable_text(const QString& path, int error);
// "File <path> cannot be written: <the system's reason>." (without a reason when `error` is 0).
UnreadableText f_unwritable_text(const QString& path, int error);

// Switches `slot` to its user twin / back to its standard file.
void s_slot_user(data::MainState& m, data::Slot slot);
void s_slot_standard(data::MainState& m, data::Slot slot);

// The id a new entry of an id index gets: the last entry's id + 1, `first_id` for an empty index;
// 0 when the index cannot be read.
int f_next_id(platform::BinaryFile& id_index, int first_id);

// Appends `record` at the end of the file, then raises the 4-byte count at byte 0 by one.
// record_width is the file's fixed record width, 0 for the variable translation records. The
// record's address, or -1 when the file could not be read or written, or its count does not fit
// the file (reported to the change observer; nothing written).
int f_record_append(platform::BinaryFile& file, const QByteArray& record, int record_width);

// Appends the translation record (i_mid, r2j, i_mid_jp, i_dsc, category flag and byte, length,
// codes: at most 127 characters) to the file of slot d03_0, which the caller has switched to du03_0.
// Its address, or -1 as f_record_append.
int f_translation_append(data::MainState& m, int i_mid, int r2j, int i_mid_jp, int i_dsc, int category,
                         const QByteArray& codes);

// Inserts (first, [second], [byte_field], address) behind every entry whose first field is not
// greater, or for width 9 (first, byte_field) whose two keys are not greater (see s_rec_ins2
// for the widths). False when the table could not be read or written.
bool s_index_insert(data::MainState& m, platform::BinaryFile& index, int first, int second, int byte_field,
                    int address, int record_width);

}  // namespace userdic
