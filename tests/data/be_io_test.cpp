/*
 * Tests the big-endian readers and writers through platform::BinaryFile: round trips at widths 1,
 * 2 and 4, the signedness of what comes back, short reads, and the padding of data file names.
 */
#include "data/be_io.h"
#include "data/file_kinds.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using data::f_be_read;
using data::s_be_write;
using platform::BinaryFile;

TEST(BigEndian, WritesMostSignificantFirstAndReadsBack) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/f";
  struct Case {
    int value, width;
    std::vector<unsigned char> bytes;
  };
  // Each case gives a value, a width and the exact bytes expected in the file; "wb" starts the
  // file afresh for every case.
  const std::vector<Case> cases = {
      {0xAB, 1, {0xAB}},
      {0x1234, 2, {0x12, 0x34}},
      {0xFFFF, 2, {0xFF, 0xFF}},
      {0x01020304, 4, {0x01, 0x02, 0x03, 0x04}},
      {0x7FFFFFFF, 4, {0x7F, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    BinaryFile f;
    ASSERT_TRUE(f.open(path, "wb"));
    s_be_write(c.value, c.width, f);
    ASSERT_TRUE(f.close());
    ASSERT_TRUE(f.open(path, "rb"));
    // The buffer is as large as the file, so a byte too many or too few fails the comparison.
    std::vector<unsigned char> bytes(static_cast<size_t>(f.size()));
    ASSERT_TRUE(f.read(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, c.bytes) << c.value;
    // Back to the start, to read the same bytes as a number.
    ASSERT_TRUE(f.seek(0));
    EXPECT_EQ(f_be_read(c.width, f), c.value);
    EXPECT_FALSE(f.failed());
  }
}

// 0x80 and three zero bytes read at width 4 give INT32_MIN, so a 4-byte value comes out as a
// signed int; the single byte 0xFE reads as 254, not sign-extended.
TEST(BigEndian, BytesAreUnsignedAndHighValuesComeOutNegative) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/f";
  BinaryFile f;
  ASSERT_TRUE(f.open(path, "wb"));
  const unsigned char bytes[] = {0x80, 0x00, 0x00, 0x00, 0xFE};
  ASSERT_TRUE(f.write(bytes, sizeof bytes));
  ASSERT_TRUE(f.open(path, "rb"));
  EXPECT_EQ(f_be_read(4, f), INT32_MIN);
  EXPECT_EQ(f_be_read(1, f), 0xFE);
}

// Only two bytes are there for a 4-byte read: the result is 0 and the file is marked failed. A
// file never opened behaves the same.
TEST(BigEndian, ShortReadGivesZeroAndFlagsTheFile) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/f";
  BinaryFile f;
  ASSERT_TRUE(f.open(path, "wb"));
  const unsigned char bytes[] = {0x00, 0x01};
  ASSERT_TRUE(f.write(bytes, sizeof bytes));
  ASSERT_TRUE(f.open(path, "rb"));
  EXPECT_EQ(f_be_read(4, f), 0);
  EXPECT_TRUE(f.failed());

  BinaryFile closed;
  EXPECT_EQ(f_be_read(2, closed), 0);
  EXPECT_TRUE(closed.failed());
}

// Names shorter than seven characters are filled with 'r' before ".mp3": "d1_0" takes "rrr", while
// "du681_0" already has seven and takes none.
TEST(FileNames, PadToSevenCharactersWithR) {
  EXPECT_EQ(data::f_file_name("d1_0"), "d1_0rrr.mp3");
  EXPECT_EQ(data::f_file_name("d681_0"), "d681_0r.mp3");
  EXPECT_EQ(data::f_file_name("du681_0"), "du681_0.mp3");
  EXPECT_EQ(data::f_file_name("d03_0"), "d03_0rr.mp3");
  EXPECT_EQ(data::f_file_name(data::kCatalogueNames), "dc_0rrr.mp3");
}

}  // namespace
