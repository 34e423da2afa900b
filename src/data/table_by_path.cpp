/*
 * Opens a sorted table file by path for one update, hands it to the shared sorted-table routines
 * and closes it again, turning a failed close into a -1 result. f_ndx_del_chg opens nothing: it
 * points an existing slot at the user twin for the call and then back at the standard file. When a
 * file cannot be opened, the three path-based functions show one message naming the operation and
 * the path and return -1 before anything is read.
 */
#include "data/table_by_path.h"

#include "data/file_slots.h"
#include "platform/core/dialogs.h"

namespace data {

namespace {

bool open_for_update(BinaryFile& file, const QString& path, const char* operation) {
  if (file.open(path, "rb+")) return true;
  platform::dialogs().message(QLatin1String(operation) + QStringLiteral(": File ") + path +
                              QStringLiteral(" cannot be opened."));
  return false;
}

// A failed close loses the last writes: the caller's result must not claim them.
int close_checked(BinaryFile& file, int result) { return file.close() ? result : -1; }

}  // namespace

int f_ndx_del_chg(MainState& m, const QString& user_path, const QString& standard_path, Slot slot,
                  const NdxKey& key, int record_width) {
  // The switch back to standard_path runs whatever f_ndx_del_fp returned, so a failed deletion
  // still leaves the slot on the standard file.
  s_fp_chg(m, user_path);
  const int result = f_ndx_del_fp(m.slot[slot], key, record_width);
  s_fp_chg(m, standard_path);
  return result;
}

int f_ndx_del1(const QString& path, const NdxKey& key, int record_width) {
  BinaryFile file;
  if (!open_for_update(file, path, "f_ndx_del1")) return -1;
  return close_checked(file, f_ndx_del_fp(file, key, record_width));
}

int f_ndx_ins_f(const QString& path, const NdxKey& key, int record_width) {
  BinaryFile file;
  if (!open_for_update(file, path, "f_ndx_ins_f")) return -1;
  return close_checked(file, f_ndx_find(file, key, record_width));
}

int f_ndx_del_adrs(const QString& path, int key1, int key2, int key1_width, int key2_width, int value_width,
                   int record_width) {
  BinaryFile file;
  if (!open_for_update(file, path, "f_ndx_del_adrs")) return -1;
  NdxKey key{{key1, key1_width}};
  // A key2 of 0 stands for a one-field key; only a nonzero key2 fills the second field.
  if (key2 != 0) key.fields[1] = {key2, key2_width};
  const int n = f_ndx_find(file, key, record_width);
  // A result of 0 or less counts as absent here. The close result is not checked because -1 is
  // returned either way.
  if (n <= 0) {
    file.close();
    return -1;
  }
  // The value is taken while record n is still in the table, because record n is removed next.
  const int value = f_ndx_get(key1, key2, file, key1_width, key2_width, value_width, record_width, 0);
  // A negative value short-circuits before s_rec_del, so a failed read leaves the table unchanged.
  if (value < 0 || !s_rec_del(file, n, record_width)) {
    file.close();
    return -1;
  }
  return close_checked(file, value);
}

}  // namespace data
