// Paths as the kernel's table of mounts gives them, compared by whole folder names: a folder whose
// name only begins like another's is not below it. A mount point whose name holds the characters
// the table escapes reads back byte for byte.
#include "platform/core/mount_table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "common/bind_mount.h"
#include "common/private_mounts.h"

namespace {

TEST(MountTable, APathIsAtOrBelowAFolderOnlyByWholeNames) {
  const struct {
    const char* path;
    const char* folder;
    bool below;
  } cases[] = {
      {"/srv/inst", "/srv/inst", true},
      {"/srv/inst/voice", "/srv/inst", true},
      {"/srv/inst2/voice", "/srv/inst", false},
      {"/srv", "/srv/inst", false},
      {"/srv/inst", "/", true},
      {"/", "/", true},
      {"/srv/in", "/srv/inst", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
    EXPECT_EQ(platform::f_at_or_below(c.path, c.folder), c.below);
  }
}

// The table writes a blank, a tab, a new line and a backslash in a path as "\ooo"; a folder mounted
// under such a name, and mounted again from there, is read under its own name, as the root of the
// second mount too.
TEST(MountTable, EscapedPathsReadAsTheFolderIsNamed) {
  const testing_support::PrivateMounts own;
  if (!own.why_not().isEmpty()) GTEST_SKIP() << own.why_not().toStdString();
  QTemporaryDir base;
  const QString odd = base.filePath("a b\tc\nd\\e");
  const QString again = base.filePath("again");
  ASSERT_TRUE(QDir().mkdir(odd) && QDir().mkpath(again) && QDir().mkpath(base.filePath("from/x y")));
  const testing_support::BindMount first(base.filePath("from"), odd);
  if (!first.why_not().isEmpty()) GTEST_SKIP() << first.why_not().toStdString();
  const testing_support::BindMount second(odd + "/x y", again);
  ASSERT_TRUE(second.why_not().isEmpty()) << second.why_not().toStdString();
  const platform::MountTable table = platform::f_mount_table_read();
  ASSERT_EQ(table.error, 0);
  const auto at = [&](const QString& point) {
    const std::string name = QFile::encodeName(point).toStdString();
    return std::find_if(table.lines.begin(), table.lines.end(),
                        [&](const platform::MountLine& m) { return m.point == name; });
  };
  ASSERT_NE(at(odd), table.lines.end()) << "a mount point with a blank, a tab, a new line and a backslash";
  const auto second_line = at(again);
  ASSERT_NE(second_line, table.lines.end());
  EXPECT_TRUE(QString::fromStdString(second_line->root).endsWith("/from/x y")) << second_line->root;
}

}  // namespace
