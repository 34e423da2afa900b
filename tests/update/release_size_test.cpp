// A release file far larger than any release, or a release the installation's disk cannot hold,
// is refused before anything reads it: the run ends at once, names it and changes nothing.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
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

// The free space of the file system at `folder` and its block size, in bytes.
std::pair<qulonglong, qulonglong> f_free_and_block(const QString& folder) {
  struct statvfs fs {};
  if (statvfs(QFile::encodeName(folder).constData(), &fs) != 0) return {0, 0};
  return {static_cast<qulonglong>(fs.f_bavail) * fs.f_frsize, fs.f_frsize};
}

QString f_no_room_told(const TempFolder& dir, qulonglong needed, qulonglong free) {
  return "インストールフォルダ" + dir.folder() +
         "の空き容量が足りないため、更新を中止しました。（必要: " + QString::number(needed) +
         "バイト、空き: " + QString::number(free) + "バイト）";
}

// A release counts in whole blocks of the installation's file system, with one more for the record
// of the pair's placing: 600 KB of a megabyte's free space, and a release whose bytes would fit
// where its blocks do not.
TEST(ReleaseSize, AReleaseTheDiskCannotHoldIsRefusedBeforeItIsCopied) {
  for (const bool bytes_fit : {false, true}) {
    SCOPED_TRACE(bytes_fit ? "the bytes fit, the blocks do not" : "600 KB twice");
    TempFolder dir;
    const SmallDisk disk(dir.folder());
    if (!disk.mounted()) GTEST_SKIP() << "a file system cannot be mounted here";
    s_release_write(dir, 0755, 0755, 0644);
    ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
    const auto [free_before, block] = f_free_and_block(dir.folder());
    ASSERT_GT(block, 0u);
    const auto blocks_of = [block](qulonglong size) { return (size + block - 1) / block * block; };
    const qulonglong module_size = static_cast<qulonglong>(c_new_module_bytes.size());
    // The program's blocks: twice that (its copy) with the module's blocks and the record's
    // exceed the free space, while the bytes of the copies do not.
    const qulonglong program_blocks =
        bytes_fit ? (free_before - module_size + block - 1) / 2 / block * block : 600 * 1024;
    const qulonglong program_size = bytes_fit ? program_blocks - block + 1 : program_blocks;
    dir.s_file_write("nelvo.new", f_bytes(static_cast<qsizetype>(program_size), 'b'), 0644);
    const qulonglong free = free_before - program_blocks;
    const qulonglong needed = program_blocks + blocks_of(module_size) + block;
    if (bytes_fit) {
      ASSERT_LE(program_size + module_size, free);
    }
    ASSERT_GT(needed, free);
    const QStringList before = dir.f_entries();
    EXPECT_EQ(f_told_in_child(), f_no_room_told(dir, needed, free));
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    EXPECT_EQ(f_settings_version(), "2.08.999");
  }
}

}  // namespace
