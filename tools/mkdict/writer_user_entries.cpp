/*
 * Writes the user headword and user phrase tables, then the user translations and user Japanese
 * words. A family with no lines writes nothing. Headword ids must lie in [kUserEntryBase,
 * kUserPhraseBase), and phrase ids at or above kUserPhraseBase. Each phrase word must name a
 * listed phrase, and each phrase's words must be numbered 1, 2, 3… in source order. Every table's
 * index entries take their addresses from the sorted record order.
 */
#include <map>
#include <set>

#include "data/file_kinds.h"
#include "data/record_kinds.h"
#include "mkdict/lexicon_writers.h"
#include "mkdict/table_files.h"

namespace mkdict {

namespace {

bool s_write_user_headwords(const Source& source, OutputFolder& out) {
  using data::THeadwordRec;
  const auto& lines = source.lexicon.user_headwords;
  if (lines.empty()) return true;
  std::vector<Record> records;
  std::set<int> ids;
  for (const EntryLine& h : lines) {
    // The range is half-open: kUserPhraseBase itself is already a phrase id and fails here.
    if (h.values[0] < data::kUserEntryBase || h.values[0] >= data::kUserPhraseBase)
      return out.s_fail_at(
          h.line,
          QStringLiteral("I_MID %1 is not a user headword id (0x1000000 to 0x1FFFFFF)").arg(h.values[0]));
    if (!ids.insert(h.values[0]).second)
      return out.s_fail_at(h.line, QStringLiteral("I_MID %1 is given twice").arg(h.values[0]));
    records.push_back(f_line_record(h, f_headword_fields()));
  }
  s_sort_records(records, 1);
  std::vector<Record> by_id, by_text;
  for (std::size_t n = 0; n < records.size(); ++n) {
    // The address is the offset of the sorted record at 1-based position n + 1 in du1_0.
    const Field at{static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, THeadwordRec::width)), 4};
    by_id.push_back({records[n][0], at});
    // The text index holds the record's second field, then its id, then its address, and is
    // written with 1 key field.
    by_text.push_back({records[n][1], records[n][0], at});
  }
  return s_write_table_file(out, QStringLiteral("du1_0"), records, 1, THeadwordRec::width) &&
         s_write_table_file(out, QStringLiteral("du1_1"), by_id, 1, data::TIdAddrRec::width) &&
         s_write_table_file(out, QStringLiteral("du1_2"), by_text, 1, data::TGenNdxRec::width);
}

bool s_write_user_phrases(const Source& source, OutputFolder& out) {
  const auto& phrases = source.lexicon.user_phrases;
  if (phrases.empty()) return true;
  std::map<int, int> word_count;
  for (const EntryLine& p : phrases) {
    if (p.values[0] < data::kUserPhraseBase)
      return out.s_fail_at(
          p.line,
          QStringLiteral("I_MID_M %1 is not a user phrase id (0x2000000 and above)").arg(p.values[0]));
    // Every phrase starts with a word count of 0; emplace refuses an id already present, which
    // catches duplicates.
    if (!word_count.emplace(p.values[0], 0).second)
      return out.s_fail_at(p.line, QStringLiteral("I_MID_M %1 is given twice").arg(p.values[0]));
  }
  std::vector<Record> words;
  for (const EntryLine& w : source.lexicon.user_phrase_words) {
    auto phrase = word_count.find(w.values[0]);
    if (phrase == word_count.end())
      return out.s_fail_at(w.line, QStringLiteral("phrase %1 is not in [user phrases]").arg(w.values[0]));
    // The counter is raised before comparing, so a phrase's words must come as 1, 2, 3… For
    // example, N_SER 1, 2, 4 fails at 4, where 3 was due, and starting at 2 fails at once.
    if (w.values[1] != ++phrase->second)
      return out.s_fail_at(
          w.line, QStringLiteral("N_SER %1 of phrase %2 is out of order").arg(w.values[1]).arg(w.values[0]));
    words.push_back(f_line_record(w, f_phrase_word_fields()));
  }
  std::vector<Record> records;
  for (const EntryLine& p : phrases) {
    Record r = f_line_record(p, f_phrase_fields());
    // The number of words counted above is inserted as a 1-byte field at index 6.
    r.insert(r.begin() + 6, Field{word_count[p.values[0]], 1});  // n_tan, between i_dsc and i_yomi
    records.push_back(r);
  }
  s_sort_records(records, 1);
  // Words are sorted on two fields, phrase id and number, to match the 2 key fields they are
  // written with.
  s_sort_records(words, 2);
  // du1c_2 stays empty: user phrases are not entered by headword.
  std::vector<Record> phrase_ids, word_ids, by_headword, by_text;
  for (std::size_t n = 0; n < records.size(); ++n)
    phrase_ids.push_back(
        {records[n][0],
         {static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, data::TPhraseRec::width)), 4}});
  // Each word's index entry keeps the phrase id and number with the word's offset in du1c_0.
  for (std::size_t n = 0; n < words.size(); ++n) {
    const Field at{static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, data::TPhraseWordRec::width)),
                   4};
    word_ids.push_back({words[n][0], words[n][1], at});
    // Only words whose third field is above 9 are entered in the text index.
    if (words[n][2].value > 9) by_text.push_back({words[n][2], words[n][0], words[n][1], at});
  }
  // Every table is written even when empty, as du1c_2 always is; the && chain stops at the first
  // failure.
  return s_write_table_file(out, QStringLiteral("du1b_0"), records, 1, data::TPhraseRec::width) &&
         s_write_table_file(out, QStringLiteral("du1b_1"), phrase_ids, 1, data::TIdAddrRec::width) &&
         s_write_table_file(out, QStringLiteral("du1c_0"), words, 2, data::TPhraseWordRec::width) &&
         s_write_table_file(out, QStringLiteral("du1c_1"), word_ids, 2, data::TPhraseWordNdxRec::width) &&
         s_write_table_file(out, QStringLiteral("du1c_2"), by_headword, 1, data::TPhraseNdxRec::width) &&
         s_write_table_file(out, QStringLiteral("du1c_3"), by_text, 1, data::TPhraseNdxRec::width);
}

}  // namespace

bool s_write_user_entries(const Source& source, OutputFolder& out) {
  // The four steps run in this order and stop at the first one that fails.
  return s_write_user_headwords(source, out) && s_write_user_phrases(source, out) &&
         s_write_user_translations(source, out) && s_write_user_jp_words(source, out);
}

}  // namespace mkdict
