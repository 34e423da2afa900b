/*
 * Exercises sorted binary tables: a big-endian record count at a base offset, then fixed-width
 * records ordered by their leading key fields. f_ndx_get binary-searches one or two keys and
 * returns the value behind them, f_ndx_range gathers every record of a key into MainState's range
 * vectors or gives the insertion place, and f_ndx_find, f_ndx_place and f_ndx_del_fp search,
 * insert or delete whole records, writing through s_rec_ins2 and s_rec_del at 1-based places.
 * Counts that overstate the file must find nothing and change nothing.
 */
#include "data/sorted_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/byte_fixture.h"
#include "data/table_by_path.h"
#include "platform/core/dialogs.h"
#include "platform/core/file_hooks.h"

namespace data {
namespace {

using testing_support::be;
using testing_support::ByteFiles;
using testing_support::table;

// First fields 3, 5, 5, 7 with a 4-byte value behind each (width 8).
QByteArray table_3557() {
  // table() writes the record count as 4 bytes and then each field as a big-endian number of its
  // given width.
  return table({{{3, 4}, {30, 4}}, {{5, 4}, {50, 4}}, {{5, 4}, {51, 4}}, {{7, 4}, {70, 4}}});
}

class SortedTable : public ::testing::Test {
 protected:
  // open writes the bytes to the scratch file "t" and opens it, by default for update so inserts
  // and deletes can write.
  BinaryFile open(const QByteArray& bytes, const char* mode = "rb+") {
    BinaryFile file;
    EXPECT_TRUE(file.open(files.write("t", bytes), mode));
    return file;
  }
  // contents closes the file before reading "t" back, so it is the last use of that file in a
  // test.
  QByteArray contents(BinaryFile& file) {
    file.close();
    return files.read("t");
  }
  ByteFiles files;
  MainState m;
};

TEST_F(SortedTable, GetFindsByOneOrTwoKeysAndLeavesTheFileBehindTheValue) {
  // (key1 2, key2 1, value 4, tail 1) records, width 8.
  BinaryFile file = open(table({{{3, 2}, {1, 1}, {301, 4}, {9, 1}},
                                {{5, 2}, {1, 1}, {501, 4}, {8, 1}},
                                {{5, 2}, {2, 1}, {502, 4}, {7, 1}},
                                {{7, 2}, {1, 1}, {701, 4}, {6, 1}}}));
  // Arguments after the file are key1 width, key2 width, value width, record width and base
  // offset. In the first case 301 is 00 00 01 2D, so the four bytes read are 01 00 00 01.
  struct Case {
    int key1, key2, expected;
    // With key2 = 0 the value is read right behind the first field: here the second key's byte and
    // three value bytes.
  } cases[] = {{3, 0, 0x01000001}, {7, 1, 701}, {5, 2, 502}, {5, 1, 501},
               {5, 3, -1},         {4, 0, -1},  {1, 0, -1},  {8, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(f_ndx_get(c.key1, c.key2, file, 2, 1, 4, 8, 0), c.expected) << c.key1 << "/" << c.key2;
  }
  // After a hit the position sits behind the value, so a one-byte read returns that record's tail
  // byte, 7.
  ASSERT_EQ(f_ndx_get(5, 2, file, 2, 1, 4, 8, 0), 502);
  EXPECT_EQ(f_be_read(1, file), 7);
}

TEST_F(SortedTable, GetOnEmptyShortOrClosedTablesFindsNothing) {
  BinaryFile empty = open(table({}));
  EXPECT_EQ(f_ndx_get(1, 0, empty, 4, 0, 4, 8, 0), -1);
  // A count that promises more records than the file holds: the probe runs short.
  QByteArray bytes;
  be(bytes, 1000, 4);
  be(bytes, 5, 4);
  BinaryFile short_file = open(bytes);
  EXPECT_EQ(f_ndx_get(5, 0, short_file, 4, 0, 4, 8, 0), -1);
  // A default-constructed BinaryFile is not open: get and find give −1 and range gives 0.
  BinaryFile closed;
  EXPECT_EQ(f_ndx_get(5, 0, closed, 4, 0, 4, 8, 0), -1);
  EXPECT_EQ(f_ndx_range(m, closed, 0, 5, 4, 8, 4, 0), 0);
  EXPECT_EQ(f_ndx_find(closed, {{5, 4}}, 8), -1);
}

TEST_F(SortedTable, ACountThatDoesNotFitTheFileFindsNothingAndInsertsNothing) {
  // Two records behind counts that promise more, up to the largest a count can hold (where the
  // probe's lo + hi would leave int).
  for (const long long count : {3LL, 0x40000000LL, 0x7FFFFFFFLL}) {
    // Each count overstates the two 8-byte records behind it; 0x7FFFFFFF is the largest a signed
    // 4-byte count holds.
    QByteArray bytes;
    be(bytes, count, 4);
    be(be(bytes, 5, 4), 50, 4);
    be(be(bytes, 9, 4), 90, 4);
    BinaryFile file = open(bytes);
    EXPECT_EQ(f_ndx_get(5, 0, file, 4, 0, 4, 8, 0), -1) << count;
    EXPECT_EQ(f_ndx_range(m, file, 0, 9, 4, 8, 4, 0), 0) << count;
    // With width 8 f_ndx_find only searches, with width 0 it would insert; both miss, and the
    // final check shows no byte was written.
    EXPECT_EQ(f_ndx_find(file, {{9, 4}, {90, 4}}, 8), -1) << count;
    EXPECT_EQ(f_ndx_find(file, {{7, 4}, {70, 4}}, 0), -1) << count;
    EXPECT_EQ(contents(file), bytes) << count;
  }
}

TEST_F(SortedTable, GetReadsATableAtABaseOffset) {
  QByteArray bytes("\x01\x02\x03", 3);
  bytes += table({{{2, 4}, {20, 4}}, {{9, 4}, {90, 4}}});
  BinaryFile file = open(bytes);
  // Base offset 3 skips the three leading bytes, so the count is read from byte 3.
  EXPECT_EQ(f_ndx_get(9, 0, file, 4, 0, 4, 8, 3), 90);
  EXPECT_EQ(f_ndx_get(3, 0, file, 4, 0, 4, 8, 3), -1);
}

TEST_F(SortedTable, RangePlaceOnlyGivesTheInsertionPlace) {
  BinaryFile file = open(table_3557());
  // Arguments after the file are base, key, key width, record width, selection code and 1 for
  // place mode, which returns the 1-based place for a new record behind every equal key: 5 goes to
  // 4 after both 5s, 7 to 5, and an empty table gives 1.
  for (auto [key, place] : {std::pair{5, 4}, {4, 2}, {8, 5}, {1, 1}, {3, 2}, {7, 5}})
    EXPECT_EQ(f_ndx_range(m, file, 0, key, 4, 8, 4, 1), place) << key;
  BinaryFile empty = open(table({}));
  EXPECT_EQ(f_ndx_range(m, empty, 0, 5, 4, 8, 4, 1), 1);
}

TEST_F(SortedTable, RangeListsEveryRecordOfTheKey) {
  BinaryFile file = open(table_3557());
  ASSERT_EQ(f_ndx_range(m, file, 0, 5, 4, 8, 4, 0), 2);
  // range_record holds the 1-based record numbers 2 and 3, range_address the values behind them; a
  // miss returns 0 and leaves range_record empty.
  EXPECT_EQ(m.range_record, (std::vector<int>{2, 3}));
  EXPECT_EQ(m.range_address, (std::vector<int>{50, 51}));
  EXPECT_EQ(f_ndx_range(m, file, 0, 4, 4, 8, 4, 0), 0);
  EXPECT_TRUE(m.range_record.empty());
}

TEST_F(SortedTable, RangeSelectionCodesCopyTheirFields) {
  // key 4, value 4, byte 1, byte 1, address 4: width 14.
  BinaryFile file = open(table({{{6, 4}, {100, 4}, {7, 1}, {8, 1}, {1000, 4}}}));
  // Code 109 fills value, byte and address; the address is read from record byte 9 on, so it gets
  // byte 8 and then 00 00 03 of 1000 (0x3E8).
  ASSERT_EQ(f_ndx_range(m, file, 0, 6, 4, 14, 109, 0), 1);
  EXPECT_EQ(m.range_value[0], 100);
  EXPECT_EQ(m.range_byte[0], 7);
  EXPECT_EQ(m.range_address[0], (8 << 24) | 3);  // byte 8, then the first three address bytes
  ASSERT_EQ(f_ndx_range(m, file, 0, 6, 4, 14, 119, 0), 1);
  EXPECT_EQ(m.range_byte[0], 7);
  ASSERT_EQ(f_ndx_range(m, file, 0, 6, 4, 14, 129, 0), 1);
  EXPECT_EQ(m.range_byte[0], 8);
  // Code 10 reads the 4-byte address that starts at record byte 10.
  ASSERT_EQ(f_ndx_range(m, file, 0, 6, 4, 14, 10, 0), 1);
  EXPECT_EQ(m.range_address[0], 1000);
}

TEST_F(SortedTable, RangeBeyondTwoThousandRecordsKeepsEveryRecord) {
  QByteArray bytes;
  be(bytes, 2500, 4);
  // Each of the 2500 records has key 42 and its own index as value, so the last address must be
  // 2499.
  for (int i = 0; i < 2500; ++i) be(be(bytes, 42, 4), i, 4);
  BinaryFile file = open(bytes);
  ASSERT_EQ(f_ndx_range(m, file, 0, 42, 4, 8, 4, 0), 2500);
  EXPECT_EQ(m.range_address.size(), 2500u);
  EXPECT_EQ(m.range_address.back(), 2499);
}

TEST_F(SortedTable, FindWithKeyOnlyRecordsInsertsTheAbsentKey) {
  BinaryFile file = open(table({}));
  // Record width 0 makes f_ndx_find insert an absent record and return 0; the repeat finds it and
  // returns its record number 1.
  EXPECT_EQ(f_ndx_find(file, {{9, 4}, {1, 1}}, 0), 0);
  EXPECT_EQ(f_ndx_find(file, {{9, 4}, {1, 1}}, 0), 1);
  EXPECT_EQ(contents(file), table({{{9, 4}, {1, 1}}}));
}

TEST_F(SortedTable, FindInsertsInFrontOfEveryRecordInKeyOrder) {
  // Each key lands before a different record; the table stays sorted.
  for (int key : {1, 4, 6, 8}) {
    BinaryFile file = open(table({{{3, 4}}, {{5, 4}}, {{7, 4}}}));
    EXPECT_EQ(f_ndx_find(file, {{key, 4}}, 0), 0);
    std::vector<int> values{3, 5, 7, key};
    std::sort(values.begin(), values.end());
    EXPECT_EQ(contents(file), table({{{values[0], 4}}, {{values[1], 4}}, {{values[2], 4}}, {{values[3], 4}}}))
        << key;
  }
}

TEST_F(SortedTable, FindWithARecordWidthOnlySearches) {
  BinaryFile file = open(table_3557());
  // A found record returns its 1-based number and an absent one 0; the file must come back
  // unchanged.
  EXPECT_EQ(f_ndx_find(file, {{7, 4}, {70, 4}}, 8), 4);
  EXPECT_EQ(f_ndx_find(file, {{5, 4}, {51, 4}}, 8), 3);
  EXPECT_EQ(f_ndx_find(file, {{6, 4}}, 8), 0);
  EXPECT_EQ(contents(file), table_3557());
}

TEST_F(SortedTable, RecIns2LayoutFollowsTheWidthNotTheValues) {
  struct Case {
    int width;
    QByteArray record;
  };
  QByteArray w8, w9, w12, w13;
  be(be(w8, 7, 4), 70, 4);
  be(be(be(w9, 7, 4), 0, 1), 70, 4);
  be(be(be(w12, 7, 4), 0, 4), 70, 4);
  be(be(be(be(w13, 7, 4), 0, 4), 0, 1), 70, 4);
  // The width alone decides the layout: 8 is key and value, 9 adds a one-byte field, 12 a
  // four-byte field and 13 both, ahead of the value. The arguments are key, the two zero fields,
  // value, width and place.
  for (const Case& c : {Case{8, w8}, Case{9, w9}, Case{12, w12}, Case{13, w13}}) {
    BinaryFile file = open(table({}));
    // second and byte are 0: they must still be written where the width has room for them.
    ASSERT_TRUE(s_rec_ins2(file, 7, 0, 0, 70, c.width, 1)) << c.width;
    QByteArray expected;
    be(expected, 1, 4);
    EXPECT_EQ(contents(file), expected + c.record) << c.width;
  }
  BinaryFile odd = open(table({}));
  // Width 10 fits none of these layouts and is refused without a write.
  EXPECT_FALSE(s_rec_ins2(odd, 7, 0, 0, 70, 10, 1));
  EXPECT_EQ(contents(odd), table({}));
}

TEST_F(SortedTable, RecIns2InsertsAtTheGivenPlace) {
  BinaryFile file = open(table_3557());
  // The place comes from f_ndx_range in place mode, so the new 5 lands at 4 behind the existing
  // 5s.
  const int place = f_ndx_range(m, file, 0, 5, 4, 8, 4, 1);
  ASSERT_TRUE(s_rec_ins2(file, 5, 0, 0, 52, 8, place));
  EXPECT_EQ(
      contents(file),
      table({{{3, 4}, {30, 4}}, {{5, 4}, {50, 4}}, {{5, 4}, {51, 4}}, {{5, 4}, {52, 4}}, {{7, 4}, {70, 4}}}));
}

TEST_F(SortedTable, RecDelMovesLaterRecordsDownAndKeepsTheLength) {
  BinaryFile file = open(table_3557());
  // s_rec_del takes a 1-based record number, moves later records down one width and lowers the
  // count without shortening the file.
  ASSERT_TRUE(s_rec_del(file, 2, 8));
  QByteArray expected = table({{{3, 4}, {30, 4}}, {{5, 4}, {51, 4}}, {{7, 4}, {70, 4}}});
  be(be(expected, 7, 4), 70, 4);  // the former last record stays behind the table
  ASSERT_TRUE(s_rec_del(file, 3, 8));
  // After the second deletion two stale copies of the old last record trail the two-record table.
  expected = table({{{3, 4}, {30, 4}}, {{5, 4}, {51, 4}}});
  be(be(be(be(expected, 7, 4), 70, 4), 7, 4), 70, 4);
  EXPECT_EQ(contents(file), expected);
}

TEST_F(SortedTable, RecDelOutsideTheTableChangesNothing) {
  BinaryFile file = open(table_3557());
  // 0 and 5 fall outside records 1 to 4 of this table.
  EXPECT_FALSE(s_rec_del(file, 0, 8));
  EXPECT_FALSE(s_rec_del(file, 5, 8));
  EXPECT_EQ(contents(file), table_3557());
}

TEST_F(SortedTable, DelFpReturnsTheNewCount) {
  BinaryFile file = open(table_3557());
  // The result is the record count after the call: 3 after deleting (5, 50) and still 3 when (6)
  // is absent.
  EXPECT_EQ(f_ndx_del_fp(file, {{5, 4}, {50, 4}}, 8), 3);
  EXPECT_EQ(f_ndx_del_fp(file, {{6, 4}}, 8), 3);
  // Width 0 must not turn the deletion into an insertion.
  EXPECT_EQ(f_ndx_del_fp(file, {{6, 4}, {0, 4}}, 0), 3);
  // The search shows the width-0 call left no record (6) behind.
  EXPECT_EQ(f_ndx_find(file, {{6, 4}}, 8), 0);
}

TEST_F(SortedTable, PlaceComparesEveryKeyField) {
  // (first 4, number 1, address 4) as the translation index holds them.
  BinaryFile file = open(table({{{3, 4}, {1, 1}, {0, 4}},
                                {{5, 4}, {1, 1}, {0, 4}},
                                {{5, 4}, {3, 1}, {0, 4}},
                                {{7, 4}, {2, 1}, {0, 4}}}));
  struct Case {
    int first, number, place;
  } cases[] = {{5, 2, 3}, {5, 1, 3}, {5, 4, 4}, {5, 0, 2}, {1, 9, 1}, {3, 2, 2}, {8, 0, 5}, {7, 1, 4}};
  // f_ndx_place also compares the number byte when first fields tie: (5,2) goes between (5,1) and
  // (5,3) at 3, (5,0) in front at 2, and an equal key goes behind its match; 9 is the record width
  // 4 + 1 + 4.
  for (const Case& c : cases)
    EXPECT_EQ(f_ndx_place(file, {{c.first, 4}, {c.number, 1}}, 9), c.place) << c.first << "/" << c.number;
  BinaryFile empty = open(table({}));
  EXPECT_EQ(f_ndx_place(empty, {{5, 4}, {1, 1}}, 9), 1);
}

// Remembers the files whose change failed, as the user-file journal does.
struct FailedFiles : platform::ChangeObserver {
  // The observer is registered only while this object lives.
  FailedFiles() { platform::s_set_change_observer(this); }
  ~FailedFiles() override { platform::s_set_change_observer(nullptr); }
  bool f_before_change(const QString&) override { return true; }
  void s_change_failed(const QString& path) override { paths << path; }
  QStringList paths;
};

TEST_F(SortedTable, ACountThatDoesNotFitTheFileIsReportedAndNothingIsWritten) {
  QByteArray damaged = table_3557();
  damaged.replace(0, 4, QByteArray("\x10\x00\x00\x00", 4));  // 268 million records in 36 bytes
  // 0x10000000 is 268,435,456, while the 36 bytes hold a count and four 8-byte records.
  FailedFiles failed;
  BinaryFile file = open(damaged);
  EXPECT_FALSE(s_rec_ins2(file, 4, 0, 0, 40, 8, 3));
  EXPECT_FALSE(s_rec_del(file, 2, 8));
  EXPECT_EQ(f_ndx_find(file, {{4, 4}, {40, 4}}, 0), -1);
  EXPECT_EQ(f_ndx_place(file, {{4, 4}}, 8), -1);
  EXPECT_EQ(contents(file), damaged);
  // The insert, the delete and the place search report it; the key search ends at a short read.
  EXPECT_EQ(failed.paths.size(), 3);
  EXPECT_EQ(failed.paths.value(0), files.path("t"));
}

class TableByPath : public ::testing::Test {
 protected:
  // Dialogs are hooked because these path-taking helpers report an unopenable file in a message
  // box.
  void SetUp() override { platform::set_dialogs(&boxes); }
  void TearDown() override { platform::set_dialogs(nullptr); }
  ByteFiles files;
  platform::ScriptedDialogs boxes;
};

TEST_F(TableByPath, DelAdrsReturnsTheAddressOfTheDeletedRecord) {
  const QString path = files.write("ix", table_3557());
  // Key 7 with key widths 4 and 0, value width 4 and record width 8; the result is the deleted
  // record's value 70, and the old last record stays behind the shortened table.
  EXPECT_EQ(f_ndx_del_adrs(path, 7, 0, 4, 0, 4, 8), 70);
  QByteArray expected = table({{{3, 4}, {30, 4}}, {{5, 4}, {50, 4}}, {{5, 4}, {51, 4}}});
  be(be(expected, 7, 4), 70, 4);
  EXPECT_EQ(files.read("ix"), expected);
}

TEST_F(TableByPath, DelAdrsOfAnAbsentKeyChangesNothing) {
  const QString path = files.write("ix", table_3557());
  EXPECT_EQ(f_ndx_del_adrs(path, 4, 0, 4, 0, 4, 8), -1);
  EXPECT_EQ(files.read("ix"), table_3557());
}

TEST_F(TableByPath, InsFAndDel1WorkOnKeyOnlyTables) {
  const QString path = files.write("ref", table({{{2, 2}, {100, 4}, {1, 1}}}));
  // Record width 0 inserts the absent record and returns 0, the repeat finds it at 1, and
  // f_ndx_del1 with width 7 (2 + 4 + 1) deletes the original and returns the 1 record left.
  EXPECT_EQ(f_ndx_ins_f(path, {{1, 2}, {100, 4}, {1, 1}}, 0), 0);
  EXPECT_EQ(f_ndx_ins_f(path, {{1, 2}, {100, 4}, {1, 1}}, 0), 1);
  EXPECT_EQ(f_ndx_del1(path, {{2, 2}, {100, 4}, {1, 1}}, 7), 1);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TableByPath, AnUnopenableFileIsReportedAndNothingIsWritten) {
  const QString path = files.path("missing");
  // Each call reports once, so each needs its own queued message.
  boxes.expect_message();
  EXPECT_EQ(f_ndx_del1(path, {{1, 4}}, 8), -1);
  boxes.expect_message();
  EXPECT_EQ(f_ndx_ins_f(path, {{1, 4}}, 0), -1);
  boxes.expect_message();
  EXPECT_EQ(f_ndx_del_adrs(path, 1, 0, 4, 0, 4, 8), -1);
  EXPECT_EQ(boxes.messages(), (QStringList{"f_ndx_del1: File " + path + " cannot be opened.",
                                           "f_ndx_ins_f: File " + path + " cannot be opened.",
                                           "f_ndx_del_adrs: File " + path + " cannot be opened."}));
  // No file appears at the missing path, so the failed opens created nothing.
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace data
