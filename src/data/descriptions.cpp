#include "data/descriptions.h"

#include <QHashFunctions>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/record_kinds.h"
#include "data/rtf_text.h"
#include "data/sorted_table.h"
#include "data/text_code.h"

namespace data {

// What a kept index is checked against: the index's count, its last entry within the count
// (empty when the file does not hold it) and the text file's length.
struct DscShape {
  int count = 0;
  QByteArray last;
  std::int64_t heap_size = -1;
  bool operator==(const DscShape&) const = default;
};

// An entry the search reaches, in index order; `next`: the next one whose codes have the same
// hash, -1 for none.
struct DscPlace {
  int id = 0;
  int address = 0;
  int next = -1;
};

// The entries of one pair of description files by the hash of their records' codes.
struct DscIndex {
  bool read = false;
  QString index_path;
  QString heap_path;
  DscShape shape;
  bool whole = true;  // the search reaches the last entry of the count, so an appended one too
  std::vector<DscPlace> places;
  std::unordered_map<std::size_t, std::pair<int, int>> chains;  // hash: first and last place
};

struct DscIndexes {
  int keeps = 0;
  std::array<DscIndex, 2> files;  // standard, user
};

namespace {

// The stored codes of a description and their count; false when the files do not hold it.
bool f_dsc_read(MainState& m, int kind, int i_dsc, int& count, QByteArray& codes) {
  const bool user = i_dsc >= m.user_entry_base;
  const bool exchange = user && kind == kDscExchange;
  BinaryFile* heap = &m.slot[d04_0];
  BinaryFile* index = &m.slot[d04_1];
  int base = 0;
  if (exchange) {
    heap = index = &m.exchange_file;
    base = m.exchange_index_04;
  } else if (user) {
    s_fp_chg(m, m.user_file_path[du04_0]);
    s_fp_chg(m, m.user_file_path[du04_1]);
  }
  const int address = f_ndx_get(i_dsc, 0, *index, 4, 0, 4, TIdAddrRec::width, base);
  bool ok = address >= 0 && heap->seek(std::int64_t{address} + TDscRec::count);
  if (ok) {
    count = f_be_read(2, *heap);
    codes.resize(2 * std::max(count, 0));
    ok = count >= 0 && heap->read(codes.data(), static_cast<std::size_t>(codes.size()));
  }
  if (user && !exchange) {
    s_fp_chg(m, m.file_path[d04_0]);
    s_fp_chg(m, m.file_path[d04_1]);
  }
  return ok;
}

constexpr int kStandardPass = 0;
constexpr int kUserPass = 1;

void be_append(QByteArray& bytes, int value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

std::size_t f_usual_hash(const QByteArray& codes) { return qHash(QByteArrayView(codes), 0); }

DscHash codes_hash = f_usual_hash;

std::size_t f_codes_hash(const QByteArray& codes) { return codes_hash(codes); }

// Reads the codes of the record at `address` of the text file: -1 when the file cannot be
// positioned there (a search ends at such an entry), 0 when it does not hold them whole, 1 when
// read.
int f_dsc_codes(BinaryFile& heap, int address, QByteArray& codes) {
  heap.clear_failure();
  if (!heap.seek(std::int64_t{address} + TDscRec::count)) return -1;
  const int n = f_be_read(2, heap);
  codes.resize(2 * static_cast<qsizetype>(n));
  return !heap.failed() && heap.read(codes.data(), static_cast<std::size_t>(codes.size())) ? 1 : 0;
}

// What a kept index is checked against before each use, as the files show it now.
DscShape f_shape_now(BinaryFile& index, BinaryFile& heap) {
  DscShape s;
  s.heap_size = heap.size();
  if (!index.seek(0)) return s;
  s.count = f_be_read(4, index);
  if (s.count > 0) {
    s.last.resize(TIdAddrRec::width);
    if (!index.seek(4 + static_cast<std::int64_t>(s.count - 1) * TIdAddrRec::width) ||
        !index.read(s.last.data(), TIdAddrRec::width))
      s.last.clear();
  }
  index.clear_failure();
  return s;
}

// The same, from the index file read whole.
DscShape f_shape_of(const QByteArray& index, std::int64_t heap_size) {
  DscShape s;
  s.heap_size = heap_size;
  s.count = index.size() >= 4 ? f_be_at(index, 0, 4) : 0;
  const std::int64_t end = 4 + std::int64_t{s.count} * TIdAddrRec::width;
  if (s.count > 0 && end <= index.size())
    s.last = index.mid(static_cast<qsizetype>(end - TIdAddrRec::width), TIdAddrRec::width);
  return s;
}

void s_place_add(DscIndex& x, int id, int address, const QByteArray& codes) {
  const int place = static_cast<int>(x.places.size());
  x.places.push_back({id, address, -1});
  const auto [chain, added] = x.chains.try_emplace(f_codes_hash(codes), place, place);
  if (added) return;
  x.places[static_cast<std::size_t>(chain->second.second)].next = place;
  chain->second.second = place;
}

// Walks the index of the slots' files in index order, as far as a search of the files reaches it
// (it ends at an entry the index file does not hold whole, or one whose address cannot be a place
// in the text file), handing `visit` the id, address and codes of each entry whose record the
// text file holds whole, until it returns false. `bytes`: the index file read whole; `whole`:
// the walk reached the last entry of the count. False when the index cannot be read.
template <typename Visit>
bool f_entries_walk(BinaryFile& index, BinaryFile& heap, QByteArray& bytes, bool& whole, Visit visit) {
  whole = true;
  const std::int64_t size = index.size();
  if (size < 0 || !index.seek(0)) return false;
  bytes.resize(static_cast<qsizetype>(size));
  if (!index.read(bytes.data(), static_cast<std::size_t>(size))) {
    index.clear_failure();
    return false;
  }
  const int count = f_shape_of(bytes, 0).count;
  QByteArray codes;
  for (int i = 0; i < count; ++i) {
    const qsizetype at = 4 + static_cast<qsizetype>(i) * TIdAddrRec::width;
    const int address =
        at + TIdAddrRec::width <= bytes.size() ? f_be_at(bytes, at + TIdAddrRec::address, 4) : 0;
    const int got = at + TIdAddrRec::width <= bytes.size() ? f_dsc_codes(heap, address, codes) : -1;
    if (got < 0) {
      whole = false;
      break;
    }
    if (got > 0 && !visit(f_be_at(bytes, at + TIdAddrRec::id, 4), address, codes)) break;
  }
  heap.clear_failure();
  return true;
}

// Reads the index of the slots' files into `x`: the entries a walk reaches.
void s_index_read(DscIndex& x, BinaryFile& index, BinaryFile& heap) {
  x = DscIndex{};
  x.index_path = index.path();
  x.heap_path = heap.path();
  QByteArray bytes;
  // The walk reads every record: through a handle that reads a window of the file at a time (or
  // from memory, as an operation holds it), not a seek and a buffered read each.
  BinaryFile mapped;
  BinaryFile& records = mapped.open(heap.path(), "rb") ? mapped : heap;
  x.read = f_entries_walk(index, records, bytes, x.whole, [&x](int id, int address, const QByteArray& codes) {
    s_place_add(x, id, address, codes);
    return true;
  });
  if (x.read) x.shape = f_shape_of(bytes, heap.size());
}

// The id of the first entry of the slots' index whose record's codes equal `key`; 0 when none.
int f_dsc_find(MainState& m, int pass, const QByteArray& key) {
  BinaryFile& heap = m.slot[d04_0];
  BinaryFile& index = m.slot[d04_1];
  // A failure left by an earlier read would pass for a short file.
  heap.clear_failure();
  index.clear_failure();
  if (!m.dsc_indexes) {
    // Without a kept index the first equal entry of a walk is the answer: nothing to keep.
    QByteArray bytes;
    bool whole = true;
    int id = 0;
    f_entries_walk(index, heap, bytes, whole, [&](int entry, int, const QByteArray& codes) {
      if (codes == key) id = entry;
      return id == 0;
    });
    return id;
  }
  DscIndex& x = m.dsc_indexes->files[pass];
  if (!x.read || x.index_path != index.path() || x.heap_path != heap.path() ||
      f_shape_now(index, heap) != x.shape)
    s_index_read(x, index, heap);
  const auto chain = x.chains.find(f_codes_hash(key));
  if (chain == x.chains.end()) return 0;
  QByteArray codes;
  int id = 0;
  for (int p = chain->second.first; p >= 0 && id == 0; p = x.places[static_cast<std::size_t>(p)].next) {
    const DscPlace& place = x.places[static_cast<std::size_t>(p)];
    if (f_dsc_codes(heap, place.address, codes) > 0 && codes == key) id = place.id;
  }
  heap.clear_failure();
  return id;
}

// A kept user index after `key` was appended as entry `id` at `address`: the new entry is reached
// only when the search reached the last one before it.
void s_index_appended(MainState& m, int id, std::int64_t address, const QByteArray& key) {
  if (!m.dsc_indexes) return;
  DscIndex& x = m.dsc_indexes->files[kUserPass];
  if (id == 0 || !x.read || !x.whole) {
    x = DscIndex{};
    return;
  }
  s_place_add(x, id, static_cast<int>(address), key);
  x.shape.count += 1;
  x.shape.last.clear();
  be_append(x.shape.last, id);
  be_append(x.shape.last, static_cast<int>(address));
  x.shape.heap_size = m.slot[d04_0].size();
}

// Appends the description to the user files in the slots: the record, its index entry, and the
// count last, so that an interrupted append leaves the index as it was.
int f_dsc_append(MainState& m, const QByteArray& key, std::int64_t& address) {
  BinaryFile& heap = m.slot[d04_0];
  BinaryFile& index = m.slot[d04_1];
  heap.clear_failure();
  index.clear_failure();
  if (!index.seek(0)) return 0;
  const int count = f_be_read(4, index);
  if (index.failed() || count < 0) return 0;
  int id = m.user_entry_base + 1;
  if (count > 0) {
    if (!index.seek(4 + static_cast<std::int64_t>(count - 1) * TIdAddrRec::width)) return 0;
    id = f_be_read(4, index) + 1;
  }
  address = heap.size();
  if (address < 0 || !heap.seek(address)) return 0;
  s_be_write(0, 1, heap);
  s_be_write(static_cast<int>(key.size() / 2), 2, heap);
  heap.write(key.constData(), static_cast<std::size_t>(key.size()));
  if (!index.seek(4 + static_cast<std::int64_t>(count) * TIdAddrRec::width)) return 0;
  s_be_write(id, 4, index);
  s_be_write(static_cast<int>(address), 4, index);
  if (!index.seek(0)) return 0;
  s_be_write(count + 1, 4, index);
  if (!heap.flush() || !index.flush() || heap.failed() || index.failed()) return 0;
  return id;
}

}  // namespace

QString f_dsc_text(MainState& m, int kind, int i_dsc) {
  int count = 0;
  QByteArray codes;
  if (!f_dsc_read(m, kind, i_dsc, count, codes)) return QString();
  return f_text_decode(m, count, codes, kKindJpText);
}

QByteArray f_dsc_rtf(MainState& m, int kind, int i_dsc, int size_flag) {
  int count = 0;
  QByteArray codes;
  if (!f_dsc_read(m, kind, i_dsc, count, codes)) return QByteArray();
  return f_rtf_text(m, kind, count, codes, size_flag);
}

namespace {

int f_dsc_search(MainState& m, const QString& text, bool append) {
  if (text.isEmpty()) return 0;
  QByteArray key;
  f_key_enc(m, text, key);
  int id = f_dsc_find(m, kStandardPass, key);
  s_fp_chg(m, m.user_file_path[du04_0]);
  s_fp_chg(m, m.user_file_path[du04_1]);
  const int user_id = f_dsc_find(m, kUserPass, key);
  if (user_id != 0) id = user_id;
  if (id == 0 && append) {
    std::int64_t address = 0;
    id = f_dsc_append(m, key, address);
    s_index_appended(m, id, address, key);
  }
  s_fp_chg(m, m.file_path[d04_0]);
  s_fp_chg(m, m.file_path[d04_1]);
  return id;
}

}  // namespace

int f_dsc_add(MainState& m, const QString& text) { return f_dsc_search(m, text, true); }

int f_dsc_id(MainState& m, const QString& text) { return f_dsc_search(m, text, false); }

DscIndexKeep::DscIndexKeep(MainState& m) : m_(m) {
  if (!m_.dsc_indexes) m_.dsc_indexes = std::make_shared<DscIndexes>();
  ++m_.dsc_indexes->keeps;
}

DscIndexKeep::~DscIndexKeep() {
  if (m_.dsc_indexes && --m_.dsc_indexes->keeps <= 0) m_.dsc_indexes.reset();
}

std::shared_ptr<DscIndexes> f_dsc_indexes_now(const MainState& m) { return m.dsc_indexes; }

void s_dsc_indexes_resume(MainState& m, const std::shared_ptr<DscIndexes>& kept) {
  if (!kept || !m.dsc_indexes || m.dsc_indexes == kept) return;
  for (const DscIndex& x : m.dsc_indexes->files)
    if (x.read) return;
  kept->keeps = m.dsc_indexes->keeps;
  m.dsc_indexes = kept;
}

DscHash s_dsc_hash_set(DscHash hash) {
  const DscHash before = codes_hash;
  codes_hash = hash != nullptr ? hash : f_usual_hash;
  return before;
}

}  // namespace data
