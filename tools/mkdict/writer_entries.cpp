/*
 * Writes the headword tables (d1_0 and its d1_2 index) and the phrase tables (d1b_0, d1c_0 and the
 * indexes d1c_2 and d1c_3) from entry lines. Ids are checked first: their range, duplicates,
 * clashes between phrase and headword ids, and word numbering. Index records hold the address of
 * their main record, worked out from its position after sorting. The lines must therefore be
 * sorted here exactly as the table writer sorts them.
 */
#include <algorithm>
#include <map>
#include <set>

#include "data/file_kinds.h"
#include "data/record_kinds.h"
#include "mkdict/entry_source.h"
#include "mkdict/entry_writers.h"
#include "mkdict/record_writer.h"

namespace mkdict {
namespace {

constexpr int kLastPunctuation = 9;  // word ids 1 to 9 stand for punctuation
constexpr int kMaxPhraseWords = 50;

// Pairs the line's values with the field widths in order; the line must have at least as many
// values as there are fields.
Record f_record(const EntryLine& entry, const std::vector<EntryField>& fields) {
  Record record;
  for (std::size_t i = 0; i < fields.size(); ++i) record.push_back({entry.values[i], fields[i].width});
  return record;
}

// The lines sorted as their table is (stable), so that record n of the table is line n.
std::vector<EntryLine> f_sorted(std::vector<EntryLine> lines, int key_fields) {
  // Compares only the first key_fields values and keeps ties in source order. This must match the
  // table's own sort, or the index addresses point at the wrong records.
  std::stable_sort(lines.begin(), lines.end(), [key_fields](const EntryLine& a, const EntryLine& b) {
    for (int i = 0; i < key_fields; ++i)
      if (a.values[static_cast<std::size_t>(i)] != b.values[static_cast<std::size_t>(i)])
        return a.values[static_cast<std::size_t>(i)] < b.values[static_cast<std::size_t>(i)];
    return false;
  });
  return lines;
}

bool s_write_table(OutputFolder& out, const char* name, std::vector<Record> records, int key_fields,
                   int width) {
  platform::BinaryFile file;
  if (!out.s_create(QString::fromLatin1(name), file)) return false;
  if (!s_write_sorted_table(file, std::move(records), key_fields, width))
    return out.s_fail(
        QStringLiteral("%1: a record is not %2 bytes wide").arg(QString::fromLatin1(name)).arg(width));
  return out.s_finish(file);
}

}  // namespace

bool s_write_headwords(const Source& source, OutputFolder& out) {
  const std::vector<EntryLine> lines = f_sorted(source.entries.headwords, 1);
  std::set<int> ids;
  for (const EntryLine& e : source.entries.headwords) {
    const int id = e.values[0];
    // kUserEntryBase bounds the standard range from above; 0 and negative ids are refused.
    if (id < 1 || id >= data::kUserEntryBase)
      return out.s_fail_at(e.line, QStringLiteral("I_MID %1 is not a standard id (1 to 0xFFFFFF)").arg(id));
    if (!ids.insert(id).second)
      return out.s_fail_at(e.line, QStringLiteral("I_MID %1 is given twice").arg(id));
  }
  std::vector<Record> records, gen_index;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    records.push_back(f_record(lines[n], f_headword_fields()));
    // Position n in the sorted lines is passed to f_record_offset as record n + 1.
    const int address =
        static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, data::THeadwordRec::width));
    // Each entry holds values[1], the I_MID and the record's address, and the table is sorted by
    // that first field when written.
    gen_index.push_back({{lines[n].values[1], 4}, {lines[n].values[0], 4}, {address, 4}});
  }
  return s_write_table(out, "d1_0", records, 1, data::THeadwordRec::width) &&
         s_write_table(out, "d1_2", gen_index, 1, data::TGenNdxRec::width);
}

bool s_write_phrases(const Source& source, OutputFolder& out) {
  std::set<int> headword_ids;
  for (const EntryLine& e : source.entries.headwords) headword_ids.insert(e.values[0]);
  std::map<int, int> word_count;  // i_mid_m -> number of words
  for (const EntryLine& p : source.entries.phrases) {
    if (p.values[0] < 1 || p.values[0] >= data::kUserEntryBase)
      return out.s_fail_at(
          p.line, QStringLiteral("I_MID_M %1 is not a standard id (1 to 0xFFFFFF)").arg(p.values[0]));
    // The reader takes an id d1_0 lacks for a phrase, so a shared id would hide the phrase.
    if (headword_ids.count(p.values[0]) != 0)
      return out.s_fail_at(p.line, QStringLiteral("I_MID_M %1 is also a headword's I_MID").arg(p.values[0]));
    // The map both detects a repeated I_MID_M and counts the words of each phrase.
    if (!word_count.emplace(p.values[0], 0).second)
      return out.s_fail_at(p.line, QStringLiteral("I_MID_M %1 is given twice").arg(p.values[0]));
  }
  // Sorting by phrase id, then N_SER, lets one pass check the numbering.
  const std::vector<EntryLine> words = f_sorted(source.entries.phrase_words, 2);
  for (const EntryLine& w : words) {
    auto phrase = word_count.find(w.values[0]);
    if (phrase == word_count.end())
      return out.s_fail_at(w.line, QStringLiteral("phrase %1 is not in [phrases]").arg(w.values[0]));
    // The readers walk n_ser = 1 .. n_tan, and hold at most 50 words.
    if (w.values[1] != phrase->second + 1 || w.values[1] > kMaxPhraseWords)
      return out.s_fail_at(w.line,
                           QStringLiteral("N_SER %1 of phrase %2 is not %3 (words are numbered 1 to at "
                                          "most 50, each once)")
                               .arg(w.values[1])
                               .arg(w.values[0])
                               .arg(phrase->second + 1));
    ++phrase->second;
  }

  std::vector<Record> phrases;
  for (const EntryLine& p : source.entries.phrases) {
    Record r = f_record(p, f_phrase_fields());
    // n_tan stands between i_dsc and i_yomi.
    r.insert(r.begin() + 6, Field{word_count[p.values[0]], 1});
    phrases.push_back(r);
  }
  std::vector<Record> records, by_headword, by_text;
  for (std::size_t n = 0; n < words.size(); ++n) {
    const EntryLine& w = words[n];
    records.push_back(f_record(w, f_phrase_word_fields()));
    const int address =
        static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, data::TPhraseWordRec::width));
    const Field phrase{w.values[0], 4}, place{w.values[1], 1}, at{address, 4};
    // A word with values[3] of 0 gets no by-headword entry, and a word with values[2] of 9 or less
    // gets no by-text entry.
    if (w.values[3] != 0) by_headword.push_back({{w.values[3], 4}, phrase, place, at});
    if (w.values[2] > kLastPunctuation) by_text.push_back({{w.values[2], 4}, phrase, place, at});
  }
  // Phrases are keyed by id and words by (phrase, N_SER); both indexes are keyed by their first
  // field.
  return s_write_table(out, "d1b_0", phrases, 1, data::TPhraseRec::width) &&
         s_write_table(out, "d1c_0", records, 2, data::TPhraseWordRec::width) &&
         s_write_table(out, "d1c_2", by_headword, 1, data::TPhraseNdxRec::width) &&
         s_write_table(out, "d1c_3", by_text, 1, data::TPhraseNdxRec::width);
}

}  // namespace mkdict
