/*
 * Builds the d7 analysis tables in memory: type heads, prefix glosses, compound and suffix
 * affixes, and headword keys. It appends them behind what d7_0, d7_1 and d7_2 already hold, then
 * patches their file offsets into the d53_0 directory, so the d7 files and d53_0 must already
 * exist. Every table is a 4-byte count followed by big-endian fields. Tables in key order are
 * stably sorted with the key search's own comparison.
 */
#include <algorithm>
#include <map>
#include <set>

#include "data/be_io.h"
#include "data/key_search.h"
#include "data/record_kinds.h"
#include "data/text_code.h"
#include "mkdict/analysis_writers.h"
#include "mkdict/lexicon_writers.h"
#include "mkdict/record_writer.h"

namespace mkdict {

namespace {

// Appends the value big-endian in width bytes, keeping only the low bytes: 0x1234 gives 0x34 at
// width 1 and 0x12 0x34 at width 2.
void s_put(QByteArray& bytes, int value, int width) {
  for (int i = width - 1; i >= 0; --i)
    bytes.append(static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF));
}

QByteArray f_ru_codes(const QString& text) {
  QByteArray codes;
  data::f_text_encode(text, data::kKindRu, codes);  // checked when the line was read
  return codes;
}

QByteArray f_note_codes(const QString& note) {
  QByteArray codes;
  data::f_text_encode(note, data::kKindJpText, codes);
  return codes;
}

// An empty list gives four zero bytes, a count of 0 with no records behind it.
QByteArray f_table(const std::vector<Record>& records) {
  QByteArray bytes;
  s_put(bytes, static_cast<int>(records.size()), 4);
  for (const Record& r : records)
    for (const Field& f : r) s_put(bytes, f.value, f.width);
  return bytes;
}

// Orders entries (each with its key codes) as the key search compares them.
template <typename Entry>
void s_key_order(std::vector<Entry>& entries) {
  // Stable, so entries with equal keys keep their input order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return data::f_key_cmp(a.codes.constData(), static_cast<int>(a.codes.size()), b.codes.constData(),
                           static_cast<int>(b.codes.size()), 1) < 0;
  });
}

// A record carried together with the key codes it is ordered by; the codes themselves are not
// written to the table.
struct KeyedRecord {
  Record record;
  QByteArray codes;
};

// Key texts, key entries and records of compounds or suffixes. The record area starts with its
// record count, so no record lies at address 0, which the key search reads as "none".
struct AffixTables {
  QByteArray keys;
  QByteArray index;
  QByteArray records;
};

// Each line adds its key text (a length byte, then the codes) to keys, and its record (tanj,
// accent, sc_hin, note) to records. Each form adds one index entry, so a line with three forms
// gets three entries that share one key and one record address, and a line with no forms gets
// none.
AffixTables f_affix_tables(const std::vector<AffixLine>& lines) {
  AffixTables t;
  s_put(t.records, static_cast<int>(lines.size()), 4);
  std::vector<KeyedRecord> entries;
  for (const AffixLine& a : lines) {
    const QByteArray key = f_ru_codes(a.key);
    const int key_address = static_cast<int>(t.keys.size());
    // The length sits in one byte, so a key holds at most 255 codes.
    t.keys.append(static_cast<char>(key.size()));
    t.keys.append(key);
    const int record_address = static_cast<int>(t.records.size());
    const QByteArray tanj = f_ru_codes(a.tanj);
    const QByteArray note = f_note_codes(a.note);
    t.records.append(static_cast<char>(tanj.size()));
    t.records.append(tanj);
    t.records.append(static_cast<char>(a.accent));
    t.records.append(static_cast<char>(a.sc_hin));
    // Stores the note's byte count halved: 6 note bytes are stored as 3.
    t.records.append(static_cast<char>(note.size() / 2));
    t.records.append(note);
    for (const int form : a.forms)
      entries.push_back({{{a.id, 4}, {key_address, 4}, {record_address, 4}, {form, 2}}, key});
  }
  // Only the index is put in key order; key texts and records stay in line order and are reached
  // through their addresses.
  s_key_order(entries);
  std::vector<Record> records;
  for (const KeyedRecord& e : entries) records.push_back(e.record);
  t.index = f_table(records);
  return t;
}

struct GlossTables {
  QByteArray heap;
  QByteArray ids;
  QByteArray key_order;
};

