/*
 * Checks the user files of a MainState for consistency by reading each file whole from its path
 * and collecting one message per problem. f_table turns a counted index into rows of integer
 * fields: a 4-byte big-endian count followed by packed fixed-width records. s_check_sorted,
 * s_check_addresses and f_user_file_problems then compare these rows. f_user_file_problems first
 * checks each listed index's addresses against its data file. It then walks the reference groups,
 * comparing each _8 index with its _9 twin, with the pairs of du03_9 and with the group's id
 * index. A file that cannot be opened reads as empty, so it is reported as too short or, for a
 * heap, counts as reset.
 */
#include "user_files_check.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "data/file_kinds.h"

namespace testing_support {

namespace {

using data::UserFile;
using Key = std::vector<long long>;

// An unopenable file yields empty bytes rather than an error, so callers see it only through its
// size.
QByteArray f_read(const data::MainState& m, UserFile file) {
  QFile in(m.user_file_path[file]);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Reads `width` bytes at `at` as an unsigned big-endian number; e.g. bytes 00 00 01 02 with width
// 4 give 258. The caller must keep at + width inside b.
long long f_field(const QByteArray& b, qsizetype at, int width) {
  long long v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}

QString f_name(UserFile file) { return QString::fromLatin1(data::kUserFiles[file].data()); }

// A table of key-only or keyed records read whole: the records as field lists.
struct Table {
  // Set only once the count and every record fit; on failure rows stays empty, so a caller that
  // ignores ok just sees no records.
  bool ok = false;
  std::vector<Key> rows;
};

// The record width is the sum of `widths`, and bytes past the last counted record are allowed. For
// example, widths {4,1,4} give 9 bytes per record, so a count of 3 needs at least 31 bytes. A
// failure adds exactly one problem and returns a table that is not ok.
Table f_table(const data::MainState& m, UserFile file, const std::vector<int>& widths,
              QStringList& problems) {
  Table t;
  const QByteArray b = f_read(m, file);
  int width = 0;
  for (int w : widths) width += w;
  if (b.size() < 4) {
    problems << f_name(file) + ": shorter than its count";
    return t;
  }
  const long long count = f_field(b, 0, 4);
  // The count is an unsigned 32-bit value and widths are small, so this product stays well inside
  // long long.
  if (4 + count * width > b.size()) {
    problems << f_name(file) + QStringLiteral(": count %1 does not fit %2 bytes").arg(count).arg(b.size());
    return t;
  }
  for (long long r = 0; r < count; ++r) {
    Key row;
    qsizetype at = 4 + r * width;
    for (int w : widths) {
      row.push_back(f_field(b, at, w));
      at += w;
    }
    t.rows.push_back(row);
  }
  t.ok = true;
  return t;
}

// n must not exceed k.size().
Key f_prefix(const Key& k, int n) { return Key(k.begin(), k.begin() + n); }

// Sorted by the first `key_fields` fields; strictly when `unique`.
void s_check_sorted(const Table& t, UserFile file, int key_fields, bool unique, QStringList& problems) {
  // Prefixes compare as vectors, field by field, so rows (5,1) then (5,0) with key_fields 2 report
  // record 2. Only the first fault is reported, using the 1-based number of the later record.
  for (std::size_t i = 1; i < t.rows.size(); ++i) {
    const Key a = f_prefix(t.rows[i - 1], key_fields), b = f_prefix(t.rows[i], key_fields);
    if (a > b || (unique && a == b)) {
      problems << f_name(file) + QStringLiteral(": record %1 out of order").arg(i + 1);
      return;
    }
  }
}

// The reference groups: _8 and _9 file, and where each _8 field stands in the _9 record.
struct RefGroup {
  // Both indexes hold the same references, with the fields in a different order.
  UserFile index_8, index_9;
  std::vector<int> widths_8;
  std::vector<int> to_9;      // field i of the _9 record is field to_9[i] of the _8 record
  int dic_8, i_mid_8, r2j_8;  // positions in the _8 record
  UserFile id_index;          // the group's id index
  int id_fields;              // leading _8 fields an id index entry is named by
};

// Built once on first call. For du03, widths_8 {4,1,2} and to_9 {2,0,1} make the _9 record (field
// 2, field 0, field 1) with widths {2,4,1}, the layout f_held_pairs reads from du03_9.
const std::vector<RefGroup>& f_ref_groups() {
  static const std::vector<RefGroup> groups = {
      {data::du03_8, data::du03_9, {4, 1, 2}, {2, 0, 1}, 2, 0, 1, data::du03_1, 2},
      {data::du04_8, data::du04_9, {4, 4, 1, 2}, {3, 1, 2, 0}, 3, 1, 2, data::du04_1, 1},
      {data::du1_8, data::du1_9, {4, 1, 2}, {2, 0, 1}, 2, 0, 1, data::du1_1, 1},
      {data::du1b_8, data::du1b_9, {4, 1, 2}, {2, 0, 1}, 2, 0, 1, data::du1b_1, 1},
      {data::du1c_8, data::du1c_9, {4, 1, 1, 2}, {3, 0, 1, 2}, 3, 0, 1, data::du1c_1, 1},
      {data::du61_8, data::du61_9, {4, 4, 1, 2}, {3, 1, 2, 0}, 3, 1, 2, data::du61_1, 1},
      {data::du681_8, data::du681_9, {4, 4, 1, 2}, {3, 1, 2, 0}, 3, 1, 2, data::du681_1, 1},
      {data::du682_8, data::du682_9, {4, 4, 1, 2}, {3, 1, 2, 0}, 3, 1, 2, data::du682_1, 1},
      {data::du8_8, data::du8_9, {4, 4, 1, 1, 2}, {4, 1, 2, 3, 0}, 4, 1, 2, data::du8_1, 1},
  };
  return groups;
}

// Every user file of the group of `id_index`, for the reset check.
std::vector<UserFile> f_group_files(UserFile id_index) {
  // The default arm covers du8_1 and any id index not listed above.
  switch (id_index) {
    case data::du03_1:
      return {data::du03_0, data::du03_1, data::du03_2};
    case data::du04_1:
      return {data::du04_0, data::du04_1, data::du04_8, data::du04_9};
    case data::du1_1:
      return {data::du1_0, data::du1_1, data::du1_2, data::du1_8, data::du1_9};
    case data::du1b_1:
      return {data::du1b_0, data::du1b_1, data::du1b_8, data::du1b_9};
    case data::du1c_1:
      return {data::du1c_0, data::du1c_1, data::du1c_2, data::du1c_3, data::du1c_8, data::du1c_9};
    case data::du61_1:
      return {data::du61_0, data::du61_1, data::du61_2, data::du61_3, data::du61_8, data::du61_9};
    case data::du681_1:
      return {data::du681_0, data::du681_1, data::du681_2, data::du681_8, data::du681_9};
    case data::du682_1:
      return {data::du682_0, data::du682_1, data::du682_2, data::du682_8, data::du682_9};
    default:
      return {data::du8_0, data::du8_1, data::du8_2, data::du8_8, data::du8_9};
  }
}

// A counted file is reset only when it is exactly four zero bytes, a zero count with nothing after
// it.
bool f_is_reset(const data::MainState& m, UserFile file) {
  const QByteArray b = f_read(m, file);
  return data::f_user_file_is_heap(file) ? b.isEmpty() : b == QByteArray(4, '\0');
}

// A counted data file: addresses of its records must lie inside it.
struct DataFile {
  UserFile file;
  int width;  // fixed record width; 0 for du03_0 (variable) and the heaps
};

// The key bytes of a heap record at `address`, empty when it does not fit.
QByteArray f_heap_key(const QByteArray& heap, long long address, UserFile family, bool& fits) {
  // Cleared first so that every early return reports a misfit. In du04_0 a 2-byte length starts
  // one byte after the address and the text follows at +3; other heaps have a 1-byte length at the
  // address and text at +1. For example, a non-du04_0 heap with address 10 and length byte 3 fits
  // when the heap is at least 14 bytes.
  fits = false;
  const int length_width = family == data::du04_0 ? 2 : 1;
  const long long text_at = address + (family == data::du04_0 ? 3 : 1);
  const long long length_at = family == data::du04_0 ? address + 1 : address;
  // text_at within the heap also keeps the length field inside it.
  if (address < 0 || text_at > heap.size()) return {};
  const long long chars = f_field(heap, length_at, length_width);
  const int char_width = family == data::du681_0 || family == data::du04_0 ? 2 : 1;
  if (text_at + chars * char_width > heap.size()) return {};
  fits = true;
  return heap.mid(text_at, chars * char_width);
}

void s_check_addresses(const data::MainState& m, QStringList& problems) {
  struct Index {
    UserFile index, data;
    std::vector<int> widths;
    int key_fields;
    bool unique;
    // A key_fields of 0 marks an index ordered by the heap text it points to rather than by its
    // own fields.
    int record_width;  // of the data file; 0: variable, -1: heap
  };
  const std::vector<Index> indexes = {
      {data::du03_1, data::du03_0, {4, 1, 4}, 2, true, 0},
      {data::du03_2, data::du03_0, {4, 4}, 1, false, 0},
      {data::du04_1, data::du04_0, {4, 4}, 1, true, -1},
      {data::du1_1, data::du1_0, {4, 4}, 1, true, 49},
      {data::du1_2, data::du1_0, {4, 4, 4}, 1, false, 49},
      {data::du1b_1, data::du1b_0, {4, 4}, 1, true, 24},
      {data::du1c_1, data::du1c_0, {4, 1, 4}, 2, true, 21},
      {data::du1c_3, data::du1c_0, {4, 4, 1, 4}, 1, false, 21},
      {data::du61_1, data::du61_0, {4, 4}, 1, true, 23},
      {data::du61_2, data::du61_0, {4, 4}, 1, false, 23},
      {data::du61_3, data::du61_0, {4, 4}, 1, false, 23},
      {data::du681_1, data::du681_0, {4, 4}, 1, true, -1},
      {data::du681_2, data::du681_0, {4, 4}, 0, true, -1},
      {data::du682_1, data::du682_0, {4, 4}, 1, true, -1},
      {data::du682_2, data::du682_0, {4, 4}, 0, true, -1},
      {data::du8_1, data::du8_0, {4, 4}, 1, true, -1},
      {data::du8_2, data::du8_0, {4, 4}, 0, true, -1},
  };
  // The address is always the last field of an index record.
  for (const Index& ix : indexes) {
    const Table t = f_table(m, ix.index, ix.widths, problems);
    if (!t.ok) continue;
    if (ix.key_fields > 0) s_check_sorted(t, ix.index, ix.key_fields, ix.unique, problems);
    const QByteArray d = f_read(m, ix.data);
    // A data file shorter than its count gives count 0, so every fixed-width address then fails.
    const long long data_count = d.size() >= 4 ? f_field(d, 0, 4) : 0;
    QByteArray previous_key;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      const long long address = t.rows[r].back();
      bool fits = true;
      QByteArray key;
      if (ix.record_width > 0) {
        // The address must start one of the counted records: 4 + k * width with k below the count.
        // For width 49 and address 53, k is 1, so the file needs a count of at least 2 and at
        // least 102 bytes.
        fits = address >= 4 && address + ix.record_width <= d.size() &&
               (address - 4) % ix.record_width == 0 && (address - 4) / ix.record_width < data_count;
      } else if (ix.record_width == 0) {
        // Variable-width du03_0 records are checked only for starting past the count with 14 bytes
        // present.
        fits = address >= 4 && address + 14 <= d.size();
      } else {
        key = f_heap_key(d, address, ix.data, fits);
      }
      // A misfit record neither takes part in the key order nor becomes previous_key.
      if (!fits) {
        problems << f_name(ix.index) + QStringLiteral(": record %1 points outside ").arg(r + 1) +
                        f_name(ix.data);
        continue;
      }
      // Key-order indexes: ordered by the stored text as unsigned bytes, a prefix first.
      if (ix.key_fields == 0) {
        // Strict order, so two equal heap keys are reported as well.
        if (r > 0 && !(previous_key < key))
          problems << f_name(ix.index) + QStringLiteral(": key %1 out of order").arg(r + 1);
        previous_key = key;
      }
    }
  }
  // Counted fixed-width data files: their count fits the file.
  const std::vector<DataFile> data_files = {
      {data::du1_0, 49}, {data::du1b_0, 24}, {data::du1c_0, 21}, {data::du61_0, 23}, {data::du03_0, 0}};
  // The du03_0 entry, with width 0, is checked only for having a count.
  for (const DataFile& df : data_files) {
    const QByteArray d = f_read(m, df.file);
    if (d.size() < 4) {
      problems << f_name(df.file) + ": shorter than its count";
      continue;
    }
    if (df.width > 0 && 4 + f_field(d, 0, 4) * df.width > d.size())
      problems << f_name(df.file) + ": count does not fit the file";
  }
}

}  // namespace

// f_table's problems are discarded here; a short or miscounted du03_9 gives an empty list because
// its rows stay empty.
QList<HeldPair> f_held_pairs(const data::MainState& m) {
  QStringList ignored;
  QList<HeldPair> pairs;
  const Table t = f_table(m, data::du03_9, {2, 4, 1}, ignored);
  for (const Key& k : t.rows)
    pairs.append({static_cast<int>(k[0]), static_cast<int>(k[1]), static_cast<int>(k[2])});
  return pairs;
}

QStringList f_user_file_problems(const data::MainState& m) {
  QStringList problems;
  s_check_addresses(m, problems);

  std::set<Key> held;          // (dic, i_mid, r2j) of du03_9
  std::set<Key> held_entries;  // (dic, i_mid)
  for (const HeldPair& p : f_held_pairs(m)) {
    held.insert({p.dic, p.i_mid, p.r2j});
    held_entries.insert({p.dic, p.i_mid});
  }

  for (const RefGroup& g : f_ref_groups()) {
    const Table t8 = f_table(m, g.index_8, g.widths_8, problems);
    std::vector<int> widths_9;
    for (int i : g.to_9) widths_9.push_back(g.widths_8[i]);
    const Table t9 = f_table(m, g.index_9, widths_9, problems);
    // f_table has already reported the failing file, so the group's remaining checks are skipped.
    if (!t8.ok || !t9.ok) continue;
    // Sorting on every field with unique set also reports duplicate records.
    s_check_sorted(t8, g.index_8, static_cast<int>(g.widths_8.size()), true, problems);
    s_check_sorted(t9, g.index_9, static_cast<int>(widths_9.size()), true, problems);

    // The _8 rows are reordered into _9 field order; comparing them as sets ignores record order.
    std::set<Key> mirrored;
    for (const Key& k : t8.rows) {
      Key k9;
      for (int i : g.to_9) k9.push_back(k[i]);
      mirrored.insert(k9);
      const long long dic = k[g.dic_8], i_mid = k[g.i_mid_8], r2j = k[g.r2j_8];
      // A Russian description (number 0) belongs to the headword, not to one translation.
      const bool named = g.index_8 == data::du04_8 && r2j == 0 ? held_entries.count({dic, i_mid}) > 0
                                                               : held.count({dic, i_mid, r2j}) > 0;
      if (!named)
        problems << f_name(g.index_8) + QStringLiteral(": names pair (%1, %2, %3) that du03_9 does not hold")
                                            .arg(dic)
                                            .arg(i_mid)
                                            .arg(r2j);
    }
    if (mirrored != std::set<Key>(t9.rows.begin(), t9.rows.end()))
      problems << f_name(g.index_8) + " and " + f_name(g.index_9) + " differ";

    // No id index entry without a reference, and an unreferenced group is reset.
    std::set<Key> used;
    for (const Key& k : t8.rows) used.insert(f_prefix(k, g.id_fields));
    // du03_1 and du1c_1 entries carry a 1-byte middle field; the other id indexes hold two 4-byte
    // fields.
    const std::vector<int> id_widths = g.id_index == data::du03_1 || g.id_index == data::du1c_1
                                           ? std::vector<int>{4, 1, 4}
                                           : std::vector<int>{4, 4};
    const Table ids = f_table(m, g.id_index, id_widths, problems);
    // An unreadable id index also skips the reset check below.
    if (!ids.ok) continue;
    // du03_1 entries are named by two fields, matching id_fields 2 of the du03 group; the others
    // are named by their first field.
    const int named_by = g.id_index == data::du03_1 ? 2 : 1;
    for (const Key& k : ids.rows) {
      Key id = f_prefix(k, named_by);
      if (g.id_index == data::du1c_1) id = {k[0]};
      if (!used.count(id))
        problems << f_name(g.id_index) + QStringLiteral(": entry %1 is used by no reference").arg(k[0]);
    }
    // An empty _8 index means nothing references the group, so every file of the group must be in
    // its reset state.
    if (t8.rows.empty()) {
      for (UserFile file : f_group_files(g.id_index))
        if (!f_is_reset(m, file)) problems << f_name(file) + ": not reset although its group is unused";
    }
  }
  return problems;
}

}  // namespace testing_support
