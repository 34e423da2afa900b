#include "data/sorted_table.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "data/be_io.h"
#include "data/range_watch.h"
#include "platform/core/file_hooks.h"

namespace data {

namespace {

constexpr int kMaxProbes = 40;

RangeWatch range_watch = nullptr;

std::int64_t record_offset(int base, int n, int width) {
  return static_cast<std::int64_t>(base) + 4 + static_cast<std::int64_t>(n - 1) * width;
}

// Reads one big-endian field at the current position; false on a short read.
bool read_field(BinaryFile& file, int width, int& value) {
  value = f_be_read(width, file);
  return !file.failed();
}

bool read_field_at(BinaryFile& file, std::int64_t offset, int width, int& value) {
  return file.seek(offset) && read_field(file, width, value);
}

// The table's count at `base`; false when it cannot be read.
bool read_count(BinaryFile& file, int base, int& count) {
  file.clear_failure();
  return read_field_at(file, base, 4, count) && count >= 0;
}

// The count of a table that is searched: false also when its records would run past the end of
// the file, or when the probe arithmetic (lo + hi) could leave int. Such a table finds nothing.
bool read_fitting_count(BinaryFile& file, int base, int width, int& count) {
  if (base < 0 || width <= 0 || !read_count(file, base, count)) return false;
  constexpr int kMaxCount = (std::numeric_limits<int>::max() - 1) / 2;
  return count <= kMaxCount && record_offset(base, count + 1, width) <= file.size();
}

bool write_count(BinaryFile& file, int count) {
  if (!file.seek(0)) return false;
  s_be_write(count, 4, file);
  return !file.failed();
}

// A damaged count can claim more records than the file holds: nothing is moved for it, and the
// failure goes to the change observer so that the operation names the file.
bool count_fits(BinaryFile& file, int count, int width) {
  const std::int64_t size = file.size();
  if (size >= 0 && record_offset(0, count + 1, width) <= size) return true;
  file.clear_failure();
  platform::s_report_change_failed(file.path());
  return false;
}

// Inserts a ready record at `position` of a table of `old_count` records: the later records
// move one place up (on the disk the file grows first), the record goes in, the count last.
bool insert_record(BinaryFile& file, int old_count, int position, const std::vector<unsigned char>& record) {
  if (position < 1 || position > old_count + 1) return false;
  const int width = static_cast<int>(record.size());
  if (!count_fits(file, old_count, width)) return false;
  if (!file.insert_within(record_offset(0, position, width), record_offset(0, old_count + 1, width),
                          record.data(), record.size()))
    return false;
  return write_count(file, old_count + 1) && file.flush();
}

void put_field(std::vector<unsigned char>& record, int value, int width) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = width - 1; i >= 0; --i) record.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// `key` against the record at `offset`, field by field: -1, 0 or 1; nullopt when it cannot be read.
std::optional<int> f_key_order(BinaryFile& file, const NdxKey& key, std::int64_t offset) {
  if (!file.seek(offset)) return std::nullopt;
  for (const NdxKey::Field& f : key.fields) {
    if (f.width == 0) break;
    int stored = 0;
    if (!read_field(file, f.width, stored)) return std::nullopt;
    if (f.value != stored) return f.value > stored ? 1 : -1;
  }
  return 0;
}

}  // namespace

NdxKey::NdxKey(std::initializer_list<Field> list) {
  std::size_t i = 0;
  for (const Field& f : list) {
    if (i == fields.size()) break;
    fields[i++] = f;
  }
}

int NdxKey::width() const {
  int sum = 0;
  for (const Field& f : fields) {
    if (f.width == 0) break;
    sum += f.width;
  }
  return sum;
}

