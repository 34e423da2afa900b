/*
 * Writes the form table d2_0, sorted by its first two fields, and d2_2, an index keyed by the
 * third field that points back at each form record's address.
 */
#include "data/record_kinds.h"
#include "mkdict/lexicon_writers.h"
#include "mkdict/table_files.h"

namespace mkdict {

bool s_write_forms(const Source& source, OutputFolder& out) {
  using data::TFormRec;
  std::vector<Record> records;
  for (const EntryLine& form : source.lexicon.forms) records.push_back(f_line_record(form, f_form_fields()));
  s_sort_records(records, 2);
  std::vector<Record> by_text;
  for (std::size_t n = 0; n < records.size(); ++n) {
    const int address = static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, TFormRec::width));
    // Puts the third field first, then the first two, then the address of record n + 1 in d2_0.
    by_text.push_back({records[n][2], records[n][0], records[n][1], {address, 4}});
  }
  return s_write_table_file(out, QStringLiteral("d2_0"), records, 2, TFormRec::width) &&
         s_write_table_file(out, QStringLiteral("d2_2"), by_text, 1, data::TFormNdxRec::width);
}

}  // namespace mkdict
