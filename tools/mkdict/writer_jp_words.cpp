/*
 * Builds the Japanese word tables, standard or user, from the lexicon's entry lines. Each line is
 * checked for its id's range and for duplicates, then turned into a fixed-width record. The
 * records are sorted by id and written to the _0 file. Three index tables then pair a key with the
 * record's offset in _0: the id index (user family only), the written text and the reading.
 */
#include <set>

#include "data/file_kinds.h"
#include "data/record_kinds.h"
#include "mkdict/lexicon_writers.h"
#include "mkdict/table_files.h"

namespace mkdict {

namespace {

// The word records sorted by id, their id index (user files only) and the two text indexes.
bool s_write_family(OutputFolder& out, const std::vector<EntryLine>& words, bool user) {
  using data::TJpWordRec;
  const QString prefix = user ? QStringLiteral("du61_") : QStringLiteral("d61_");
  std::vector<Record> records;
  std::set<int> ids;
  for (const EntryLine& w : words) {
    // An id at or above kUserEntryBase belongs to the user family; the check below needs both
    // sides to agree, so a standard id of 0 or kUserEntryBase is refused.
    const bool user_id = w.values[0] >= data::kUserEntryBase;
    if (w.values[0] < 1 || user_id != user)
      return out.s_fail_at(w.line, QStringLiteral("I_MID_JP %1 is not a %2 id")
                                       .arg(w.values[0])
                                       .arg(user ? QStringLiteral("user") : QStringLiteral("standard")));
    // std::set::insert reports false for an id already seen, so a second line with the same id
    // fails at that line.
    if (!ids.insert(w.values[0]).second)
      return out.s_fail_at(w.line, QStringLiteral("I_MID_JP %1 is given twice").arg(w.values[0]));
    records.push_back(f_line_record(w, f_jp_word_fields()));
  }
  // Sorting before the index loop matters, because each index entry takes its address from the
  // record's position n in this sorted order.
  s_sort_records(records, 1);
  std::vector<Record> by_id, by_written, by_reading;
  for (std::size_t n = 0; n < records.size(); ++n) {
    // Record n is addressed by its 1-based position n + 1 in the _0 table of TJpWordRec::width
    // records. The address is stored as a 4-byte field.
    const Field at{static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, TJpWordRec::width)), 4};
    by_id.push_back({records[n][0], at});
    by_written.push_back({records[n][1], at});
    by_reading.push_back({records[n][2], at});
  }
  if (!s_write_table_file(out, prefix + QStringLiteral("0"), records, 1, TJpWordRec::width)) return false;
  // The id index is written only for the user family.
  if (user && !s_write_table_file(out, prefix + QStringLiteral("1"), by_id, 1, data::TIdAddrRec::width))
    return false;
  return s_write_table_file(out, prefix + QStringLiteral("2"), by_written, 1, data::TIdAddrRec::width) &&
         s_write_table_file(out, prefix + QStringLiteral("3"), by_reading, 1, data::TIdAddrRec::width);
}

}  // namespace

bool s_write_jp_words(const Source& source, OutputFolder& out) {
  // The standard family is always written, even when it has no lines.
  return s_write_family(out, source.lexicon.jp_words, false);
}

bool s_write_user_jp_words(const Source& source, OutputFolder& out) {
  // With no user words nothing is written and the step still counts as done.
  if (source.lexicon.user_jp_words.empty()) return true;
  return s_write_family(out, source.lexicon.user_jp_words, true);
}

}  // namespace mkdict
