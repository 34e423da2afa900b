// A release file far larger than any release, or a release the installation's disk cannot hold,
// is refused before anything reads it: the run ends at once, names it and changes nothing.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

// Far less than hashing 100 GB takes; a run that reads the file fails the test by running out.
constexpr unsigned c_run_time_limit = 30;

QString f_told_in_child() {
  return f_child_run_told([] { return true; }, c_run_time_limit);
}

TEST(ReleaseSize, AHugeSparseReleaseFileIsRefusedBeforeItIsRead) {
  constexpr qint64 c_huge = qint64{100} << 30;
  for (const QString& entry : {QString("nelvo.new"), c_new_module}) {
    SCOPED_TRACE(entry.toStdString());
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    QFile huge(dir.folder() + "/" + entry);
    ASSERT_TRUE(huge.resize(c_huge));
    const QStringList before = dir.f_entries();
    EXPECT_EQ(f_told_in_child(), dir.folder() + "/" + entry + "が大きすぎるため（" + QString::number(c_huge) +
                                     "バイト）、更新を中止しました。");
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    EXPECT_EQ(f_settings_version(), "2.08.999");
  }
}

// A file system of 1 MB mounted over the installation folder while it lives.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& folder) : folder_(QFile::encodeName(folder)) {
    mounted_ = mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  QByteArray folder_;
  bool mounted_ = false;
};

TEST(ReleaseSize, AReleaseTheDiskCannotHoldIsRefusedBeforeItIsCopied) {
  TempFolder dir;
  const SmallDisk disk(dir.folder());
  if (!disk.mounted()) GTEST_SKIP() << "a file system cannot be mounted here";
  s_release_write(dir, 0755, 0755, 0644);
  // 600 KB of the megabyte: the copy would need as much again.
  dir.s_file_write("nelvo.new", f_bytes(600 * 1024, 'b'), 0644);
  const QStringList before = dir.f_entries();
  const QString told = f_told_in_child();
  EXPECT_TRUE(told.startsWith("インストールフォルダ" + dir.folder() +
                              "の空き容量が足りないため、更新を中止しました。（必要: " +
                              QString::number(600 * 1024 + c_new_module_bytes.size()) + "バイト、空き: "))
      << told.toStdString();
  EXPECT_EQ(dir.f_entries(), before);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(f_settings_version(), "2.08.999");
}

}  // namespace
