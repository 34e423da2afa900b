// The catalogue: names in dc_0, attribute lines in dc_1, UTF-8 with the mark and CR LF.
#include <gtest/gtest.h>

#include "common/temp_install.h"
#include "common/file_bytes.h"

using testing_support::f_bytes;
using testing_support::TempInstall;

TEST(MkdictCatalogue, NamesAndAttributeLinesInSourceOrder) {
  const QString identity = "ID-0123456789-0123456789-0123456789-abc";  // 39 characters
  TempInstall install(
      "[catalogue]\n"
      "7 | 0 | 20240105093000 | 10 | " +
      identity +
      " | Taro5 | Путешествие | 2\n"
      "123 | 1 | 20231231235959 | 1 | - |  | 旅行\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();

  EXPECT_EQ(f_bytes(install.data_folder() + "dc_0rrr.mp3"),
            QByteArray("\xEF\xBB\xBF") + QString("Путешествие | 2\r\n旅行\r\n").toUtf8());
  // Number in three places, lock, stamp, identity, digits of the count, count, owner length in
  // two places, owner.
  EXPECT_EQ(f_bytes(install.data_folder() + "dc_1rrr.mp3"),
            QByteArray("\xEF\xBB\xBF") + QByteArray("  7020240105093000") + identity.toUtf8() +
                "210 5Taro5\r\n" + "123120231231235959MKDICT000000000000000000000000000000123" + "11 0\r\n");
}
