/*
 * Reads the analysis data from the dictionary files held in m.slot. Index lookups go through
 * f_ndx_get and f_ndx_range, which leave found addresses in m.range_address. Direct reads of the
 * d7_0 heap and the d7_2 records are made at offsets relative to members of m.sub_table.
 * HeadwordTwins switches the headword files to the user's pair for its lifetime and back when
 * destroyed. The direct readers clear the file's failure flag first and report a short read as
 * false.
 */
#include "lookup/analysis_files.h"

#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"

using namespace data;

namespace analysis {

namespace {

constexpr int kTypeHeads = 1;     // d7_0
constexpr int kShortKeys = 7;     // d7_1
constexpr int kAddressField = 8;  // selection code: the 4 bytes at offset 8 of the record

// Members are numbered from 1: member 1 is sub_table[0].
int member(const MainState& m, int k) { return m.sub_table[static_cast<std::size_t>(k - 1)]; }

// Reads `count` code bytes of `width`; false when the file is short.
bool read_codes(BinaryFile& file, int count, int width, QByteArray& codes) {
  codes.resize(count * width);
  // A zero count skips the read, so an empty text never counts as a short file.
  return count == 0 || file.read(codes.data(), static_cast<std::size_t>(codes.size()));
}

}  // namespace

// Only a user instance switches paths, and its destructor restores the main d1_0 and d1_2 files.
HeadwordTwins::HeadwordTwins(MainState& m, bool user) : m_(m), user_(user) {
  if (!user_) return;
  s_fp_chg(m_, m_.user_file_path[du1_0]);
  s_fp_chg(m_, m_.user_file_path[du1_2]);
}

HeadwordTwins::~HeadwordTwins() {
  if (!user_) return;
  s_fp_chg(m_, m_.file_path[d1_0]);
  s_fp_chg(m_, m_.file_path[d1_2]);
}

// Ids from user_entry_base upward belong to the user dictionary, but only while user_dic_switch is
// nonzero.
bool f_is_user(const MainState& m, int id) { return m.user_dic_switch != 0 && id >= m.user_entry_base; }

std::vector<int> f_headword_addresses(MainState& m, int word_id) {
  f_ndx_range(m, m.slot[d1_2], 0, word_id, 4, TGenNdxRec::width, kAddressField, 0);
  // The vector is returned by value, so it stays valid after the next range lookup refills
  // m.range_address.
  return m.range_address;
}

// The type comes from d4c_0 and the head offset from d7_1 within member 7. A one-byte form count
// and a two-byte dictionary form are then read at member 1 plus head in d7_0. A missing type,
// member or head returns false with the outputs partly set.
bool f_type_head(MainState& m, int pattern, int& type, int& form_count, int& dictionary_form) {
  type = f_ndx_get(pattern, 0, m.slot[d4c_0], 2, 0, 2, TPatternTypeRec::width, 0);
  if (type < 0 || member(m, kShortKeys) <= 0 || member(m, kTypeHeads) <= 0) return false;
  const int head = f_ndx_get(type, 0, m.slot[d7_1], 2, 0, 4, TShortKeyRec::width, member(m, kShortKeys));
  if (head < 0) return false;
  BinaryFile& heap = m.slot[d7_0];
  heap.clear_failure();
  if (!heap.seek(static_cast<std::int64_t>(member(m, kTypeHeads)) + head)) return false;
  form_count = f_be_read(1, heap);
  dictionary_form = f_be_read(2, heap);
  return !heap.failed();
}

int f_pattern_ending(MainState& m, int pattern, int form) {
  return f_ndx_get(pattern, form, m.slot[d5a_0], 2, 2, 4, TEndingRec::width, 0);
}

std::vector<int> f_ending_records(MainState& m, int ending_id) {
  f_ndx_range(m, m.slot[d5a_2], 0, ending_id, 4, TEndingNdxRec::width, kAddressField, 0);
  return m.range_address;
}

QString f_rebuilt(const QString& stem, const QString& ending, bool reflexive) {
  QString word = stem + ending;
  // A word ending in "ти" takes "сь", any other "ся": "нес" + "ти" gives "нестись".
  if (reflexive) word += word.endsWith(QStringLiteral("ти")) ? QStringLiteral("сь") : QStringLiteral("ся");
  return word;
}

bool f_has_reflexive(const QString& word) {
  return word.endsWith(QStringLiteral("ся")) || word.endsWith(QStringLiteral("сь"));
}

bool f_compound_read(MainState& m, int base_member, int address, CompoundRecord& record) {
  BinaryFile& file = m.slot[d7_2];
  file.clear_failure();
  if (member(m, base_member) <= 0) return false;
  // The address is widened as unsigned 32 bits, so a negative int becomes a large offset past the
  // member rather than a step back before it.
  if (!file.seek(static_cast<std::int64_t>(member(m, base_member)) + static_cast<std::uint32_t>(address)))
    return false;
  // The record says how long its texts are; nothing is read into a buffer of fixed size.
  QByteArray codes;
  const int length = f_be_read(1, file);
  if (file.failed() || !read_codes(file, length, 1, codes)) return false;
  // Kind 11 is the same value the data check decodes as Russian-side text.
  record.tanj = f_text_decode(m, length, codes, 11);
  record.accent = f_be_read(1, file);
  record.sc_hin = f_be_read(1, file);
  const int note_length = f_be_read(1, file);
  if (file.failed() || !read_codes(file, note_length, 2, codes)) return false;
  record.jp_tr = f_text_decode(m, note_length, codes, kKindJpText);
  return true;
}

// Reads from d7_0's current position without seeking: one part-of-speech byte, then a note whose
// one-byte length counts two-byte characters.
bool f_gloss_tail(MainState& m, int& hin, QString& note) {
  BinaryFile& heap = m.slot[d7_0];
  heap.clear_failure();
  hin = f_be_read(1, heap);
  const int length = f_be_read(1, heap);
  QByteArray codes;
  if (heap.failed() || !read_codes(heap, length, 2, codes)) return false;
  note = f_text_decode(m, length, codes, kKindJpText);
  return true;
}

}  // namespace analysis
