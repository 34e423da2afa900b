#include "data/key_search.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "data/sorted_table.h"
#include "data/text_code.h"

namespace data {

namespace {

constexpr int kMaxProbes = 40;

std::int64_t entry_offset(int index_base, int position, int entry_width) {
  return static_cast<std::int64_t>(index_base) + 4 + static_cast<std::int64_t>(position - 1) * entry_width;
}

// The entry count of an index; false also when its entries would run past the end of the file
// or the probe arithmetic (lo + hi) could leave int: such an index finds nothing.
bool read_count(BinaryFile& index, int index_base, int entry_width, int& count) {
  index.clear_failure();
  if (index_base < 0 || !index.seek(index_base)) return false;
  count = f_be_read(4, index);
  constexpr int kMaxCount = (std::numeric_limits<int>::max() - 1) / 2;
  return !index.failed() && count >= 0 && count <= kMaxCount &&
         entry_offset(index_base, count + 1, entry_width) <= index.size();
}

int get_be(const char* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<int>(v);
}

// True when the stored key begins with the first `length` bytes of `prefix`.
bool starts_with(const KeyEntry& entry, const char* prefix, int length) {
  return entry.codes.size() >= length && std::memcmp(entry.codes.constData(), prefix, length) == 0;
}

// The look-ahead scan of one prefix range (entries first .. last).
class AssistScan {
 public:
  AssistScan(MainState& m, BinaryFile& heap, int heap_base, BinaryFile& index, int index_base,
             int entry_width, const QByteArray& key, int side, int width)
      : m_(m),
        heap_(heap),
        heap_base_(heap_base),
        index_(index),
        index_base_(index_base),
        entry_width_(entry_width),
        key_(key),
        side_(side),
        width_(width) {}

  // Lists entries first .. last after `items` earlier items; returns the items so far.
  int run(int first, int last, int items) {
    const int key_characters = static_cast<int>(key_.size()) / width_;
    for (int i = first; i <= last; ++i) {
      if (!at(i)) break;
      if (!starts_with(entry_, key_.constData(), static_cast<int>(key_.size()))) continue;
      QString item;
      const int extra = entry_.count - key_characters;
      if (extra <= 1 || (side_ == 1 && decode(entry_.codes.mid(key_.size(), width_), 1) == u"-")) {
        item = decode(entry_.codes, entry_.count);
      } else {
        const QByteArray stem = entry_.codes.left(key_.size() + width_);
        const int stem_last = last_sharing(stem, i, last);
        if (stem_last == i) {
          item = decode(entry_.codes, entry_.count);
        } else {
          item = decode(stem, key_characters + 1) + u'*';
          i = stem_last;
        }
      }
      if (items > 0 && m_.assist.items.value(items - 1) == item) continue;
      m_.assist.items.append(item);
      ++items;
    }
    return items;
  }

 private:
  bool at(int position) {
    return f_key_at(heap_, heap_base_, index_, index_base_, position, entry_width_, width_, probe_) >= 0 &&
           (std::swap(entry_, probe_), true);
  }

  QString decode(const QByteArray& codes, int count) const {
    return f_text_decode(m_, count, codes, side_ * 10 + width_);
  }

  // The last entry of from .. last whose key begins with `stem` (entry `from` does).
  int last_sharing(const QByteArray& stem, int from, int last) {
    int a = from;
    int b = last + 1;
    for (int probes = 0; b - a >= 2 && probes < kMaxProbes; ++probes) {
      const int mid = (a + b) / 2;
      if (f_key_at(heap_, heap_base_, index_, index_base_, mid, entry_width_, width_, probe_) < 0) break;
      (starts_with(probe_, stem.constData(), static_cast<int>(stem.size())) ? a : b) = mid;
    }
    return a;
  }

