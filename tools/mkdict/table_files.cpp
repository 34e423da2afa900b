/*
 * Writes sorted table files through an OutputFolder and builds records from entry lines.
 * s_write_table_file creates the file, writes it with s_write_sorted_table and ends with s_finish,
 * or reports through s_fail when a record is not `width` bytes.
 */
#include "mkdict/table_files.h"

namespace mkdict {

bool s_write_table_file(OutputFolder& out, const QString& name, std::vector<Record> records, int key_fields,
                        int width) {
  platform::BinaryFile file;
  if (!out.s_create(name, file)) return false;
  if (!s_write_sorted_table(file, std::move(records), key_fields, width))
    return out.s_fail(QStringLiteral("%1: a record is not %2 bytes wide").arg(name).arg(width));
  return out.s_finish(file);
}

Record f_line_record(const EntryLine& line, const std::vector<EntryField>& fields) {
  Record record;
  // Pairs value i with width i, so `line` needs at least fields.size() values, as
  // f_read_entry_line provides.
  for (std::size_t i = 0; i < fields.size(); ++i) record.push_back({line.values[i], fields[i].width});
  return record;
}

}  // namespace mkdict
