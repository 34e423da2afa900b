// [omit] and [truncate]: installations with a missing or short file, for start-up tests.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/temp_install.h"
#include "common/file_bytes.h"

using testing_support::f_bytes;
using testing_support::TempInstall;

TEST(MkdictDamage, OmittedFilesAreMissingAndTheRestIsThere) {
  TempInstall install("[omit]\nd1_0\ndu8_1\ndc_1\nlv_mast\nsample.htm\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  for (const char* gone : {"d1_0rrr.mp3", "du8_1rr.mp3", "dc_1rrr.mp3", "lv_mast.mp3"})
    EXPECT_FALSE(QFileInfo::exists(install.data_folder() + gone)) << gone;
  EXPECT_FALSE(QFileInfo::exists(install.folder() + "/sample.htm"));
  for (const char* kept : {"d1_2rrr.mp3", "du8_0rr.mp3", "dc_0rrr.mp3", "lv_0.mp3"})
    EXPECT_TRUE(QFileInfo::exists(install.data_folder() + kept)) << kept;
}

TEST(MkdictDamage, TruncatedFileKeepsItsFirstBytes) {
  TempInstall install("[d53 prefixes]\n1 2 3\n4 5 6\n[d53 directory]\n1 9\n[truncate]\nd53_0 7\nd1_0 0\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  // The count still says 2 records, but the file ends inside the first.
  EXPECT_EQ(f_bytes(install.data_folder() + "d53_0rr.mp3"), QByteArray("\0\0\0\x02\0\x01\0", 7));
  EXPECT_EQ(QFileInfo(install.data_folder() + "d1_0rrr.mp3").size(), 0);
}
