/*
 * Holds each user table as its file's bytes and deletes records without moving them. A Fenwick
 * tree over the file's places counts the records still kept, and f_place finds record n as the
 * place where that count reaches n. f_table loads each file once, and every read maps record
 * numbers through f_place. s_rec_del is the single deletion step, with f_del and f_del_adrs
 * searching first; left_behind records where stale records past the shrinking count lie. s_write
 * rebuilds each changed file in record order, then recreates reset groups.
 */
#include "userdic/pair_tables.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "data/be_io.h"
#include "data/file_slots.h"
#include "platform/core/binary_file.h"
#include "platform/core/dialogs.h"
#include "platform/core/file_hooks.h"

namespace userdic {

namespace {

using data::f_be_at;

// As the searches of data/sorted_table.cpp.
constexpr int kMaxProbes = 40;
// With count at most this, lo + hi in the searches (at most 2 * count + 1) stays within int.
constexpr int kMaxCount = (std::numeric_limits<int>::max() - 1) / 2;

// Record n starts after the 4-byte count; e.g. record 3 of width 12 starts at 28.
std::int64_t f_slot_offset(int n, int width) { return 4 + static_cast<std::int64_t>(n - 1) * width; }

void s_be_put(QByteArray& bytes, int value, std::int64_t offset) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 3; i >= 0; --i) {
    bytes[static_cast<qsizetype>(offset + i)] = static_cast<char>(v & 0xFF);
    v >>= 8;
  }
}

}  // namespace

PairTables::PairTables(data::MainState& m, QString operation) : m_(m), operation_(std::move(operation)) {}

PairTables::Table& PairTables::f_table(data::UserFile file, bool data_file) {
  Table& t = tables_[file];
  if (t.loaded) return t;
  // Marked loaded even on failure, so a file that cannot be opened is reported once and stays
  // unreadable.
  t.loaded = true;
  const QString& path = m_.user_file_path[file];
  platform::BinaryFile in;
  if (!in.open(path, "rb")) {
    platform::dialogs().message(operation_ + QStringLiteral(": File ") + path +
                                QStringLiteral(" cannot be opened."));
    return t;
  }
  const std::int64_t size = in.size();
  if (size < 0) return t;
  t.bytes.resize(size);
  if (size > 0 && !in.read(t.bytes.data(), static_cast<std::size_t>(size))) {
    t.bytes.clear();
    return t;
  }
  t.readable = true;
  const int count = f_be_at(t.bytes, 0, 4);
  if (count < 0) return t;
  t.count = count;
  // A count that no record width fits finds nothing; its records are never looked at.
  if (data_file || count > size - 4) return t;
  t.first_count = count;
  t.kept.assign(static_cast<std::size_t>(count) + 1, 1);
  t.tree.assign(static_cast<std::size_t>(count) + 1, 0);
  // Built in linear time: each place counts 1 and adds its total to the next node covering it. For
  // count 4 the tree is 1, 2, 1, 4.
  for (int i = 1; i <= count; ++i) {
    t.tree[i] += 1;
    const int j = i + (i & -i);
    if (j <= count) t.tree[j] += t.tree[i];
  }
  t.left_behind.assign(static_cast<std::size_t>(count) + 1, 0);
  return t;
}

int PairTables::f_fitting_count(Table& t, int width) const {
  if (!t.readable || width <= 0 || f_be_at(t.bytes, 0, 4) < 0) return -1;
  // The current count only shrinks, so a table that fitted keeps fitting after deletions.
  if (t.count > kMaxCount || f_slot_offset(t.count + 1, width) > t.bytes.size()) return -1;
  return t.count;
}

int PairTables::f_place(const Table& t, int n) const {
  // A number past the count names a stale record: left_behind gives its place while it lies within
  // the file as read, and beyond that the place is n itself.
  if (n > t.count) return n <= t.first_count ? t.left_behind[n] : n;
  int place = 0;
  int step = 1;
  while (step * 2 <= t.first_count) step *= 2;
  for (; step > 0; step /= 2) {
    if (place + step <= t.first_count && t.tree[place + step] < n) {
      place += step;
      n -= t.tree[place];
    }
  }
  return place + 1;
}

int PairTables::f_number(const Table& t, int place) const {
  int n = 0;
  // The sum of kept places up to `place`, which is a kept place's record number.
  for (int i = place; i > 0; i -= i & -i) n += t.tree[i];
  return n;
}

