#include "platform/core/binary_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/failing_file.h"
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

// Lowers this process's file size limit, so that writes past it fail as on a full disk, and
// puts the limit back when it goes.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit capped = old_;
    capped.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &capped) == 0;
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = nullptr;
  bool ok_ = false;
};

// size() while the file is open, step by step, and the length the file has once closed: writes
// still in the stdio buffer count, writes that failed do not, and asking sends nothing out (the
// rows whose flush fails hold their bytes in the buffer until then).
TEST_F(BinaryFileTest, SizeIsTheLengthTheFileWillHave) {
  enum class Op { Seek, Write, Flush, Cap, FailNext };
  struct Step {
    Op op;
    std::int64_t arg;  // offset, byte count or size cap
    std::int64_t size_after;
  };
  struct Case {
    const char* name;
    const char* mode;
    int initial;  // bytes in the file before the open
    std::int64_t size_at_open;
    std::int64_t closed_length;
    std::vector<Step> steps;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"wb: new bytes in the buffer, then past it", "wb", 100, 0, 5010,
       {{Op::Write, 10, 10}, {Op::Write, 5000, 5010}}},
      {"rb+: in the middle, across the end, past the end", "rb+", 100, 100, 301,
       {{Op::Seek, 40, 100}, {Op::Write, 10, 100}, {Op::Seek, 95, 100}, {Op::Write, 10, 105},
        {Op::Seek, 300, 105}, {Op::Write, 1, 301}, {Op::Flush, 0, 301}}},
      {"rb: an empty file", "rb", 0, 0, 0, {}},
      {"rb: a mapped file", "rb", 100, 100, 100, {}},
      {"wb: a write that fails part way", "wb", 0, 0, 2000,
       {{Op::Write, 3000, 3000}, {Op::Cap, 2000, 3000}, {Op::Write, 20000, 2000}}},
      {"rb+: buffered bytes that cannot be flushed", "rb+", 100, 100, 1000,
       {{Op::Write, 3000, 3000}, {Op::Cap, 1000, 3000}, {Op::Flush, 0, 1000}}},
      {"rb+: a refused write keeps the buffered ones", "rb+", 100, 100, 150,
       {{Op::Seek, 100, 100}, {Op::Write, 50, 150}, {Op::FailNext, 0, 150}, {Op::Write, 10, 150}}},
      {"rb+: a refused flush keeps the buffered bytes", "rb+", 100, 100, 150,
       {{Op::Seek, 100, 100}, {Op::Write, 50, 150}, {Op::FailNext, 0, 150}, {Op::Flush, 0, 150}}},
  };
  // clang-format on
  const std::vector<char> bytes(20000, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = make_file(c.initial);
    std::unique_ptr<FileSizeCap> cap;
    bool failing = false;  // every write and flush from here on fails
    BinaryFile f;
    ASSERT_TRUE(f.open(path, c.mode));
    EXPECT_EQ(f.size(), c.size_at_open);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i + 1));
      switch (s.op) {
        case Op::Seek:
          ASSERT_TRUE(f.seek(s.arg));
          break;
        case Op::Write:
          EXPECT_EQ(f.write(bytes.data(), static_cast<std::size_t>(s.arg)), !failing);
          break;
        case Op::Flush:
          EXPECT_EQ(f.flush(), !failing);
          break;
        case Op::Cap:
          cap = std::make_unique<FileSizeCap>(static_cast<rlim_t>(s.arg));
          ASSERT_TRUE(cap->ok());
          failing = true;
          break;
        case Op::FailNext:
          platform::s_fault_arm(1);
          failing = true;
          break;
      }
      EXPECT_EQ(f.size(), s.size_after);
    }
    platform::s_fault_disarm();
    const std::int64_t last = f.size();
    f.close();
    cap.reset();
    EXPECT_EQ(QFileInfo(path).size(), c.closed_length);
    EXPECT_EQ(last, c.closed_length);
  }
}

