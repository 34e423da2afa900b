#include "common/qt_print.h"
#include "common/temp_install.h"
#include "data/file_slots.h"
#include "platform/core/dialogs.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempInstall;

// A source whose d53_0 holds `records` prefix records and a directory with member k at
// 1000 + k; the unread words hold values a misaligned reader would pick up.
QString f_d53_source(int records, const QString& extra = {}) {
  QString source = "[d53 prefixes]\n";
  for (int i = 1; i <= records; ++i) source += QString("%1 %2 %3\n").arg(i).arg(100 + i).arg(200 + i);
  source += "[d53 directory]\nunread1 777777\nunread2 888888\n";
  for (int k = 1; k <= 17; ++k) source += QString("%1 %2\n").arg(k).arg(1000 + k);
  return source + extra;
}

data::SubTableOffsets f_read_offsets(const TempInstall& install) {
  data::MainState m;
  m.install_folder = install.folder() + "/";
  data::s_file_paths_build(m);
  data::s_slots_open(m);
  data::SubTableOffsets offsets = m.sub_table;
  data::s_slots_close(m);
  return offsets;
}

TEST(SubTableDirectory, ReadBehindTheRecordsSkippingTheUnreadWords) {
  data::SubTableOffsets expected;
  for (int k = 0; k < 17; ++k) expected[k] = 1000 + k + 1;
  for (int records : {0, 1, 3}) {
    TempInstall install(f_d53_source(records));
    ASSERT_TRUE(install.ok()) << install.log().toStdString();
    EXPECT_EQ(f_read_offsets(install), expected) << records << " records";
  }
}

// A count whose records and directory would run past the end of the file reads no offsets.
TEST(SubTableDirectory, DamagedFileLeavesEveryOffsetZero) {
  TempInstall install(f_d53_source(3, "[truncate]\nd53_0 40\n"));
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  EXPECT_EQ(f_read_offsets(install), data::SubTableOffsets{});
}

}  // namespace