int PairTables::f_read(const Table& t, int n, int offset, int width, int record_width) const {
  // A field past the record's width lies in the records that follow, as a read on would find it.
  n += offset / record_width;
  offset %= record_width;
  return f_be_at(t.bytes, f_slot_offset(f_place(t, n), record_width) + offset, width);
}

int PairTables::f_key_order(const Table& t, const data::NdxKey& key, int n, int record_width) const {
  int offset = 0;
  for (const data::NdxKey::Field& field : key.fields) {
    if (field.width == 0) break;
    const int stored = f_read(t, n, offset, field.width, record_width);
    // Fields compare as signed ints; 1 when the key sorts after record n.
    if (field.value != stored) return field.value > stored ? 1 : -1;
    offset += field.width;
  }
  return 0;
}

int PairTables::f_find(data::UserFile file, const data::NdxKey& key, int record_width) {
  Table& t = f_table(file);
  const int count = f_fitting_count(t, record_width);
  if (count < 0) return -1;
  if (count == 0) return 0;
  int lo = 0;
  int hi = count + 1;
  for (int probes = 0; probes < kMaxProbes; ++probes) {
    // The clamp keeps mid a record number. The search gives 0 when a bound can no longer move and
    // -1 after kMaxProbes probes.
    const int mid = std::clamp((lo + hi) / 2, 1, count);
    const int order = f_key_order(t, key, mid, record_width);
    if (order == 0) return mid;
    if (order > 0) {
      if (lo == mid) return 0;
      lo = mid;
    } else {
      if (hi == mid) return 0;
      hi = mid;
    }
  }
  return -1;
}

int PairTables::f_get(data::UserFile file, int key1, int key2, int key1_width, int key2_width,
                      int value_width, int record_width) {
  Table& t = f_table(file);
  const int count = f_fitting_count(t, record_width);
  if (count < 0) return -1;
  int lo = 0;
  int hi = count + 1;
  for (int probes = 0; hi - lo >= 2 && probes < kMaxProbes; ++probes) {
    const int mid = (lo + hi) / 2;
    const int field = f_read(t, mid, 0, key1_width, record_width);
    if (key1 > field) {
      lo = mid;
    } else if (key1 < field) {
      hi = mid;
    } else if (key2 == 0) {
      return f_read(t, mid, key1_width, value_width, record_width);
    } else {
      const int second = f_read(t, mid, key1_width, key2_width, record_width);
      if (key2 > second) {
        lo = mid;
      } else if (key2 < second) {
        hi = mid;
      } else {
        return f_read(t, mid, key1_width + key2_width, value_width, record_width);
      }
    }
  }
  return -1;
}

bool PairTables::s_rec_del(data::UserFile file, int n, int record_width) {
  Table& t = f_table(file);
  if (!t.readable || n < 1 || n > t.count) return false;
  if (f_fitting_count(t, record_width) < 0) {
    platform::s_report_change_failed(m_.user_file_path[file]);
    return false;
  }
  if (t.width == 0) t.width = record_width;
  // Taken before the deletion: when the count drops from c, slot c on disk keeps the current last
  // record. Example: count 4 and delete n 2 give left_behind[4] = 4, so slot 4 is written back as
  // read.
  t.left_behind[t.count] = f_place(t, t.count);
  const int place = f_place(t, n);
  t.kept[place] = 0;
  // Removes the place from every tree total that covers it.
  for (int i = place; i <= t.first_count; i += i & -i) --t.tree[i];
  --t.count;
  t.changed = true;
  return true;
}

int PairTables::f_del(data::UserFile file, const data::NdxKey& key, int record_width) {
  Table& t = f_table(file);
  if (!t.readable || f_be_at(t.bytes, 0, 4) < 0) return -1;
  const int count = t.count;
  const int n = f_find(file, key, record_width);
  // An absent key and a failed search both return the count unchanged.
  if (n <= 0) return count;
  return s_rec_del(file, n, record_width) ? count - 1 : -1;
}

int PairTables::f_del_adrs(data::UserFile file, int key1, int key2, int key1_width, int key2_width,
                           int value_width, int record_width) {
  data::NdxKey key{{key1, key1_width}};
  if (key2 != 0) key.fields[1] = {key2, key2_width};
  const int n = f_find(file, key, record_width);
  if (n <= 0) return -1;
  // A second search reads the value while the record is still counted.
  const int value = f_get(file, key1, key2, key1_width, key2_width, value_width, record_width);
  if (value < 0 || !s_rec_del(file, n, record_width)) return -1;
  return value;
}

