/*
 * Builds the exchange file of the current user dictionary in memory: a header, a 72-byte directory
 * reserved as zeros, then for each of the nine groups a data block followed by its index block.
 * Each group's members are gathered from its membership file by the dictionary number in a
 * record's first two bytes. Their records are looked up through the group's index and copied byte
 * for byte. f_exp then patches the group's directory pair once both blocks' offsets are known.
 * s_dic_export takes the header fields from the dialog's attribute line and writes the buffer only
 * after reads.f_ok(); the two click handlers lead into it.
 */
#include "userdic/exchange_export.h"

#include <algorithm>

#include "data/be_io.h"
#include "data/dic_attr_line.h"
#include "data/file_kinds.h"
#include "data/lang_msg.h"
#include "data/sorted_table.h"
#include "mainwin/tf_main.h"
#include "platform/core/binary_file.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_format.h"
#include "userdic/export_file.h"
#include "userdic/progress_window.h"
#include "userdic/user_operation.h"
#include "userdic/word_register.h"

namespace {

using platform::BinaryFile;

enum class Rec { Translation, Description, Fixed, Text2, Text1 };

// Where a group's keys and records are found. Membership (_9) records hold s_dic first.
struct Group {
  data::UserFile member;
  // Bytes of one membership record; f_keys_gather reads the file in steps of this width after its
  // 4-byte count.
  int member_width;
  int id_at;    // byte offset of the group's id in a membership record
  int byte_at;  // offset of the byte key, -1 when the group has none
  data::UserFile index;
  data::UserFile records;
  bool counted;  // data block starts with a count
  bool unique;   // one record per distinct id
  Rec rec;
  // Record length for Rec::Fixed only; the other kinds carry their own lengths.
  int fixed_width;
};

// Indexed by f_exp's group number in file order; counted and fixed_width match kExchangeGroups,
// and byte_at is set exactly for the two groups (03, 1c) whose index entries are 9 bytes wide
// there.
const Group kGroups[9] = {
    {data::du03_9, 7, 2, 6, data::du03_1, data::du03_0, true, false, Rec::Translation, 0},
    {data::du04_9, 11, 7, -1, data::du04_1, data::du04_0, false, true, Rec::Description, 0},
    {data::du1_9, 7, 2, -1, data::du1_1, data::du1_0, true, true, Rec::Fixed, 49},
    {data::du1b_9, 7, 2, -1, data::du1b_1, data::du1b_0, true, true, Rec::Fixed, 24},
    {data::du1c_9, 8, 2, 7, data::du1c_1, data::du1c_0, true, false, Rec::Fixed, 21},
    {data::du61_9, 11, 7, -1, data::du61_1, data::du61_0, true, true, Rec::Fixed, 23},
    {data::du681_9, 11, 7, -1, data::du681_1, data::du681_0, false, true, Rec::Text2, 0},
    {data::du682_9, 11, 7, -1, data::du682_1, data::du682_0, false, true, Rec::Text1, 0},
    {data::du8_9, 12, 8, -1, data::du8_1, data::du8_0, false, true, Rec::Text1, 0},
};

// Appends the low `width` bytes of value, most significant first: 300 with width 4 gives 00 00 01
// 2C.
void s_be_put(QByteArray& out, int value, int width) {
  for (int i = width - 1; i >= 0; --i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Overwrites four bytes in place, so pos + 3 must already lie inside out; directory slots are
// reserved before any group is appended.
void s_be_patch(QByteArray& out, int pos, int value) {
  for (int i = 0; i < 4; ++i) out[pos + i] = static_cast<char>((value >> (8 * (3 - i))) & 0xFF);
}

bool f_open_reported(BinaryFile& file, const QString& path) {
  if (file.open(path, "rb")) return true;
  platform::dialogs().message(QStringLiteral("f_exp: File ") + path + QStringLiteral(" cannot be opened."));
  return false;
}

// Unsigned, so bytes 0x80 and above read as 128..255 rather than negative.
int f_byte_at(const QByteArray& rec, int pos) { return static_cast<unsigned char>(rec.at(pos)); }

int f_int_at(const QByteArray& rec, int pos) {
  int v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | f_byte_at(rec, pos + i);
  return v;
}

// The membership records of the current dictionary, in index order.
std::vector<ExchangeKey> f_keys_gather(TfMain& f, const Group& g) {
  std::vector<ExchangeKey> keys;
  BinaryFile file;
  // A membership file that cannot be opened gives no keys, and the group is then written empty.
  if (!f_open_reported(file, f.st.user_file_path[g.member])) return keys;
  // A count larger than the file holds ends the loop at the first short read.
  const int count = data::f_be_read(4, file);
  QByteArray rec(g.member_width, '\0');
  for (int n = 0; n < count && !file.failed(); ++n) {
    if (!file.read(rec.data(), rec.size())) break;
    // Membership records of other dictionaries are skipped.
    const int dic = (f_byte_at(rec, 0) << 8) | f_byte_at(rec, 1);
    if (dic != f.user_dic_no) continue;
    keys.push_back({f_int_at(rec, g.id_at), g.byte_at < 0 ? 0 : f_byte_at(rec, g.byte_at)});
  }
  file.close();
  return keys;
}

// Reads `n` bytes at the file's position onto `out`; false when they were not there.
bool f_copy_bytes(BinaryFile& file, QByteArray& out, int n) {
  QByteArray bytes(n, '\0');
  // Zero bytes need no read, so an empty text still counts as read.
  if (n > 0 && !file.read(bytes.data(), n)) return false;
  out.append(bytes);
  return true;
}

// The record at `address`, byte for byte; empty when it cannot be read whole.
QByteArray f_record_read(BinaryFile& file, int address, const Group& g) {
  QByteArray rec;
  // A negative address, as f_address gives when the index is not open, yields an empty record.
  if (address < 0 || !file.seek(address)) return {};
  bool ok = true;
  switch (g.rec) {
    case Rec::Fixed:
      ok = f_copy_bytes(file, rec, g.fixed_width);
      break;
    case Rec::Translation: {
      // Translation: 14 fixed bytes whose last is the subject-byte count, those bytes, one length
      // byte, then two bytes per unit; count 3 and length 5 give 14 + 3 + 1 + 10 = 28 bytes, as
      // f_exchange_rec_size computes.
      ok = f_copy_bytes(file, rec, 14);
      if (ok && f_byte_at(rec, 13) != 0) ok = f_copy_bytes(file, rec, f_byte_at(rec, 13));
      ok = ok && f_copy_bytes(file, rec, 1);
      // rec.size() - 1 is the length byte just read, which is only there when ok still holds.
      ok = ok && f_copy_bytes(file, rec, 2 * f_byte_at(rec, rec.size() - 1));
      break;
    }
    case Rec::Description: {
      ok = f_copy_bytes(file, rec, 3);
      // Bytes 1 and 2 are a big-endian unit count: 00 02 gives 3 + 4 = 7 bytes.
      ok = ok && f_copy_bytes(file, rec, 2 * ((f_byte_at(rec, 1) << 8) | f_byte_at(rec, 2)));
      break;
    }
    case Rec::Text2:
    case Rec::Text1:
      ok = f_copy_bytes(file, rec, 1);
      ok = ok && f_copy_bytes(file, rec, (g.rec == Rec::Text2 ? 2 : 1) * f_byte_at(rec, 0));
      break;
  }
  // A short read of any part drops the whole record, so no partial record reaches the file.
  return ok ? rec : QByteArray();
}

int f_address(BinaryFile& index, const Group& g, const ExchangeKey& key) {
  if (!index.is_open()) return -1;
  // An entry is id (4), an optional byte key (1) and an address (4): 8 or 9 bytes.
  const int width = g.byte_at < 0 ? 8 : 9;
  return data::f_ndx_get(key.id, key.byte_key, index, 4, g.byte_at < 0 ? 0 : 1, 4, width, 0);
}

}  // namespace

std::vector<int> f_sort_uniq(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

int f_exp(TfMain& f, QByteArray& out, int group, int dir_pos) {
  const Group& g = kGroups[group];
  std::vector<ExchangeKey> keys = f_keys_gather(f, g);
  // Groups with one record per id collapse repeated memberships to sorted distinct ids with byte
  // key 0; the others keep every key in membership-file order.
  if (g.unique) {
    std::vector<int> ids;
    for (const ExchangeKey& k : keys) ids.push_back(k.id);
    keys.clear();
    for (int id : f_sort_uniq(ids)) keys.push_back({id, 0});
  }
  BinaryFile index, records, std_index, std_records;
  f_open_reported(index, f.st.user_file_path[g.index]);
  f_open_reported(records, f.st.user_file_path[g.records]);
  // Translations missing from the user's record file are looked for in the standard dictionary's
  // files, opened for this group only.
  if (g.rec == Rec::Translation) {
    f_open_reported(std_index, f.st.file_path[data::d03_1]);
    f_open_reported(std_records, f.st.file_path[data::d03_0]);
  }
  // A member whose record cannot be found or read is left out of both blocks, so that the
  // counts and the entries still describe the records that are there.
  std::vector<QByteArray> recs;
  std::vector<ExchangeKey> found;
  for (const ExchangeKey& k : keys) {
    QByteArray rec;
    if (records.is_open()) rec = f_record_read(records, f_address(index, g, k), g);
    if (rec.isEmpty() && g.rec == Rec::Translation && std_records.is_open())
      rec = f_record_read(std_records, f_address(std_index, g, k), g);
    if (rec.isEmpty()) continue;
    recs.push_back(rec);
    found.push_back(k);
  }
  const int data_pos = out.size();
  // The count is of records found, not of members, so it agrees with the index block.
  if (g.counted) s_be_put(out, static_cast<int>(recs.size()), 4);
  std::vector<int> offsets;
  for (const QByteArray& rec : recs) {
    // Offsets are positions in the whole output, header included, which is what the index
    // addresses must be.
    offsets.push_back(out.size());
    out.append(rec);
  }
  // The directory pair: the data block's start and the index block's start, which is the current
  // end of out.
  s_be_patch(out, dir_pos, data_pos);
  s_be_patch(out, dir_pos + 4, out.size());
  s_be_put(out, static_cast<int>(found.size()), 4);
  for (size_t n = 0; n < found.size(); ++n) {
    s_be_put(out, found[n].id, 4);
    if (g.byte_at >= 0) s_be_put(out, found[n].byte_key, 1);
    s_be_put(out, offsets[n], 4);
  }
  // The next pair lies 8 bytes on; nine calls fill all 72 directory bytes.
  return dir_pos + 8;
}

void s_dic_export(TfMain& f) {
  const std::unique_ptr<platform::SaveTarget> target =
      f_export_file_ask(f, QStringLiteral(".vud"), QStringLiteral("Brenvik User Dictionary File (*.vud)|*.vud"));
  if (!target) return;
  const QString path = target->chosen();
  const QString line = f_export == nullptr ? QString() : f_export->l_dic_num->text();
  const QString lock = line.mid(data::kDicLockPos - 1, 1);
  const QString stamp = line.mid(data::kDicStampPos - 1, 14);
  const QString identity = line.mid(data::kDicIdentityPos - 1, data::kDicIdentityLength);
  // The digit count at kDicDigitsPos says how many characters follow it before the two-character
  // owner length; mid starts at zero, so with d = 3 the length stands at 1-based positions
  // kDicDigitsPos + 4 and + 5.
  const int d = line.mid(data::kDicDigitsPos - 1, 1).toInt();
  const int owner_len = line.mid(data::kDicDigitsPos + d, 2).trimmed().toInt();
  const QString owner = line.mid(data::kDicDigitsPos + d + 2, owner_len);
  // The file is locked (1) unless the dictionary's lock is "0"; then only its owner is asked, and
  // any answer but yes locks it, while another user's export stays editable (0).
  int edit_lock = 1;
  if (lock == QStringLiteral("0")) {
    edit_lock = 0;
    if (owner == f.user_name) {
      const int answer = data::f_lang_msg(f.st, 1,
                                          QStringLiteral("Do you set the User Dictionary file (") + path +
                                              QStringLiteral(") editable for other users?"),
                                          QStringLiteral("User Dictionary Export"),
                                          QStringLiteral("ユーザ辞書エクスポートファイル(") + path +
                                              QStringLiteral(")を他のユーザが編集できるように設定しますか?"),
                                          QStringLiteral("ユーザ辞書のエクスポート"));
      if (answer != platform::kAnswerYes) edit_lock = 1;
    }
  }
  if (!f_progress_ready(f.st)) return;
  QByteArray out = f_exchange_header(f_export_dic_name(), owner, stamp, f_ver_stamp(), identity, edit_lock);
  // A user file that cannot be opened or read ends the export with its message: the file would
  // lack what it holds.
  UnchangingReads reads(f);
  {
    const ProgressShown progress(data::f_lang_text(f.st, QStringLiteral("User Dictionary Export"),
                                                   QStringLiteral("ユーザ辞書のエクスポート")),
                                 9);
    // The directory stands right behind the header, so the first group's data block follows it
    // directly.
    int dir_pos = out.size();
    out.append(QByteArray(kExchangeDirSize, '\0'));
    for (int k = 0; k < 9; ++k) {
      s_progress_step(k + 1, 9);
      dir_pos = f_exp(f, out, k, dir_pos);
    }
  }
  // Any failed read discards the built file before anything is written.
  if (!reads.f_ok()) return;
  if (!s_save_target_write(f, *target, out)) return;
  data::f_lang_msg(f.st, 0, QStringLiteral("Export has completed."), QString(),
                   QStringLiteral("エクスポートが完了しました。"), QString());
}

void b_fileClick(TfMain& f) {
  const UserDicEdit edit(f);
  s_dic_export(f);
}

void b_dic_exportClick(TfMain& f) {
  const int row = f.lb_dic_name->currentRow();
  // A current row that is not selected does nothing.
  if (f_export == nullptr || f.lb_dic_name->count() == 0 || row < 0 ||
      !f.lb_dic_name->item(row)->isSelected())
    return;
  f_export->l_dic_name->setText(f.lb_dic_name->item(row)->text());
  // A row past the number list hands an empty line, which the export reads as locked with empty
  // header fields.
  f_export->l_dic_num->setText(row < f.lb_dic_num->count() ? f.lb_dic_num->item(row)->text() : QString());
  f_export->exec();
}