int f_ndx_get(int key1, int key2, BinaryFile& file, int key1_width, int key2_width, int value_width,
              int record_width, int base) {
  int count = 0;
  if (!read_fitting_count(file, base, record_width, count)) return -1;
  int lo = 0;
  int hi = count + 1;
  for (int probes = 0; hi - lo >= 2 && probes < kMaxProbes; ++probes) {
    const int mid = (lo + hi) / 2;
    int field = 0;
    if (!read_field_at(file, record_offset(base, mid, record_width), key1_width, field)) return -1;
    if (key1 > field) {
      lo = mid;
    } else if (key1 < field) {
      hi = mid;
    } else if (key2 != 0) {
      if (!read_field(file, key2_width, field)) return -1;
      if (key2 > field) {
        lo = mid;
      } else if (key2 < field) {
        hi = mid;
      } else {
        int value = 0;
        return read_field(file, value_width, value) ? value : -1;
      }
    } else {
      int value = 0;
      return read_field(file, value_width, value) ? value : -1;
    }
  }
  return -1;
}

namespace {

// Copies what the selection code names of record r into entry i of the range result lists.
bool copy_range_entry(MainState& m, BinaryFile& file, std::int64_t record, int key_width, int code) {
  int value = 0, byte = 0, address = 0;
  if (code <= 100) {
    if (!read_field_at(file, record + code, 4, address)) return false;
  } else if (!file.seek(record + key_width) || !read_field(file, 4, value)) {
    return false;
  } else if (code <= 109) {
    if (!read_field(file, 1, byte) || !read_field(file, 4, address)) return false;
  } else if (code <= 120) {
    if (!read_field(file, 1, byte)) return false;
  } else if (!file.skip(1) || !read_field(file, 1, byte)) {
    return false;
  }
  m.range_value.push_back(value);
  m.range_byte.push_back(byte);
  m.range_address.push_back(address);
  return true;
}

}  // namespace

int f_ndx_range(MainState& m, BinaryFile& file, int base, int key, int key_width, int record_width,
                int selection_code, int place_only) {
  m.range_record.clear();
  m.range_value.clear();
  m.range_byte.clear();
  m.range_address.clear();
  int count = 0;
  if (!read_fitting_count(file, base, record_width, count)) return 0;
  auto field_of = [&](int n, int& field) {
    return read_field_at(file, record_offset(base, n, record_width), key_width, field);
  };

  int lo = 0;
  int hi = count + 1;
  int found = 0;
  for (int probes = 0; hi - lo >= 2 && probes < kMaxProbes; ++probes) {
    const int mid = (lo + hi) / 2;
    int field = 0;
    if (!field_of(mid, field)) return 0;
    if (key > field) {
      lo = mid;
    } else if (key < field) {
      hi = mid;
    } else {
      found = mid;
      break;
    }
  }
  if (found == 0) return place_only != 0 && hi - lo == 1 ? hi : 0;

  // Record `last` equals key and record `hi` is greater (or past the end).
  int last = found;
  for (int probes = 0; hi - last >= 2 && probes < kMaxProbes; ++probes) {
    const int mid = (last + hi) / 2;
    int field = 0;
    if (!field_of(mid, field)) return 0;
    (field == key ? last : hi) = mid;
  }
  if (place_only != 0) return last + 1;

  // Record `first` equals key and record `lo` is smaller (or lo = 0).
  int first = found;
  for (int probes = 0; first - lo >= 2 && probes < kMaxProbes; ++probes) {
    const int mid = (lo + first) / 2;
    int field = 0;
    if (!field_of(mid, field)) return 0;
    (field == key ? first : lo) = mid;
  }

  for (int r = first; r <= last; ++r) {
    if (!copy_range_entry(m, file, record_offset(base, r, record_width), key_width, selection_code)) break;
    m.range_record.push_back(r);
  }
  const int n = static_cast<int>(m.range_record.size());
  if (range_watch != nullptr) range_watch(n);
  return n;
}

RangeWatch s_range_watch_set(RangeWatch watch) {
  const RangeWatch before = range_watch;
  range_watch = watch;
  return before;
}