int PairTables::f_count(data::UserFile file) {
  const Table& t = f_table(file);
  return t.readable && f_be_at(t.bytes, 0, 4) >= 0 ? t.count : -1;
}

int PairTables::f_field(data::UserFile file, int n, int offset, int width, int record_width) {
  Table& t = f_table(file);
  if (!t.readable || n < 1) return -1;
  return f_read(t, n, offset, width, record_width);
}

int PairTables::f_first_with(data::UserFile file, int value, int offset, int record_width) {
  Table& t = f_table(file);
  if (!t.readable) return 0;
  if (f_fitting_count(t, record_width) < 0) {
    // A count past the file: read on as far as the records go, as a scan of the file does.
    for (int n = 1; n <= t.count; ++n) {
      const int field = f_read(t, n, offset, 4, record_width);
      // A -1 read past the end of the bytes means the scan ran off the file.
      if (field == -1 && f_slot_offset(n, record_width) + offset + 4 > t.bytes.size()) return 0;
      if (field == value) return n;
    }
    return 0;
  }
  // The map covers every place of the file as read and is rebuilt only when the offset changes.
  // Places are ascending and kept records keep their order, so the first kept place has the lowest
  // record number.
  if (t.places_offset != offset) {
    t.places_offset = offset;
    t.places_by_value.clear();
    for (int place = 1; place <= t.first_count; ++place)
      t.places_by_value[f_be_at(t.bytes, f_slot_offset(place, record_width) + offset, 4)].push_back(place);
  }
  const auto it = t.places_by_value.find(value);
  if (it == t.places_by_value.end()) return 0;
  for (const int place : it->second)
    if (t.kept[place] != 0) return f_number(t, place);
  return 0;
}

int PairTables::f_data_field(data::UserFile file, std::int64_t offset, int width) {
  const Table& t = f_table(file, true);
  return t.readable ? f_be_at(t.bytes, offset, width) : -1;
}

void PairTables::s_reset(data::UserFile index) {
  const std::vector<std::pair<data::UserFile, int>> group = data::f_reset_group(index);
  if (group.empty()) return;
  const Table& id_index = f_table(index);
  if (!id_index.readable || f_be_at(id_index.bytes, 0, 4) < 0 || id_index.count != 0) return;
  for (const auto& [file, width] : group) {
    if (!data::kUserFiles[file].ends_with("_8")) continue;
    const Table& members = f_table(file);
    if (members.readable && (f_be_at(members.bytes, 0, 4) < 0 || members.count != 0)) return;
  }
  for (const auto& [file, width] : group) {
    Table& t = tables_[file];
    t = Table{};
    t.loaded = t.readable = t.reset = true;
    // A reset table is a zero count, or no bytes at all for width 0.
    t.bytes = QByteArray(width == 0 ? 0 : 4, '\0');
  }
  if (std::find(resets_.begin(), resets_.end(), index) == resets_.end()) resets_.push_back(index);
}

bool PairTables::s_write() {
  for (auto& [file, t] : tables_) {
    // Reset tables are skipped; their files are recreated after this loop.
    if (!t.changed || t.reset) continue;
    QByteArray out = t.bytes;
    s_be_put(out, t.count, 0);
    // Slot n takes the record now numbered n; slots past the count take their left_behind places,
    // and slots already in place keep their bytes.
    for (int n = 1; n <= t.first_count; ++n) {
      const int place = f_place(t, n);
      if (place != n)
        out.replace(f_slot_offset(n, t.width), t.width, t.bytes.mid(f_slot_offset(place, t.width), t.width));
    }
    platform::BinaryFile file_out;
    // The file is overwritten in place at its old size. On a failure, tables already written stay
    // written and no reset is done.
    if (!file_out.open(m_.user_file_path[file], "rb+") || !file_out.write(out.constData(), out.size()) ||
        !file_out.close())
      return false;
    t.changed = false;
  }
  for (const data::UserFile index : resets_)
    for (const auto& [file, width] : data::f_reset_group(index))
      data::s_file_reset0(m_, m_.user_file_path[file], width);
  resets_.clear();
  return true;
}

}  // namespace userdic
