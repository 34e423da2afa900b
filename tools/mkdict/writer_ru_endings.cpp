/*
 * Writes the pattern types to d4c_0 and the endings to d5a_0, sorted on their first two fields. An
 * index in d5a_2 is keyed by each ending's third field. An ending is refused when its first two
 * values repeat an earlier line's.
 */
#include <set>
#include <utility>

#include "data/record_kinds.h"
#include "mkdict/analysis_writers.h"
#include "mkdict/table_files.h"

namespace mkdict {

bool s_write_ru_endings(const Source& source, OutputFolder& out) {
  const AnalysisSource& a = source.analysis;
  std::vector<Record> types;
  // Each pattern type becomes two 2-byte fields and is not checked for duplicates.
  for (const EntryLine& t : a.pattern_types) types.push_back({{t.values[0], 2}, {t.values[1], 2}});
  std::vector<Record> endings;
  std::set<std::pair<int, int>> pairs;
  for (const EntryLine& e : a.endings) {
    // The pair (values[0], values[1]) identifies an ending, so e.g. (3, 7) given twice fails at
    // the second line.
    if (!pairs.insert({e.values[0], e.values[1]}).second)
      return out.s_fail_at(
          e.line, QStringLiteral("S_PT_H %1 S_HEN %2 is given twice").arg(e.values[0]).arg(e.values[1]));
    endings.push_back({{e.values[0], 2}, {e.values[1], 2}, {e.values[2], 4}, {e.values[3], 2}});
  }
  s_sort_records(endings, 2);
  std::vector<Record> by_ending;
  for (std::size_t n = 0; n < endings.size(); ++n) {
    // This is the offset of the sorted ending at 1-based position n + 1 in d5a_0.
    const int address =
        static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, data::TEndingRec::width));
    // The 4-byte third field leads, so d5a_2 is keyed by it, and it carries the pair and the
    // address back to the record.
    by_ending.push_back({endings[n][2], endings[n][0], endings[n][1], {address, 4}});
  }
  return s_write_table_file(out, QStringLiteral("d4c_0"), types, 1, data::TPatternTypeRec::width) &&
         s_write_table_file(out, QStringLiteral("d5a_0"), endings, 2, data::TEndingRec::width) &&
         s_write_table_file(out, QStringLiteral("d5a_2"), by_ending, 1, data::TEndingNdxRec::width);
}

}  // namespace mkdict
