#include "platform/core/binary_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/core/file_hooks.h"
#include "platform/core/text_file.h"

namespace {

using platform::BinaryFile;

class BinaryFileTest : public ::testing::Test {
 protected:
  // A file holding the bytes 0, 1, ..., n - 1.
  QString make_file(int n) {
    const QString path = dir_.path() + "/data.bin";
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < n; ++i) f.putChar(char(i));
    f.close();
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(BinaryFileTest, SeekSkipTellAndSize) {
  BinaryFile f;
  ASSERT_TRUE(f.open(make_file(16), "rb"));
  EXPECT_EQ(f.size(), 16);
  ASSERT_TRUE(f.seek(10));
  EXPECT_EQ(f.tell(), 10);
  ASSERT_TRUE(f.skip(-4));
  unsigned char b[2];
  ASSERT_TRUE(f.read(b, 2));
  EXPECT_EQ(b[0], 6);
  EXPECT_EQ(b[1], 7);
  EXPECT_EQ(f.tell(), 8);
  EXPECT_EQ(f.size(), 16);
  EXPECT_EQ(f.tell(), 8) << "size() keeps the position";
  EXPECT_FALSE(f.failed());
  EXPECT_FALSE(f.seek(-1));
  EXPECT_TRUE(f.failed());
}

TEST_F(BinaryFileTest, ShortReadFailsAndStaysFailed) {
  BinaryFile f;
  ASSERT_TRUE(f.open(make_file(5), "rb"));
  ASSERT_TRUE(f.seek(3));
  unsigned char b[4];
  EXPECT_FALSE(f.read(b, 4));
  EXPECT_TRUE(f.failed());
  ASSERT_TRUE(f.seek(0));
  EXPECT_TRUE(f.read(b, 1));
  EXPECT_TRUE(f.failed()) << "the failure is sticky";
  f.clear_failure();
  EXPECT_FALSE(f.failed());
}

TEST_F(BinaryFileTest, ClosedOrMissingFileFails) {
  BinaryFile f;
  EXPECT_FALSE(f.open(dir_.path() + "/missing.bin", "rb"));
  EXPECT_FALSE(f.is_open());
  unsigned char b = 0;
  EXPECT_FALSE(f.read(&b, 1));
  EXPECT_FALSE(f.write(&b, 1));
  EXPECT_FALSE(f.seek(0));
  EXPECT_FALSE(f.skip(1));
  EXPECT_EQ(f.tell(), -1);
  EXPECT_EQ(f.size(), -1);
  EXPECT_TRUE(f.failed());
  EXPECT_TRUE(f.close()) << "closing a closed file is harmless";
}

TEST_F(BinaryFileTest, WriteInPlaceAndReadBack) {
  const QString path = make_file(8);
  {
    BinaryFile f;
    ASSERT_TRUE(f.open(path, "rb+"));
    ASSERT_TRUE(f.seek(2));
    const unsigned char patch[3] = {0xAA, 0xBB, 0xCC};
    ASSERT_TRUE(f.write(patch, 3));
    EXPECT_TRUE(f.close());
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray::fromHex("0001AABBCC050607"));
}

// Accepts every change and notes the failures it is told of.
class NotingObserver : public platform::ChangeObserver {
 public:
  bool f_before_change(const QString&) override { return true; }
  void s_change_failed(const QString& path) override { failed << path; }
  QStringList failed;
};

TEST_F(BinaryFileTest, AfterAFailedChangeNothingMoreIsWrittenUntilTheObserverGoes) {
  const QString a = make_file(4);
  const QString b = dir_.path() + "/b.bin";
  const auto bytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
  };
  const char x = 'x';
  for (bool observed : {true, false}) {
    SCOPED_TRACE(observed ? "while an observer is installed" : "without an observer");
    {
      QFile fb(b);
      ASSERT_TRUE(fb.open(QIODevice::WriteOnly | QIODevice::Truncate));
      fb.write(QByteArray(4, '\0'));
    }
    NotingObserver observer;
    if (observed) platform::s_set_change_observer(&observer);
    platform::s_fault_arm(2);
    {
      BinaryFile fa;
      ASSERT_TRUE(fa.open(a, "rb+"));
      EXPECT_TRUE(fa.write(&x, 1));
      EXPECT_FALSE(fa.write(&x, 1));  // the failing step
      // Later changes: a write to another file, a new file, a whole-file rewrite.
      BinaryFile fb;
      ASSERT_TRUE(fb.open(b, "rb+"));
      EXPECT_EQ(fb.write(&x, 1), !observed);
      BinaryFile fc;
      EXPECT_EQ(fc.open(dir_.path() + "/c.bin", "wb"), !observed);
      fc.close();
      EXPECT_EQ(platform::write_lines(dir_.path() + "/d.txt", {"d"}, platform::TextEncoding::Utf8),
                !observed);
      fa.close();
    }
    platform::s_fault_disarm();
    EXPECT_EQ(bytes(b).left(1), observed ? QByteArray(1, '\0') : QByteArray("x"));
    EXPECT_EQ(QFile::exists(dir_.path() + "/c.bin"), !observed);
    EXPECT_EQ(QFile::exists(dir_.path() + "/d.txt"), !observed);
    if (observed) {
      EXPECT_EQ(observer.failed.first(), a);
      // A new observer starts a new group of changes.
      platform::s_set_change_observer(nullptr);
      BinaryFile fb;
      ASSERT_TRUE(fb.open(b, "rb+"));
      EXPECT_TRUE(fb.write(&x, 1));
      EXPECT_TRUE(fb.close());
      EXPECT_EQ(bytes(b).left(1), QByteArray("x"));
    }
  }
}

TEST_F(BinaryFileTest, MoveTransfersTheOpenFile) {
  BinaryFile a;
  ASSERT_TRUE(a.open(make_file(4), "rb"));
  BinaryFile b(std::move(a));
  EXPECT_FALSE(a.is_open());
  ASSERT_TRUE(b.is_open());
  unsigned char c[4];
  EXPECT_TRUE(b.read(c, 4));
  EXPECT_EQ(c[3], 3);
}

TEST_F(BinaryFileTest, NonAsciiPath) {
  const QString path = dir_.path() + QString::fromUtf8("/словарь_辞書.bin");
  {
    BinaryFile f;
    ASSERT_TRUE(f.open(path, "wb"));
    ASSERT_TRUE(f.write("xy", 2));
    ASSERT_TRUE(f.close());
  }
  EXPECT_EQ(QFileInfo(path).size(), 2);
}

}  // namespace
