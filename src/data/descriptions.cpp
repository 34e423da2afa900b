#include "data/descriptions.h"

#include "data/file_slots.h"
#include "data/record_kinds.h"
#include "data/rtf_text.h"
#include "data/sorted_table.h"
#include "data/text_code.h"

namespace data {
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

// The id of the first record of the slots' index whose codes equal `key`; 0 when none.
int f_dsc_find(MainState& m, const QByteArray& key) {
  BinaryFile& heap = m.slot[d04_0];
  BinaryFile& index = m.slot[d04_1];
  // A failure left by an earlier read would end the scan at once and pass for "not found".
  heap.clear_failure();
  index.clear_failure();
  if (!index.seek(0)) return 0;
  const int count = f_be_read(4, index);
  for (int i = 0; i < count; ++i) {
    if (!index.seek(4 + static_cast<std::int64_t>(i) * TIdAddrRec::width)) return 0;
    const int id = f_be_read(4, index);
    const int address = f_be_read(4, index);
    if (index.failed() || !heap.seek(std::int64_t{address} + TDscRec::count)) return 0;
    const int n = f_be_read(2, heap);
    if (2 * n != key.size()) continue;
    QByteArray codes(key.size(), '\0');
    if (heap.read(codes.data(), static_cast<std::size_t>(codes.size())) && codes == key) return id;
  }
  return 0;
}

// Appends the description to the user files in the slots: the record, its index entry, and the
// count last, so that an interrupted append leaves the index as it was.
int f_dsc_append(MainState& m, const QByteArray& key) {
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
  const std::int64_t address = heap.size();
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
  int id = f_dsc_find(m, key);
  s_fp_chg(m, m.user_file_path[du04_0]);
  s_fp_chg(m, m.user_file_path[du04_1]);
  const int user_id = f_dsc_find(m, key);
  if (user_id != 0) id = user_id;
  if (id == 0 && append) id = f_dsc_append(m, key);
  s_fp_chg(m, m.file_path[d04_0]);
  s_fp_chg(m, m.file_path[d04_1]);
  return id;
}

}  // namespace

int f_dsc_add(MainState& m, const QString& text) { return f_dsc_search(m, text, true); }

int f_dsc_id(MainState& m, const QString& text) { return f_dsc_search(m, text, false); }

}  // namespace data
