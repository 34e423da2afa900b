// Ids of the user twins and of standard texts, and the phrase-by-headword index that user phrases
// leave empty.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/file_bytes.h"
#include "common/temp_install.h"
#include "data/file_kinds.h"

using testing_support::TempInstall;

// Each case must fail the install, name the line as "source.txt:<n>: " and leave no install
// folder. 0x1000000 is 16777216: "d8" ids must be below it and "du8" ids above it. Ids are
// reported in decimal: 0x1000001 is 16777217 and 0x2000001 is 33554433.
TEST(MkdictIds, OutOfRangeAndRepeatedIdsAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"[texts d8]\n0x1000000 кот\n", 2, "not below 0x1000000"},
      {"[texts du8]\n0x1000000 кот\n", 2, "not above 0x1000000"},
      {"[user headwords]\n0x1000001 0x1000001\n0x1000002 0x1000001\n0x1000001 0x1000001\n", 4,
       "I_MID 16777217 is given twice"},
      {"[user phrases]\n0x2000001\n0x2000001\n", 3, "I_MID_M 33554433 is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TempInstall install(QString::fromUtf8(c.text));
    EXPECT_FALSE(install.ok());
    EXPECT_TRUE(install.log().contains(QString("source.txt:%1: ").arg(c.line)))
        << install.log().toStdString();
    EXPECT_TRUE(install.log().contains(QString::fromUtf8(c.says))) << install.log().toStdString();
    // A refused install removes its folder entirely.
    EXPECT_FALSE(QFileInfo::exists(install.folder()));
  }
}

// du1c_2 must hold only a big-endian count of 0, so the user phrase word gets no entry by headword
// 100. du1c_3 still starts with count 1 and text id 120.
TEST(MkdictIds, UserPhraseWordsAreNotIndexedByHeadword) {
  TempInstall install(
      "[texts d8]\n120 дом\n[headwords]\n100 120\n"
      "[user phrases]\n0x2000001\n[user phrase words]\n0x2000001 1 120 100\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  const QString folder = install.data_folder();
  EXPECT_EQ(testing_support::f_bytes(folder + data::f_file_name("du1c_2")), testing_support::f_be32(0));
  // The word is still found by its text.
  EXPECT_EQ(testing_support::f_bytes(folder + data::f_file_name("du1c_3")).left(8),
            testing_support::f_be32(1) + testing_support::f_be32(120));
}