int f_ndx_find(BinaryFile& file, const NdxKey& key, int record_width) {
  int count = 0;
  const int width = record_width != 0 ? record_width : key.width();
  if (!read_fitting_count(file, 0, width, count)) return -1;
  int place = 1;
  int result = -1;
  if (count == 0) {
    result = 0;
  } else {
    int lo = 0;
    int hi = count + 1;
    for (int probes = 0; probes < kMaxProbes && result < 0; ++probes) {
      int mid = (lo + hi) / 2;
      if (mid < 1) mid = 1;
      if (mid > count) mid = count;
      const std::optional<int> order = f_key_order(file, key, record_offset(0, mid, width));
      if (!order) return -1;
      if (*order == 0) {
        result = mid;
      } else if (*order > 0) {
        if (lo == mid) {
          result = 0;
          place = mid + 1;
        } else {
          lo = mid;
        }
      } else if (hi == mid) {
        result = 0;
        place = mid;
      } else {
        hi = mid;
      }
    }
  }
  if (result == 0 && record_width == 0 && !s_rec_ins(file, count + 1, place, key)) return -1;
  return result;
}

int f_ndx_place(BinaryFile& file, const NdxKey& key, int record_width) {
  int count = 0;
  if (!read_count(file, 0, count) || !count_fits(file, count, record_width)) return -1;
  // The first record whose key is greater lies in lo + 1 .. hi.
  int lo = 0;
  int hi = count + 1;
  while (hi - lo >= 2) {
    const int mid = lo + (hi - lo) / 2;
    const std::optional<int> order = f_key_order(file, key, record_offset(0, mid, record_width));
    if (!order) return -1;
    (*order >= 0 ? lo : hi) = mid;
  }
  return hi;
}

bool s_rec_ins(BinaryFile& file, int new_count, int position, const NdxKey& key) {
  std::vector<unsigned char> record;
  for (const NdxKey::Field& f : key.fields) {
    if (f.width == 0) break;
    put_field(record, f.value, f.width);
  }
  if (record.empty()) return false;
  file.clear_failure();
  return insert_record(file, new_count - 1, position, record);
}

bool s_rec_ins2(BinaryFile& file, int first, int second, int byte_field, int address, int record_width,
                int position) {
  std::vector<unsigned char> record;
  put_field(record, first, 4);
  switch (record_width) {
    case 8:
      break;
    case 9:
      put_field(record, byte_field, 1);
      break;
    case 12:
      put_field(record, second, 4);
      break;
    case 13:
      put_field(record, second, 4);
      put_field(record, byte_field, 1);
      break;
    default:
      return false;
  }
  put_field(record, address, 4);
  int count = 0;
  if (!read_count(file, 0, count)) return false;
  return insert_record(file, count, position, record);
}

bool s_rec_del(BinaryFile& file, int n, int record_width) {
  int count = 0;
  if (!read_count(file, 0, count) || n < 1 || n > count || !count_fits(file, count, record_width))
    return false;
  if (!file.erase_within(record_offset(0, n, record_width), record_offset(0, count + 1, record_width),
                         static_cast<std::size_t>(record_width)))
    return false;
  return write_count(file, count - 1) && file.flush();
}

void s_rec_tail(MainState& m, int i_mid_jp, int i_dsc, int category, const QByteArray& text) {
  BinaryFile& file = m.slot[d03_0];
  const int characters = std::min<int>(static_cast<int>(text.size()) / 2, 127);
  s_be_write(i_mid_jp, 4, file);
  s_be_write(i_dsc, 4, file);
  if (category != 0) {
    s_be_write(1, 1, file);
    s_be_write(category, 1, file);
  } else {
    s_be_write(0, 1, file);
  }
  s_be_write(characters, 1, file);
  file.write(text.constData(), static_cast<std::size_t>(characters) * 2);
}

int f_ndx_del_fp(BinaryFile& file, const NdxKey& key, int record_width) {
  int count = 0;
  if (!read_count(file, 0, count)) return -1;
  // A width of 0 would make the search insert the key.
  const int width = record_width != 0 ? record_width : key.width();
  const int n = f_ndx_find(file, key, width);
  if (n <= 0) return count;
  return s_rec_del(file, n, width) ? count - 1 : -1;
}

}  // namespace data
