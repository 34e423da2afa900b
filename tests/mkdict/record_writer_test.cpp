// The table and heap writers that every family writer builds on.
#include "mkdict/record_writer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/file_bytes.h"
#include "mkdict/text_heap_writer.h"

using mkdict::Record;
using testing_support::f_bytes;
using testing_support::f_golden;

TEST(MkdictRecordWriter, SortsByLeadingFieldsKeepingEqualKeysInOrder) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/t";
  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path, "wb"));
  // (key1 2 bytes, key2 1 byte, value 1 byte), sorted by the two keys.
  const std::vector<Record> records = {
      {{2, 2}, {1, 1}, {0xa1, 1}}, {{1, 2}, {9, 1}, {0xb1, 1}},     {{2, 2}, {0, 1}, {0xc1, 1}},
      {{1, 2}, {9, 1}, {0xb2, 1}}, {{0x100, 2}, {0, 1}, {0xd1, 1}},
  };
  // Arguments are two leading key fields and a 4-byte record width (2 + 1 + 1); the output is a
  // big-endian count of 5, then the records, with both (1, 9) records kept in their source order,
  // b1 before b2.
  ASSERT_TRUE(mkdict::s_write_sorted_table(file, records, 2, 4));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(f_bytes(path), f_golden({0,    0,    0, 5,     //
                                     0x00, 0x01, 9, 0xb1,  //
                                     0x00, 0x01, 9, 0xb2,  //
                                     0x00, 0x02, 0, 0xc1,  //
                                     0x00, 0x02, 1, 0xa1,  //
                                     0x01, 0x00, 0, 0xd1}));
}

// s_sort_records sorts on one key field here; 0x7fffffff, the largest 4-byte signed value, must
// come after 0 and 1.
TEST(MkdictRecordWriter, KeysCompareAsSignedValues) {
  std::vector<Record> records = {{{0x7fffffff, 4}}, {{1, 4}}, {{0, 4}}};
  mkdict::s_sort_records(records, 1);
  EXPECT_EQ(records[0][0].value, 0);
  EXPECT_EQ(records[1][0].value, 1);
  EXPECT_EQ(records[2][0].value, 0x7fffffff);
}

TEST(MkdictRecordWriter, RecordOfTheWrongWidthWritesNothing) {
  QTemporaryDir dir;
  platform::BinaryFile file;
  ASSERT_TRUE(file.open(dir.path() + "/t", "wb"));
  // Second record's fields are 4 + 2 = 6 bytes, not 8, so the call fails before writing even the
  // count, and the file position stays at 0.
  EXPECT_FALSE(mkdict::s_write_sorted_table(file, {{{1, 4}, {2, 4}}, {{1, 4}, {2, 2}}}, 1, 8));
  EXPECT_EQ(file.tell(), 0);
}

TEST(MkdictTextHeap, TextsFollowEachOtherAndGiveTheirAddresses) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/h";
  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path, "wb"));
  // A one-byte text record, an empty one, and a description-style head (language, 2-byte count).
  const std::vector<mkdict::HeapText> texts = {
      {{{3, 1}}, QByteArray("\x10\x11\x12")},
      {{{0, 1}}, QByteArray()},
      {{{1, 1}, {2, 2}}, QByteArray("\x30\x00\x30\x01", 4)},
  };
  // Head field values are written as given, then the bytes. Addresses are byte offsets: the first
  // text takes 1 head byte + 3 = 4 bytes, so the second starts at 4; it takes 1 byte, so the third
  // starts at 5.
  const auto addresses = mkdict::s_write_text_heap(file, texts);
  ASSERT_TRUE(file.close());
  ASSERT_TRUE(addresses.has_value());
  EXPECT_EQ(*addresses, (std::vector<int>{0, 4, 5}));
  EXPECT_EQ(f_bytes(path), f_golden({3, 0x10, 0x11, 0x12, 0, 1, 0, 2, 0x30, 0x00, 0x30, 0x01}));
}
