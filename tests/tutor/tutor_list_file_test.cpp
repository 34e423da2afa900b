// The tutor's list files read in each encoding they may be in, and written back the same way.
#include "tutor/tutor_list_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/file_bytes.h"
#include "common/qt_print.h"
#include "platform/core/file_hooks.h"

namespace {

using testing_support::f_bytes;
using testing_support::s_put;

// Only the file's own mark is taken off: a U+FEFF that opens the first item, or a later one, is
// the user's and comes back when the list is saved.
TEST(TutorListFile, AMarkAfterTheFilesOwnIsPartOfTheItem) {
  const QString mark(QChar(0xFEFF));
  struct Case {
    const char* what;
    QByteArray bytes;
    ListEncoding encoding;
  } cases[] = {
      {"UTF-8", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\r\n\xEF\xBB\xBFy\r\n"), ListEncoding::Utf8},
      {"UTF-16LE", QByteArray("\xFF\xFE\xFF\xFEx\0\r\0\n\0\xFF\xFEy\0\r\0\n\0", 18), ListEncoding::Utf16Le},
      {"UTF-16BE", QByteArray("\xFE\xFF\xFE\xFF\0x\0\r\0\n\xFE\xFF\0y\0\r\0\n", 18), ListEncoding::Utf16Be},
  };
  QTemporaryDir dir;
  const QString path = dir.path() + "/list.vwl";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(s_put(path, c.bytes));
    const std::optional<ListFile> list = f_list_read(path);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->encoding, c.encoding);
    EXPECT_EQ(list->items, QStringList({mark + "x", mark + "y"}));
    ASSERT_TRUE(s_list_write(path, list->items, list->encoding));
    EXPECT_EQ(f_bytes(path), c.bytes);
  }
}

// A level list is the user's: a save that fails at its write, its flush or its rename leaves the
// old list whole and nothing beside it.
TEST(TutorListFile, ASaveThatFailsAtAnyStepLeavesTheListAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/lv_0.mp3";
  const QByteArray old_bytes("\xEF\xBB\xBFold\r\n");
  const QStringList items{"new", QString::fromUtf8("слово")};
  ASSERT_TRUE(s_put(path, old_bytes));
  platform::s_fault_arm(0);
  ASSERT_TRUE(s_list_write(path, items, ListEncoding::Utf8));
  const int steps = platform::f_fault_steps();
  EXPECT_EQ(steps, 3) << "a write, a flush and a rename";
  const QByteArray new_bytes = f_bytes(path);
  for (int n = 1; n <= steps; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(s_put(path, old_bytes));
    platform::s_fault_arm(n);
    EXPECT_FALSE(s_list_write(path, items, ListEncoding::Utf8));
    EXPECT_EQ(f_bytes(path), old_bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"lv_0.mp3"}));
  }
  platform::s_fault_disarm();
  ASSERT_TRUE(s_list_write(path, items, ListEncoding::Utf8));
  EXPECT_EQ(f_bytes(path), new_bytes);
}

}  // namespace