TEST_F(BinaryFileTest, SizeSeesWhatAnotherHandleWroteOut) {
  const QString path = make_file(8);
  BinaryFile reader;
  ASSERT_TRUE(reader.open(path, "rb+"));
  unsigned char b[4];
  ASSERT_TRUE(reader.read(b, 4));
  EXPECT_EQ(reader.size(), 8);
  BinaryFile writer;
  ASSERT_TRUE(writer.open(path, "rb+"));
  ASSERT_TRUE(writer.seek(8));
  ASSERT_TRUE(writer.write("abcd", 4));
  ASSERT_TRUE(writer.flush());
  EXPECT_EQ(reader.size(), 12);
  EXPECT_TRUE(reader.read(b, 4));
  EXPECT_EQ(b[3], 7);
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

// A file from outside, opened "r", is read through windows of its bytes: reads at random places
// and across windows give the file's bytes, a read past its end fails, and a file another program
// cuts short while it is open fails the reads past its new end instead of ending the program.
TEST_F(BinaryFileTest, AFileOpenedForReadingFromOutsideReadsAsItIsAndFailsPastItsEnd) {
  const int n = 300000;
  const QString path = make_file(n);
  BinaryFile file;
  ASSERT_TRUE(file.open(path, "r"));
  EXPECT_EQ(file.size(), n);
  std::mt19937 random(3);
  for (int round = 0; round < 2000; ++round) {
    const int at = static_cast<int>(random() % n);
    const int length = std::min<int>(static_cast<int>(random() % 20000), n - at);
    std::vector<char> bytes(static_cast<std::size_t>(length));
    ASSERT_TRUE(file.seek(at) && file.read(bytes.data(), bytes.size())) << at << "+" << length;
    EXPECT_EQ(file.tell(), at + length);
    for (int k = 0; k < length; k += 97)
      ASSERT_EQ(bytes[static_cast<std::size_t>(k)], char(at + k)) << at + k;
  }
  char two[2] = {};
  EXPECT_FALSE(file.seek(n - 1) && file.read(two, 2));
  EXPECT_TRUE(file.failed());
  EXPECT_EQ(file.read_error(), 0);

  // The first 160,000 bytes read last: what the windows hold then lies below them.
  file.clear_failure();
  std::vector<char> first(160000);
  ASSERT_TRUE(file.seek(0) && file.read(first.data(), first.size()));
  ASSERT_TRUE(QFile::resize(path, 1000));
  char byte = 0;
  EXPECT_TRUE(file.seek(999) && file.read(&byte, 1));
  EXPECT_EQ(byte, char(999 % 256));
  EXPECT_FALSE(file.seek(290000) && file.read(&byte, 1));
  EXPECT_EQ(file.size(), 1000);
}

// Notes every failed read and open it is told of, with the system's error.
class FailureLog : public platform::ChangeObserver {
 public:
  FailureLog() { platform::s_set_change_observer(this); }
  ~FailureLog() override { platform::s_set_change_observer(nullptr); }
  FailureLog(const FailureLog&) = delete;
  FailureLog& operator=(const FailureLog&) = delete;
  bool f_before_change(const QString&) override { return true; }
  void s_change_failed(const QString&) override {}
  void s_read_failed(const QString& path, int error) override {
    reads << path + ": " + QString::number(error);
  }
  bool f_open_failed(const QString& path, int error) override {
    opens << path + ": " + QString::number(error);
    return true;
  }
  QStringList reads;
  QStringList opens;
};

// A dictionary file opened "rb" is read through windows, never mapped: cut short under its reader,
// a read past its new end fails with EIO (the file changed meanwhile) and is told, and the program
// goes on; a read past the end of a file that was not cut is a short read, no failure of the disk.
TEST_F(BinaryFileTest, ADictionaryFileCutShortUnderItsReaderFailsTheReadAndTellsIt) {
  const int n = 300000;
  const QString path = make_file(n);
  FailureLog log;
  BinaryFile file;
  ASSERT_TRUE(file.open(path, "rb"));
  char byte = 0;
  ASSERT_TRUE(file.seek(250000) && file.read(&byte, 1));
  EXPECT_FALSE(file.seek(n) && file.read(&byte, 1));
  EXPECT_EQ(file.read_error(), 0);
  EXPECT_EQ(log.reads, QStringList());

  file.clear_failure();
  ASSERT_TRUE(QFile::resize(path, 1000));
  EXPECT_FALSE(file.seek(290000) && file.read(&byte, 1));
  EXPECT_EQ(file.read_error(), EIO);
  EXPECT_EQ(log.reads, QStringList({path + ": " + QString::number(EIO)}));
}

// The only map is of a standard file, asked for by name of its kind.
TEST_F(BinaryFileTest, AStandardFileOpenedMappedReadsAsItIs) {
  BinaryFile file;
  ASSERT_TRUE(file.open_mapped(make_file(5000)));
  std::vector<unsigned char> b(2000);
  ASSERT_TRUE(file.seek(4095) && file.read(b.data(), 2));
  EXPECT_EQ(b[0], 4095 % 256);
  EXPECT_EQ(b[1], 4096 % 256);
  EXPECT_FALSE(file.read(b.data(), b.size()));
  EXPECT_EQ(file.size(), 5000);
}

// A disk that fails (a file system whose reads fail from a page on, with EIO, or ETIMEDOUT as a
// network's may): the read there fails with that error, never as a short file and never ending the
// program; the pages before it read as they are. A dictionary file's failure is told to the change observer,
// one from outside
// ("r") is its reader's to tell.
TEST_F(BinaryFileTest, AReadTheDiskFailsGivesTheDisksErrorInEveryMode) {
  const int n = 3 * 4096 + 100;
  const QString path = make_file(n);
  testing_support::FailingFile disk(path, dir_.path());
  if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
  ASSERT_EQ(disk.why_not(), QString());
  for (const char* mode : {"r", "rb", "rb+"}) {
    for (const auto& [from, error] : {std::pair{0, EIO}, std::pair{8192, ETIMEDOUT}}) {
      SCOPED_TRACE(std::string(mode) + ", failing from " + std::to_string(from));
      ASSERT_TRUE(disk.s_reads_fail_from(from, error));
      FailureLog log;
      BinaryFile file;
      ASSERT_TRUE(file.open(path, mode));
      char bytes[100] = {};
      if (from > 0) {
        ASSERT_TRUE(file.seek(from - 100) && file.read(bytes, 100));
        EXPECT_EQ(bytes[99], char((from - 1) % 256));
      }
      EXPECT_FALSE(file.seek(from + 10) && file.read(bytes, 100));
      EXPECT_TRUE(file.failed());
      EXPECT_EQ(file.read_error(), error);
      const QStringList told =
          std::string(mode) == "r" ? QStringList() : QStringList({path + ": " + QString::number(error)});
      EXPECT_EQ(log.reads, told);
      file.close();
      ASSERT_TRUE(disk.s_reads_fail_from(-1, 0));
    }
  }
}

// An open the system refuses: false in every mode, told to the change observer with the system's
// error for a dictionary file, left to its reader for a file from outside.
TEST_F(BinaryFileTest, AnOpenTheSystemRefusesIsToldWithItsError) {
  const QString path = make_file(100);
  testing_support::FailingFile disk(path, dir_.path());
  if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
  ASSERT_EQ(disk.why_not(), QString());
  ASSERT_TRUE(disk.s_opens_fail(EACCES));
  for (const char* mode : {"r", "rb", "rb+"}) {
    SCOPED_TRACE(mode);
    FailureLog log;
    BinaryFile file;
    EXPECT_FALSE(file.open(path, mode));
    const QStringList told =
        std::string(mode) == "r" ? QStringList() : QStringList({path + ": " + QString::number(EACCES)});
    EXPECT_EQ(log.opens, told);
  }
}

}  // namespace
