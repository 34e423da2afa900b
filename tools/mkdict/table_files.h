// Writing one whole sorted table file, and records made of a source line's fields.
#pragma once

#include <QString>
#include <vector>

#include "mkdict/entry_source.h"
#include "mkdict/output_folder.h"
#include "mkdict/record_writer.h"

namespace mkdict {

// Creates the file of `name` and writes the records as a sorted table (s_write_sorted_table).
bool s_write_table_file(OutputFolder& out, const QString& name, std::vector<Record> records, int key_fields,
                        int width);

// The record of a line's values with the widths of the field list.
Record f_line_record(const EntryLine& line, const std::vector<EntryField>& fields);

// The user twin of translations (du03_0, du03_1, du03_2); nothing when the source gives none.
bool s_write_user_translations(const Source& source, OutputFolder& out);
// The user twin of the Japanese words (du61_0 to du61_3); nothing when the source gives none.
bool s_write_user_jp_words(const Source& source, OutputFolder& out);

}  // namespace mkdict
