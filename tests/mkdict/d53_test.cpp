// d53_0: prefix records in source order, then the 76-byte sub-table directory at 4 + 10 × N.
#include <gtest/gtest.h>

#include "common/temp_install.h"
#include "common/file_bytes.h"

using testing_support::f_be32;
using testing_support::f_bytes;
using testing_support::f_golden;
using testing_support::TempInstall;

namespace {

// Every member gets its own value (member m = 0x100 + m) and the unread words stand out, so a
// directory one word off shows at once.
const char kDirectory[] =
    "[d53 directory]\n"
    "1 0x101\n2 0x102\n3 0x103\n4 0x104\n5 0x105\n6 0x106\n"
    "7 0x107\n8 0x108\n9 0x109\n10 0x10a\n11 0x10b\n"
    "12 0x10c\n13 0x10d\n14 0x10e\n15 0x10f\n16 0x110\n17 0x111\n"
    "unread1 0x7e7e7e7e\nunread2 0x7d7d7d7d\n";

QByteArray f_expected_directory() {
  QByteArray dir;
  for (int m = 1; m <= 6; ++m) dir += f_be32(0x100 + m);
  dir += f_be32(0x7e7e7e7e);
  for (int m = 7; m <= 11; ++m) dir += f_be32(0x100 + m);
  dir += f_be32(0x7d7d7d7d);
  for (int m = 12; m <= 17; ++m) dir += f_be32(0x100 + m);
  return dir;
}

struct D53Case {
  const char* records;  // lines of [d53 prefixes]
  QByteArray expected_records;
  int count;
};

}  // namespace

TEST(MkdictD53, RecordsThenDirectoryAtFourPlusTenN) {
  const D53Case cases[] = {
      {"", {}, 0},
      {"1 0x01020304 0x0a0b0c0d\n", f_golden({0x00, 0x01, 0x01, 0x02, 0x03, 0x04, 0x0a, 0x0b, 0x0c, 0x0d}),
       1},
      // Source order is kept, not sorted.
      {"9 300 3000\n2 100 1000\n65535 2147483647 0\n",
       f_golden({0x00, 0x09, 0,    0,    0x01, 0x2c, 0, 0, 0x0b, 0xb8,  //
                 0x00, 0x02, 0,    0,    0x00, 0x64, 0, 0, 0x03, 0xe8,  //
                 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0, 0, 0,    0}),
       3},
  };
  for (const D53Case& c : cases) {
    TempInstall install(QString("[d53 prefixes]\n") + c.records + kDirectory);
    ASSERT_TRUE(install.ok()) << install.log().toStdString();
    const QByteArray bytes = f_bytes(install.data_folder() + "d53_0rr.mp3");
    SCOPED_TRACE(c.count);
    ASSERT_EQ(bytes.size(), 4 + 10 * c.count + 76);
    EXPECT_EQ(bytes.left(4), f_be32(c.count));
    EXPECT_EQ(bytes.mid(4, 10 * c.count), c.expected_records);
    EXPECT_EQ(bytes.mid(4 + 10 * c.count), f_expected_directory());
  }
}

TEST(MkdictD53, MembersNotGivenAreZero) {
  TempInstall install("[d53 directory]\n7 0x77\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  QByteArray expected(4 + 76, '\0');
  expected.replace(4 + 28, 4, f_be32(0x77));  // member 7 follows six members and an unread word
  EXPECT_EQ(f_bytes(install.data_folder() + "d53_0rr.mp3"), expected);
}
