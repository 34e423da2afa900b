/*
 * Writes d53_0: the prefix records in source order, then a directory of 17 big-endian offsets
 * broken by two unread words. Directory members fixed by the Japanese-ending layout take their
 * offsets from f_d7_jp_members rather than from the source. A source that sets one of those
 * members itself is refused.
 */
#include <algorithm>

#include "data/be_io.h"
#include "data/record_kinds.h"
#include "mkdict/lexicon_writers.h"
#include "mkdict/record_writer.h"
#include "mkdict/writers.h"

namespace mkdict {

namespace {

void s_write_offsets(const SectionDirSource& dir, int first, int count, platform::BinaryFile& file) {
  // Members are 0-based here, so first 0 is member 1; each one is written as a 4-byte big-endian
  // word.
  for (int m = first; m < first + count; ++m)
    data::s_be_write(dir.member[static_cast<std::size_t>(m)], 4, file);
}

// The directory: members 1-6, an unread word, members 7-11, an unread word, members 12-17.
void s_write_section_dir(const SectionDirSource& dir, platform::BinaryFile& file) {
  using data::TSectionDir;
  s_write_offsets(dir, 0, TSectionDir::first_run, file);
  data::s_be_write(dir.unread1, TSectionDir::gap, file);
  s_write_offsets(dir, TSectionDir::first_run, TSectionDir::second_run, file);
  data::s_be_write(dir.unread2, TSectionDir::gap, file);
  s_write_offsets(dir, TSectionDir::first_run + TSectionDir::second_run, TSectionDir::third_run, file);
}

}  // namespace

bool s_write_d53(const Source& source, OutputFolder& out) {
  std::vector<Record> records;
  for (const PrefixRecord& p : source.d53_prefixes)
    records.push_back({{p.s_pre, 2}, {p.i_tan, 4}, {p.i_mid, 4}});
  platform::BinaryFile file;
  if (!out.s_create(QStringLiteral("d53_0"), file)) return false;
  // No search runs over these records: they stay in source order.
  if (!s_write_sorted_table(file, records, 0, data::TPrefixRec::width))
    return out.s_fail(
        QStringLiteral("d53_0: a prefix record is not %1 bytes wide").arg(data::TPrefixRec::width));
  // Works on a copy, so the overrides below leave the source untouched.
  SectionDirSource dir = source.d53_directory;
  // The Japanese ending tables lie where the d7 writer puts them.
  if (const auto jp = f_d7_jp_members(source)) {
    for (std::size_t k = 0; k < jp->size(); ++k) {
      const int member = static_cast<int>(k) + 1;
      // Only members listed in kD7JpMembers are replaced; every other member keeps the source
      // value.
      if (std::find(kD7JpMembers.begin(), kD7JpMembers.end(), member) == kD7JpMembers.end()) continue;
      // given holds 1-based member numbers as strings, hence k + 1: for example, k 4 checks "5".
      if (dir.given.count(QString::number(k + 1)) != 0)
        return out.s_fail(
            QStringLiteral("[d53 directory]: member %1 is laid out by [jp endings]").arg(k + 1));
      dir.member[k] = (*jp)[k];
    }
  }
  // The directory lies right behind the records, where s_set_members later finds it at 4 + count ×
  // record width.
  s_write_section_dir(dir, file);
  return out.s_finish(file);
}

}  // namespace mkdict
