// Held files written back on a real FAT mount (fusefat), whose driver places a write wrongly on a
// descriptor that has been read from, refuses a write starting at the end of a file of one
// cluster, and loses one starting at the end of a file of whole clusters. The bytes must come out
// as on any disk, the clusters' edges included (2048 bytes on this image).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/fat_mount.h"
#include "platform/core/binary_file.h"

namespace {

using platform::BinaryFile;

QByteArray f_counting(int n) {
  QByteArray bytes(n, '\0');
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

TEST(HeldWriteBackFat, ChangesAndAppendsLeaveTheBytesOfAnyDisk) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/fat";
  const testing_support::FatMount fat(dir.path() + "/fat.img", folder, "rw+", "32M");
  if (!fat.why_not().isEmpty()) GTEST_SKIP() << fat.why_not().toStdString();

  const struct {
    const char* name;
    std::function<bool(BinaryFile&, int)> change;  // given the file's length
    std::function<void(QByteArray&)> expected;
  } changes[] = {
      {"an append to a file never read",
       [](BinaryFile& f, int n) { return f.seek(n) && f.write("XYZ", 3); },
       [](QByteArray& b) { b.append("XYZ"); }},
      {"a change near the start and an append",
       [](BinaryFile& f, int n) { return f.seek(0) && f.write("Q", 1) && f.seek(n) && f.write("XYZ", 3); },
       [](QByteArray& b) {
         b[0] = 'Q';
         b.append("XYZ");
       }},
      {"a change of the last byte", [](BinaryFile& f, int n) { return f.seek(n - 1) && f.write("Q", 1); },
       [](QByteArray& b) { b[b.size() - 1] = 'Q'; }},
      {"a change in the middle",
       [](BinaryFile& f, int n) { return f.seek(n / 2) && f.write("Q", 1); },
       [](QByteArray& b) { b[b.size() / 2] = 'Q'; }},
  };
  int file = 0;
  for (const int length : {1, 100, 2047, 2048, 2049, 4096, 6144, 10000}) {
    for (const auto& c : changes) {
      SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(length) + " bytes");
      // A file of its own each time: the driver cannot truncate one in place.
      const QString path = folder + "/f" + QString::number(++file);
      {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(f_counting(length)), length);
      }
      QByteArray expected = f_counting(length);
      c.expected(expected);
      {
        platform::FileHold hold({path}, {});
        BinaryFile f;
        ASSERT_TRUE(f.open(path, "rb+"));
        ASSERT_TRUE(c.change(f, length));
        ASSERT_TRUE(f.close());
        EXPECT_TRUE(hold.f_write_back());
      }
      QFile in(path);
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      EXPECT_EQ(in.readAll(), expected);
    }
  }
}

}  // namespace