  MainState& m_;
  BinaryFile& heap_;
  int heap_base_;
  BinaryFile& index_;
  int index_base_;
  int entry_width_;
  const QByteArray& key_;
  int side_;
  int width_;
  KeyEntry entry_;
  KeyEntry probe_;
};

}  // namespace

int f_key_cmp(const char* search, int search_length, const char* stored, int stored_count, int width) {
  const int stored_length = stored_count * width;
  const int common = std::min(search_length, stored_length);
  for (int i = 0; i < common; ++i) {
    const auto s = static_cast<unsigned char>(search[i]);
    const auto t = static_cast<unsigned char>(stored[i]);
    if (s != t) return s > t ? 2 : -2;
  }
  if (stored_length < search_length) return 1;
  if (search_length < stored_length) return -1;
  return 0;
}

int f_key_at(BinaryFile& heap, int heap_base, BinaryFile& index, int index_base, int position,
             int entry_width, int width, KeyEntry& entry) {
  char raw[8];
  index.clear_failure();
  heap.clear_failure();
  if (!index.seek(entry_offset(index_base, position, entry_width)) || !index.read(raw, sizeof raw)) return -1;
  entry.id = get_be(raw, 4);
  entry.address = get_be(raw + 4, 4);
  unsigned char count = 0;
  if (!heap.seek(static_cast<std::int64_t>(heap_base) + static_cast<std::uint32_t>(entry.address)) ||
      !heap.read(&count, 1))
    return -1;
  entry.count = count;
  entry.codes.resize(count * width);
  if (count > 0 && !heap.read(entry.codes.data(), static_cast<std::size_t>(entry.codes.size()))) return -1;
  return entry.address;
}

namespace {

// Appends `key` as a new text of a user twin family; the new id, or 0 when a write failed.
int append_key(MainState& m, BinaryFile& heap, BinaryFile& id_index, BinaryFile& key_index,
               const QByteArray& key, int width, int place) {
  int ids = 0;
  if (!read_count(id_index, 0, 8, ids)) return 0;
  int id = m.user_entry_base + 1;
  if (ids > 0) {
    if (!id_index.seek(entry_offset(0, ids, 8))) return 0;
    id = f_be_read(4, id_index) + 1;
    if (id_index.failed()) return 0;
  }
  // The heap record first, then the id index, then the key order: a write that fails part way
  // leaves at most a record that no index names.
  const std::int64_t address = heap.size();
  if (address < 0 || !heap.seek(address)) return 0;
  s_be_write(static_cast<int>(key.size()) / width, 1, heap);
  heap.write(key.constData(), static_cast<std::size_t>(key.size()));
  if (!heap.flush() || heap.failed()) return 0;
  if (!id_index.seek(entry_offset(0, ids + 1, 8))) return 0;
  s_be_write(id, 4, id_index);
  s_be_write(static_cast<int>(address), 4, id_index);
  if (!id_index.seek(0)) return 0;
  s_be_write(ids + 1, 4, id_index);
  if (!id_index.flush() || id_index.failed()) return 0;
  int keys = 0;
  if (!read_count(key_index, 0, 8, keys)) return 0;
  if (!s_rec_ins(key_index, keys + 1, place, NdxKey{{id, 4}, {static_cast<int>(address), 4}})) return 0;
  return id;
}

}  // namespace

int f_key_seek(MainState& m, BinaryFile& heap, int heap_base, BinaryFile& id_index, BinaryFile& key_index,
               int index_base, const QByteArray& key, int width, int operation) {
  if (key.size() > kMaxKeyCharacters * width) return 0;
  int count = 0;
  if (!read_count(key_index, index_base, 8, count)) return 0;
  KeyEntry entry;
  int lo = 0;
  int hi = count + 1;
  for (int probes = 0; probes < kMaxProbes; ++probes) {
    const int mid = (lo + hi) / 2;
    if (mid == 0 || mid > count) break;
    if (f_key_at(heap, heap_base, key_index, index_base, mid, 8, width, entry) < 0) return 0;
    const int c =
        f_key_cmp(key.constData(), static_cast<int>(key.size()), entry.codes.constData(), entry.count, width);
    if (c == 0) {
      // A delete that failed did not remove the key: not found, so that no caller goes on as if.
      if (operation == 2 && index_base == 0 &&
          (!s_rec_del(key_index, mid, 8) || f_ndx_del_fp(id_index, NdxKey{{entry.id, 4}}, 8) < 0))
        return 0;
      return entry.id;
    }
    if (c > 0) {
      if (lo == mid) break;
      lo = mid;
    } else {
      if (hi == mid) break;
      hi = mid;
    }
  }
  if (operation == 1 && m.user_dic_switch != 0 && index_base == 0 && heap_base == 0 && !key.isEmpty())
    return append_key(m, heap, id_index, key_index, key, width, hi);
  return 0;
}

void s_assist_show(MainState& m, int show) { m.assist.shown = show != 0; }

void s_assist_font(MainState& m) {
  m.assist.items.clear();
  m.assist.font_reset = true;
}

int f_key_range(MainState& m, BinaryFile& heap, int heap_base, BinaryFile& key_index, int index_base,
                int entry_width, const QByteArray& key, int side, int width, int items_so_far, int mode) {
  const int key_length = static_cast<int>(key.size());
  auto nothing_found = [&] {
    if (mode == 1 && items_so_far == 0) {
      m.assist.items.clear();
      s_assist_show(m, 0);
    }
    // No key equals the text: the form list is empty, not what an earlier search left.
    if (mode == 2) m.scratch.assign(1, 0);
    return 0;
  };
  if (key_length == 0) return 0;
  if (key_length > kMaxKeyCharacters * width) return nothing_found();
  int count = 0;
  if (!read_count(key_index, index_base, entry_width, count)) return nothing_found();

  KeyEntry entry;
  // Order of the search key against entry n: > 0 the entry is smaller, 0 or -1 the entry begins
  // with the key, -2 the entry is greater; -3 when it could not be read.
  auto order_at = [&](int n) {
    if (f_key_at(heap, heap_base, key_index, index_base, n, entry_width, width, entry) < 0) return -3;
    return f_key_cmp(key.constData(), key_length, entry.codes.constData(), entry.count, width);
  };

  int lo = 0;
  int hi = count + 1;
  int found = 0;
  int found_order = 0;
  for (int probes = 0; probes < kMaxProbes && found == 0; ++probes) {
    const int mid = (lo + hi) / 2;
    if (mid == 0 || mid > count) break;
    const int c = order_at(mid);
    if (c == -3) return nothing_found();
    if (c == 0 || c == -1 || (mode == 1 && c == 1)) {
      found = mid;
      found_order = c;
    } else if (c > 0) {
      if (lo == mid) break;
      lo = mid;
    } else {
      if (hi == mid) break;
      hi = mid;
    }
  }
  if (found == 0) return nothing_found();

  // First entry not smaller than the key: between lo (smaller) and hi (greater or past the end).
  int a = lo;
  int b = hi;
  (found_order <= 0 ? b : a) = found;
  for (int probes = 0; b - a >= 2 && probes < kMaxProbes; ++probes) {
    const int mid = (a + b) / 2;
    const int c = order_at(mid);
    if (c == -3) return nothing_found();
    (c <= 0 ? b : a) = mid;
  }
  const int first = b;
  // In look-ahead mode the first search may have stopped at a key shorter than the search key,
  // with no key beginning with it.
  const int first_order = first <= count ? order_at(first) : -2;
  const bool any = first_order == 0 || first_order == -1;

  int last = first - 1;
  if (any) {
    // Last entry that begins with the key: between first and hi.
    a = found_order <= 0 ? found : first;
    b = hi;
    for (int probes = 0; b - a >= 2 && probes < kMaxProbes; ++probes) {
      const int mid = (a + b) / 2;
      const int c = order_at(mid);
      if (c == -3) return nothing_found();
      (c >= -1 ? a : b) = mid;
    }
    last = a;
  }

  if (mode == 1) {
    if (items_so_far == 0) s_assist_font(m);
    AssistScan scan(m, heap, heap_base, key_index, index_base, entry_width, key, side, width);
    const int items = any ? scan.run(first, last, items_so_far) : items_so_far;
    s_assist_show(m, items > 0 ? 1 : 0);
    return items;
  }
  if (mode == 2) {
    m.scratch.clear();
    int record_address = 0;
    for (int i = first; i <= last; ++i) {
      char tail[6];
      if (order_at(i) == -3 || !key_index.seek(entry_offset(index_base, i, entry_width) + 8) ||
          !key_index.read(tail, sizeof tail))
        break;
      if (i == first) record_address = get_be(tail, 4);
      if (entry.count * width == key_length) m.scratch.push_back(get_be(tail + 4, 2));
    }
    m.scratch.push_back(0);
    return record_address;
  }
  return last - first + 1;
}

}  // namespace data
