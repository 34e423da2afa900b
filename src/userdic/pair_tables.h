// The user tables that deleting word pairs changes, held in memory: each file is read whole when
// first used, its records are deleted there, and every changed file is written once at the end.
// A dictionary's deletion removes its thousands of pairs one after another; on disk every
// deletion would move the rest of each table, and the time would grow with the square of the
// pairs.
//
// Each operation gives what the function of the same name in data/sorted_table.h and
// data/table_by_path.h gives on the file, and the files written at the end are byte for byte
// what those functions leave, the stale records behind the count too: a deletion moves the later
// records down one place and leaves the last one where it was. Only deletions are held; nothing
// else may write these files while a PairTables is alive.
#pragma once

#include <QByteArray>
#include <map>
#include <vector>

#include "data/file_kinds.h"
#include "data/sorted_table.h"

namespace userdic {

class PairTables {
 public:
  // `operation` names the caller in the message about a file that cannot be opened.
  PairTables(data::MainState& m, QString operation);

  // f_ndx_find without its insertion (record_width is never 0 here): the record number, 0 when
  // absent, -1 when the table cannot be read.
  int f_find(data::UserFile file, const data::NdxKey& key, int record_width);
  // f_ndx_get at base 0: the value behind (key1[, key2]), -1 when absent.
  int f_get(data::UserFile file, int key1, int key2, int key1_width, int key2_width, int value_width,
            int record_width);
  // f_ndx_del_fp: the count after the deletion, the count when the key is absent, -1 when the
  // table cannot be read or the deletion fails.
  int f_del(data::UserFile file, const data::NdxKey& key, int record_width);
  // f_ndx_del_adrs: deletes the record of (key1[, key2]) and returns the value behind its keys;
  // -1 when absent (nothing deleted) or the table cannot be read.
  int f_del_adrs(data::UserFile file, int key1, int key2, int key1_width, int key2_width, int value_width,
                 int record_width);
  // s_rec_del: deletes record n (1-based); false when n is out of range or the count does not fit.
  bool s_rec_del(data::UserFile file, int n, int record_width);
  // The count now; -1 when it cannot be read.
  int f_count(data::UserFile file);
  // The big-endian field at `offset` of record n; -1 when it cannot be read.
  int f_field(data::UserFile file, int n, int offset, int width, int record_width);
  // The number of the first record whose 4-byte field at `offset` is `value`, read in record
  // order as a scan of the file would; 0 when none.
  int f_first_with(data::UserFile file, int value, int offset, int record_width);
  // A field of a data file, which deletions do not change; -1 when it cannot be read.
  int f_data_field(data::UserFile file, std::int64_t offset, int width);
  // s_file_reset: when the group's id index and its reference index hold no record, every file of
  // the group is recreated empty (at s_write).
  void s_reset(data::UserFile index);

  // Writes every changed table, then recreates the groups that were reset. False at the first
  // failure (the change observer has been told).
  bool s_write();

 private:
  struct Table {
    bool loaded = false;
    bool readable = false;  // read whole, with a count
    bool changed = false;
    bool reset = false;
    QByteArray bytes;       // the file as read, or as its reset leaves it
    int first_count = 0;    // the count as read: the records the tree covers
    int count = 0;          // the count now
    int width = 0;          // the record width of the first deletion
    std::vector<int> tree;  // Fenwick tree over the records still counted, by place in the file
    std::vector<char> kept;
    // Place c (first_count >= c > count) of the file holds the record that was last when the count
    // went down from c: its place in the file as read.
    std::vector<int> left_behind;
    // For f_first_with: record places by field value, ascending, and the field's offset.
    std::map<int, std::vector<int>> places_by_value;
    int places_offset = -1;
  };

  // A data file is read for its fields only: none of its records is deleted.
  Table& f_table(data::UserFile file, bool data_file = false);
  // The count when the records of `width` fit the file; -1 otherwise.
  int f_fitting_count(Table& t, int width) const;
  // The file place of record n (1 .. count).
  int f_place(const Table& t, int n) const;
  // The number of the record at file place p (counted).
  int f_number(const Table& t, int place) const;
  int f_read(const Table& t, int place, int offset, int width, int record_width) const;
  // -1, 0 or 1: `key` against record n.
  int f_key_order(const Table& t, const data::NdxKey& key, int n, int record_width) const;

  data::MainState& m_;
  QString operation_;
  std::map<data::UserFile, Table> tables_;
  std::vector<data::UserFile> resets_;
};

}  // namespace userdic
