// Translations, Japanese words and the Japanese ending tables behind the ending family of d7.
#include <gtest/gtest.h>

#include "common/file_bytes.h"
#include "common/temp_install.h"

using testing_support::f_be32;
using testing_support::f_bytes;
using testing_support::f_golden;
using testing_support::TempInstall;

namespace {

QByteArray f_be16(int v) { return f_golden({(v >> 8) & 0xFF, v & 0xFF}); }

QByteArray f_d53_member(const TempInstall& install, int member) {
  const QByteArray d53 = f_bytes(install.data_folder() + "d53_0rr.mp3");
  // No prefix records: the directory starts at 4; an unread word follows member 6 and 11.
  const int word = member + (member > 6 ? 1 : 0) + (member > 11 ? 1 : 0);
  return d53.mid(4 + 4 * (word - 1), 4);
}

}  // namespace

TEST(MkdictLexicon, TranslationRecordHasItsCategoryByteAndBothIndexes) {
  TempInstall install(
      "[translations]\n"
      "7 2 300 9 5 家\n"
      "7 1 301 0 0 本\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  const QByteArray records = f_bytes(install.data_folder() + "d03_0rr.mp3");
  // Count, then (7, 1) before (7, 2): no category byte, then one.
  EXPECT_EQ(records.left(4), f_be32(2));
  EXPECT_EQ(records.mid(4, 15), f_be32(7) + f_golden({1}) + f_be32(301) + f_be32(0) + f_golden({0, 1}));
  const int second = 4 + 17;  // the first record: 14 fixed bytes, length, one character
  EXPECT_EQ(records.mid(second, 16),
            f_be32(7) + f_golden({2}) + f_be32(300) + f_be32(9) + f_golden({1, 5, 1}));
  EXPECT_EQ(f_bytes(install.data_folder() + "d03_1rr.mp3"),
            f_be32(2) + f_be32(7) + f_golden({1}) + f_be32(4) + f_be32(7) + f_golden({2}) + f_be32(second));
  EXPECT_EQ(f_bytes(install.data_folder() + "d03_2rr.mp3"),
            f_be32(2) + f_be32(300) + f_be32(second) + f_be32(301) + f_be32(4));
}

TEST(MkdictLexicon, JapaneseEndingTablesFollowTheEndingFamilyAndTheirOffsetsGoToD53) {
  TempInstall install(
      "[texts d7]\n"
      "5 ая\n"
      "[jp endings]\n"
      "600 む\n"
      "601 んだ\n"
      "[jp paradigms]\n"
      "105 100 601\n"
      "105 3096 600\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  const QByteArray d7_0 = f_bytes(install.data_folder() + "d7_0rrr.mp3");
  const QByteArray d7_1 = f_bytes(install.data_folder() + "d7_1rrr.mp3");
  const QByteArray d7_2 = f_bytes(install.data_folder() + "d7_2rrr.mp3");
  // The ending family: a 3-byte heap and two 12-byte indexes.
  EXPECT_EQ(f_d53_member(install, 5), f_be32(3));
  EXPECT_EQ(f_d53_member(install, 6), f_be32(3 + 4 + 16));
  EXPECT_EQ(f_d53_member(install, 11), f_be32(12));
  EXPECT_EQ(f_d53_member(install, 15), f_be32(12));
  EXPECT_EQ(f_d53_member(install, 16), f_be32(12 + 4 + 24));
  // Paradigms sorted by (class, form); the class index points at each from member 5.
  EXPECT_EQ(d7_0.mid(3, 20),
            f_be32(2) + f_be16(105) + f_be16(100) + f_be32(601) + f_be16(105) + f_be16(3096) + f_be32(600));
  EXPECT_EQ(d7_0.size(), 3 + 20 + 2 + 3);
  EXPECT_EQ(d7_1.mid(12), f_be32(2) + f_be32(600) + f_be32(0) + f_be32(601) + f_be32(2));
  EXPECT_EQ(d7_2.mid(12, 28),
            f_be32(2) + f_be32(600) + f_be32(0) + f_be32(12) + f_be32(601) + f_be32(0) + f_be32(4));
  EXPECT_EQ(d7_2.size(), 12 + 28 + 20);
}

TEST(MkdictLexicon, DirectoryMemberOfTheEndingTablesCannotBeGivenTwice) {
  TempInstall install(
      "[d53 directory]\n"
      "5 100\n"
      "[jp endings]\n"
      "600 む\n");
  EXPECT_FALSE(install.ok());
  EXPECT_TRUE(install.log().contains("member 5")) << install.log().toStdString();
}

TEST(MkdictLexicon, AnEndingIdAloneIsTheEmptyEnding) {
  TempInstall install(
      "[jp endings]\n"
      "600\n"
      "601 む\n"
      "[jp paradigms]\n"
      "122 0x0C40 600\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  // The ending heap closes d7_0: a text of no characters, then む.
  const QByteArray d7_0 = f_bytes(install.data_folder() + "d7_0rrr.mp3");
  ASSERT_GE(d7_0.size(), 3);
  EXPECT_EQ(d7_0.right(3).left(2), QByteArray("\x00\x01", 2));
}