// Each gloss gets one heap entry (key, hin, note) and appears in two tables over the same (id,
// address) pairs: one sorted by id, one in key order.
GlossTables f_gloss_tables(const std::vector<GlossLine>& lines) {
  GlossTables t;
  std::vector<Record> ids;
  std::vector<KeyedRecord> keyed;
  for (const GlossLine& g : lines) {
    const QByteArray key = f_ru_codes(g.text);
    const QByteArray note = f_note_codes(g.note);
    // The address is relative to the start of the heap part; s_append gives the heap's place in
    // the file separately.
    const int address = static_cast<int>(t.heap.size());
    t.heap.append(static_cast<char>(key.size()));
    t.heap.append(key);
    t.heap.append(static_cast<char>(g.hin));
    t.heap.append(static_cast<char>(note.size() / 2));
    t.heap.append(note);
    ids.push_back({{g.id, 4}, {address, 4}});
    // Copies the pair before ids is sorted, so both tables hold identical pairs.
    keyed.push_back({ids.back(), key});
  }
  s_sort_records(ids, 1);
  s_key_order(keyed);
  std::vector<Record> order;
  for (const KeyedRecord& k : keyed) order.push_back(k.record);
  t.ids = f_table(ids);
  t.key_order = f_table(order);
  return t;
}

// Appends the parts to a file already written and gives the offset of each part.
bool s_append(OutputFolder& out, const QString& name, const std::vector<const QByteArray*>& parts,
              std::vector<int>& offsets) {
  platform::BinaryFile file;
  // Opened for update and moved to the end, so the earlier contents stay in place; "rb+" fails
  // when the file does not exist.
  if (!file.open(out.f_path(name), "rb+") || !file.seek(file.size()))
    return out.s_fail(name + QStringLiteral(": cannot be reopened"));
  std::int64_t at = file.size();
  for (const QByteArray* part : parts) {
    // Offsets are absolute file positions. An empty part shares the next part's offset: with a
    // 100-byte file and parts of 10, 0 and 5 bytes, the offsets are 100, 110 and 110.
    offsets.push_back(static_cast<int>(at));
    if (!part->isEmpty() && !file.write(part->constData(), static_cast<std::size_t>(part->size())))
      return out.s_fail(name + QStringLiteral(": write failed"));
    at += part->size();
  }
  if (!file.close()) return out.s_fail(name + QStringLiteral(": write failed"));
  return true;
}

// Writes the members into the directory behind the records of d53_0; `by` names the tables that
// lay them out.
bool s_set_members(const Source& source, OutputFolder& out, const std::vector<std::pair<int, int>>& members,
                   const QString& by = QStringLiteral("the analysis tables")) {
  // Every member is checked before d53_0 is opened, so a conflict leaves the file unchanged.
  for (const auto& [member, offset] : members)
    if (source.d53_directory.given.count(QString::number(member)) != 0)
      return out.s_fail(QStringLiteral("[d53 directory]: member %1 is laid out by %2").arg(member).arg(by));
  platform::BinaryFile file;
  const QString name = QStringLiteral("d53_0");
  if (!file.open(out.f_path(name), "rb+")) return out.s_fail(name + QStringLiteral(": cannot be reopened"));
  unsigned char raw[4];
  if (!file.seek(0) || !file.read(raw, 4)) return out.s_fail(name + QStringLiteral(": cannot be read"));
  // The first four bytes hold the prefix record count, big-endian; the directory starts behind
  // those records.
  const std::int64_t count = (raw[0] << 24) | (raw[1] << 16) | (raw[2] << 8) | raw[3];
  const std::int64_t dir = 4 + count * data::TPrefixRec::width;
  for (const auto& [member, offset] : members) {
    // Members 1-6, a gap word, 7-11, a gap word, 12-17.
    const int slot = member - 1 + (member > 6 ? 1 : 0) + (member > 11 ? 1 : 0);
    QByteArray bytes;
    s_put(bytes, offset, 4);
    if (!file.seek(dir + 4 * slot) || !file.write(bytes.constData(), 4))
      return out.s_fail(name + QStringLiteral(": write failed"));
  }
  if (!file.close()) return out.s_fail(name + QStringLiteral(": write failed"));
  return true;
}

