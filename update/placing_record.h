// The record of a placing of the program and its module together, kept in the installation folder
// from before the first rename until both are in place. A run killed between the two renames, or
// one that could not put the old program back, leaves the program of one release beside the module
// of another; the record tells that, whatever the update folder holds by then, so that no later run
// removes the old program's last copy or completes the update without the module.
//
// The file, "nelvo.update-placing", is text of three lines:
//   nelvo-update-placing 1
//   nelvo <old> <new>
//   libnelvo_pageview.so <old> <new>
// where <new> is the SHA-256 of the file being placed and <old> that of the file it replaces (of
// the pair as it last was whole), as 64 lower-case hexadecimal digits, or "-" for no file.
#pragma once

#include <QByteArray>
#include <optional>

// The record's name in the installation folder.
inline const QByteArray c_placing_record = "nelvo.update-placing";

struct TPlacingRecord {
  QByteArray program_old;
  QByteArray program_new;
  QByteArray module_old;
  QByteArray module_new;
};

// The record's bytes.
QByteArray f_placing_record_text(const TPlacingRecord& record);

// The record these bytes hold, or nothing when they are not one as f_placing_record_text writes it.
std::optional<TPlacingRecord> f_placing_record_parse(const QByteArray& bytes);

struct TPlacingRecordRead {
  enum class State {
    Absent,      // no record: no placing of the pair is under way
    Read,        // `record` holds it
    Damaged,     // something is under the record's name that is not a record
    Unreadable,  // a regular file whose open or read failed: `error`, the system's error
  } state = State::Absent;
  TPlacingRecord record;
  int error = 0;
};

// The record of the installation folder `install_dir`, read without blocking.
TPlacingRecordRead f_placing_record_read(const QByteArray& install_dir);
