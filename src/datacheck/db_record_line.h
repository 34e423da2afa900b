// One record of a data check dump, read from the files and printed field by field.
#pragma once

#include <QString>

#include "data/main_state.h"
#include "datacheck/db_dump_table.h"
#include "platform/core/binary_file.h"

namespace datacheck {

struct DumpFiles {
  const data::MainState& st;
  platform::BinaryFile& record;  // positioned at the record
  platform::BinaryFile* text;    // the row's text heap, or nullptr
};

// Reads the next record whole and appends its fields to `line`. False when the dump must end
// at this record: a description of d04_0 with a language byte other than 0 or 1, or a read past
// the end of a file (the record's line is then incomplete and is not shown).
bool f_record_line(const DbRow& row, DumpFiles& files, QString& line);

}  // namespace datacheck