// The (id, address) entries of a written id index.
bool f_read_id_index(OutputFolder& out, const QString& name, std::map<int, int>& addresses) {
  platform::BinaryFile file;
  if (!file.open(out.f_path(name), "rb")) return out.s_fail(name + QStringLiteral(": cannot be reopened"));
  // Reads the 4-byte count, then 8-byte (id, address) entries; a later duplicate id overwrites an
  // earlier one. A read failure ends the loop early and is reported after it.
  const int count = data::f_be_read(4, file);
  for (int n = 0; n < count && !file.failed(); ++n) {
    const int id = data::f_be_read(4, file);
    addresses[id] = data::f_be_read(4, file);
  }
  if (file.failed()) return out.s_fail(name + QStringLiteral(": cannot be read"));
  return true;
}

}  // namespace

bool s_write_headword_keys(const Source& source, OutputFolder& out) {
  // With no headwords, no table is appended and member 17 is left alone.
  if (source.entries.headwords.empty()) return true;
  std::map<int, int> addresses;
  if (!f_read_id_index(out, QStringLiteral("d8_1"), addresses)) return false;
  std::map<int, QString> texts;
  if (const auto d8 = source.texts.find(QStringLiteral("d8")); d8 != source.texts.end())
    for (const SourceText& t : d8->second.texts) texts[t.id] = t.text;
  std::vector<KeyedRecord> keys;
  std::set<int> taken;
  for (const EntryLine& h : source.entries.headwords) {
    const int i_gen = h.values[1];
    const auto address = addresses.find(i_gen);
    // Headwords whose id d8_1 lacks are skipped, and each id gets a single entry even when several
    // headwords share it. An id with no d8 text gets an empty key.
    if (address == addresses.end() || !taken.insert(i_gen).second) continue;
    keys.push_back({{{i_gen, 4}, {address->second, 4}}, f_ru_codes(texts[i_gen])});
  }
  s_key_order(keys);
  std::vector<Record> order;
  for (const KeyedRecord& k : keys) order.push_back(k.record);
  const QByteArray table = f_table(order);
  std::vector<int> d72;
  // d72 receives a single offset, the table's, which becomes member 17.
  return s_append(out, QStringLiteral("d7_2"), {&table}, d72) &&
         s_set_members(source, out, {{17, d72[0]}}, QStringLiteral("[headwords]"));
}

bool s_write_d7_analysis(const Source& source, OutputFolder& out) {
  const AnalysisSource& a = source.analysis;
  if (!a.f_has_d7_tables()) return true;

  QByteArray heads;
  std::vector<Record> short_keys;
  std::set<int> heps;
  for (const EntryLine& h : a.type_heads) {
    // A repeated C_HEP stops the write and reports the line of the second occurrence.
    if (!heps.insert(h.values[0]).second)
      return out.s_fail_at(h.line, QStringLiteral("C_HEP %1 is given twice").arg(h.values[0]));
    // Each entry points at a 3-byte head (values[1] in one byte, values[2] in two), so the third
    // head lies at offset 6 within heads.
    short_keys.push_back({{h.values[0], 2}, {static_cast<int>(heads.size()), 4}});
    s_put(heads, h.values[1], 1);
    s_put(heads, h.values[2], 2);
  }
  s_sort_records(short_keys, 1);
  const QByteArray short_table = f_table(short_keys);
  const GlossTables prefixes = f_gloss_tables(a.prefixes);
  const AffixTables compounds = f_affix_tables(a.compounds);
  const AffixTables suffixes = f_affix_tables(a.suffixes);

  std::vector<int> d70, d71, d72;
  // The pad keeps d7_0 from being empty, so no part is appended at byte 0, where an offset of 0
  // would read as absent.
  if (!s_d7_heap_pad(out) ||
      !s_append(out, QStringLiteral("d7_0"), {&heads, &prefixes.heap, &compounds.keys, &suffixes.keys},
                d70) ||
      !s_append(out, QStringLiteral("d7_1"), {&short_table, &prefixes.ids, &compounds.index, &suffixes.index},
                d71) ||
      !s_append(out, QStringLiteral("d7_2"), {&prefixes.key_order, &compounds.records, &suffixes.records},
                d72))
    return false;
  // Members follow the order of the parts: d7_0 gives members 1-4, d7_1 gives 7-10, d7_2 gives
  // 12-14. Members 5, 6, 11, 15 and 16 belong to the Japanese endings, and member 17 to the
  // headword keys.
  return s_set_members(source, out,
                       {{1, d70[0]},
                        {2, d70[1]},
                        {3, d70[2]},
                        {4, d70[3]},
                        {7, d71[0]},
                        {8, d71[1]},
                        {9, d71[2]},
                        {10, d71[3]},
                        {12, d72[0]},
                        {13, d72[1]},
                        {14, d72[2]}});
}

}  // namespace mkdict
