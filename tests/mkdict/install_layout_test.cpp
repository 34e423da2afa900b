// An empty source gives a complete installation: every file in place, each in its empty shape.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "common/temp_install.h"
#include "data/file_kinds.h"
#include "common/file_bytes.h"

using testing_support::f_bytes;
using testing_support::TempInstall;

namespace {

// Expected names come from the data layer's own naming, so this test follows whatever file names
// the data layer gives rather than a copy kept here.
QString f_disk(std::string_view base) { return data::f_file_name(base); }

}  // namespace

TEST(MkdictLayout, EmptySourceWritesEveryFileAndNothingElse) {
  // The source holds no section at all, yet every file must still be written.
  TempInstall install("# nothing but a comment\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();

  QStringList expected;
  // Expected set is the data layer's two file tables plus the catalogue pair and the six tutor
  // lists, which are not in those tables.
  for (const auto base : data::kStandardFiles) expected << f_disk(base);
  for (const auto base : data::kUserFiles) expected << f_disk(base);
  expected << "dc_0rrr.mp3"
           << "dc_1rrr.mp3"
           << "lv_0.mp3"
           << "lv_1.mp3"
           << "lv_2.mp3"
           << "lv_3.mp3"
           << "lv_4.mp3"
           << "lv_mast.mp3";
  // Both lists are sorted because QStringList equality depends on order, and entryList's order
  // need not match the order built here.
  expected.sort();
  QStringList written = QDir(install.data_folder()).entryList(QDir::Files);
  written.sort();
  EXPECT_EQ(written, expected);
  // Only the frame page sits in the installation folder itself; every data file goes to
  // data_folder().
  EXPECT_EQ(QDir(install.folder()).entryList(QDir::Files), QStringList{"sample.htm"});
  // 39 standard, 45 user, 2 catalogue and 6 tutor files make 92; the listing comparison alone
  // would pass if a table shrank on both sides.
  EXPECT_EQ(expected.size(), 39 + 45 + 2 + 6);
}

TEST(MkdictLayout, StandardFilesAreEmptyHeapsOrZeroCounts) {
  TempInstall install("");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  // Empty heaps are written as zero-byte files; d53_0 is a zero count plus its 76-byte directory
  // (80 bytes); every other standard file is a 4-byte zero count.
  const QStringList heaps = {"d04_0", "d05_0", "d681_0", "d682_0", "d7_0", "d8_0"};
  for (const auto base : data::kStandardFiles) {
    // The base is a string_view with no terminating NUL, so its size is passed explicitly.
    const QString name = QString::fromLatin1(base.data(), static_cast<qsizetype>(base.size()));
    const QString path = install.data_folder() + f_disk(base);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const QByteArray bytes = f_bytes(path);
    if (name == "d53_0")
      EXPECT_EQ(bytes, QByteArray(4 + 76, '\0')) << "d53_0: zero count and an all-zero directory";
    else if (heaps.contains(name))
      EXPECT_TRUE(bytes.isEmpty()) << name.toStdString();
    else
      EXPECT_EQ(bytes, QByteArray(4, '\0')) << name.toStdString();
  }
}

TEST(MkdictLayout, UserFilesAreInTheirResetState) {
  TempInstall install("");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  for (int n = 0; n < data::kUserFileCount; ++n) {
    const auto base = data::kUserFiles[static_cast<std::size_t>(n)];
    const QString path = install.data_folder() + f_disk(base);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // The data layer decides per index which user files are heaps (empty) and which are tables (a
    // 4-byte zero count).
    const QByteArray expected = data::f_user_file_is_heap(n) ? QByteArray() : QByteArray(4, '\0');
    EXPECT_EQ(f_bytes(path), expected) << std::string(base);
  }
  // The heaps by name, so that a wrong heap table in the data layer is caught here too.
  for (const char* heap : {"du04_0rr.mp3", "du681_0.mp3", "du682_0.mp3", "du8_0rr.mp3"})
    EXPECT_EQ(QFileInfo(install.data_folder() + heap).size(), 0) << heap;
}

TEST(MkdictLayout, EmptyCatalogueAndTutorLists) {
  TempInstall install("");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  // An empty catalogue file still holds the 3-byte UTF-8 byte order mark.
  EXPECT_EQ(f_bytes(install.data_folder() + "dc_0rrr.mp3"), QByteArray("\xEF\xBB\xBF"));
  EXPECT_EQ(f_bytes(install.data_folder() + "dc_1rrr.mp3"), QByteArray("\xEF\xBB\xBF"));
  // lv_0 to lv_4 are checked as empty; lv_mast is left out of this loop.
  for (int n = 0; n < 5; ++n) {
    const QString path = install.data_folder() + QString("lv_%1.mp3").arg(n);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
  }
}

TEST(MkdictLayout, FramePageShowsTheTextPageAndTheDictionaryPageInFrameDic) {
  TempInstall install("");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  const QString page = QString::fromUtf8(f_bytes(install.folder() + "/sample.htm"));
  EXPECT_TRUE(page.contains(R"(<frame src="samp0.htm")")) << page.toStdString();
  EXPECT_TRUE(page.contains(R"(<frame src="samp1.htm" name="dic">)")) << page.toStdString();
  EXPECT_TRUE(page.contains("charset=utf-8"));
}

TEST(MkdictLayout, BundledSampleBuilds) {
  // NELVO_SOURCE_DIR comes from the build and points at the source tree, so the sample bundled
  // with it is built as it ships.
  QFile file(QStringLiteral(NELVO_SOURCE_DIR) + "/sample/sample.txt");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  TempInstall install(QString::fromUtf8(file.readAll()));
  // EXPECT rather than ASSERT, so the log is still printed on failure.
  EXPECT_TRUE(install.ok()) << install.log().toStdString();
}
