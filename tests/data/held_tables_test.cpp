// Sorted tables changed in memory under a FileHold and written back once leave the bytes the same
// changes leave on the disk, and nothing reaches the disk before the write-back.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <vector>

#include "data/byte_fixture.h"
#include "data/sorted_table.h"
#include "data/table_by_path.h"
#include "platform/core/dialogs.h"
#include "platform/core/file_hooks.h"

namespace data {
namespace {

using testing_support::be;
using testing_support::ByteFiles;
using testing_support::table;

// The files' first contents: a key-only table, a table of (first, address) records with a stale
// record behind its count, and a file that is replaced whole.
const std::vector<std::pair<QString, QByteArray>> kStart = {
    {"keys", table({{{10, 4}}, {{20, 4}}, {{30, 4}}})},
    {"pairs", table({{{3, 4}, {30, 4}}, {{5, 4}, {50, 4}}, {{7, 4}, {70, 4}}}) + QByteArray(8, '\x7f')},
    {"whole", QByteArray("old contents")},
};

// Changes of every kind the user tables see, each result recorded: inserts at the front, middle
// and end (into the stale record and past the end of the file), deletions, a search, a write
// past the end that leaves a gap, a file opened "wb" and written anew.
std::vector<int> s_changes(const ByteFiles& files) {
  std::vector<int> results;
  for (const int key : {25, 5, 40, 20, 45, 1})
    results.push_back(f_ndx_ins_f(files.path("keys"), {{key, 4}}, 0));
  results.push_back(f_ndx_del1(files.path("keys"), {{30, 4}}, 4));
  results.push_back(f_ndx_ins_f(files.path("keys"), {{30, 4}}, 0));
  BinaryFile pairs;
  results.push_back(pairs.open(files.path("pairs"), "rb+"));
  for (const auto& [first, place] : std::vector<std::pair<int, int>>{{6, 3}, {1, 1}, {9, 6}, {8, 6}})
    results.push_back(s_rec_ins2(pairs, first, 0, 0, first * 10, 8, place));
  results.push_back(s_rec_del(pairs, 2, 8));
  results.push_back(f_ndx_get(7, 0, pairs, 4, 0, 4, 8, 0));
  results.push_back(pairs.seek(pairs.size() + 5) && pairs.write("end", 3) && pairs.flush());
  results.push_back(pairs.close());
  BinaryFile whole;
  results.push_back(whole.open(files.path("whole"), "wb") && whole.write("new", 3));
  results.push_back(whole.close());
  return results;
}

class HeldTables : public ::testing::Test {
 protected:
  void SetUp() override { platform::set_dialogs(&boxes); }
  void TearDown() override {
    platform::s_fault_disarm();
    platform::set_dialogs(nullptr);
  }
  void s_start(const ByteFiles& files) const {
    for (const auto& [name, bytes] : kStart) ASSERT_FALSE(files.write(name, bytes).isEmpty());
  }
  QStringList f_paths(const ByteFiles& files) const {
    QStringList paths;
    for (const auto& [name, bytes] : kStart) paths << files.path(name);
    return paths;
  }
  void expect_start(const ByteFiles& files) const {
    for (const auto& [name, bytes] : kStart) EXPECT_EQ(files.read(name), bytes) << name.toStdString();
  }
  platform::ScriptedDialogs boxes;
};

TEST_F(HeldTables, LeaveWhatTheChangesOnTheDiskLeave) {
  ByteFiles on_disk, held;
  s_start(on_disk);
  s_start(held);
  const std::vector<int> disk_results = s_changes(on_disk);
  std::vector<int> held_results;
  {
    platform::FileHold hold(f_paths(held), {});
    held_results = s_changes(held);
    expect_start(held);
    EXPECT_TRUE(hold.f_write_back());
  }
  EXPECT_EQ(held_results, disk_results);
  for (const auto& [name, bytes] : kStart)
    EXPECT_EQ(held.read(name), on_disk.read(name)) << name.toStdString();
  // The changes themselves, so that two equal failures cannot pass for equal files.
  EXPECT_EQ(on_disk.read("whole"), "new");
  EXPECT_EQ(on_disk.read("keys").left(4), QByteArray::fromHex("00000008"));
}

// Thousands of inserts and deletions at random places of tables longer than a block of the held
// bytes, keys repeated so that equal keys meet: what the held tables write back is what the same
// changes leave on the disk, each change's result too.
std::vector<int> s_many_changes(const ByteFiles& files) {
  std::mt19937 random(49);
  std::vector<int> results;
  BinaryFile records;
  BinaryFile keys;
  results.push_back(records.open(files.path("records"), "rb+"));
  results.push_back(keys.open(files.path("keys"), "rb+"));
  for (int step = 0; step < 2500; ++step) {
    const int first = static_cast<int>(random() % 3000);
    const int second = static_cast<int>(random() % 4);
    if (step % 4 == 3) {
      int count = 0;
      records.seek(0);
      count = f_be_read(4, records);
      results.push_back(s_rec_del(records, 1 + static_cast<int>(random() % static_cast<unsigned>(count)), 13));
    } else {
      const int place = f_ndx_place(records, {{first, 4}, {second, 4}}, 13);
      results.push_back(place);
      results.push_back(s_rec_ins2(records, first, second, step & 0xFF, step, 13, place));
    }
    results.push_back(f_ndx_find(keys, {{first, 4}, {second, 2}}, 0));
    if (step % 100 == 0) results.push_back(f_ndx_get(first, second, records, 4, 4, 1, 13, 0));
  }
  results.push_back(records.close());
  results.push_back(keys.close());
  return results;
}

TEST_F(HeldTables, ManyChangesAcrossBlocksLeaveWhatTheDiskLeaves) {
  // 6,000 records of 13 bytes, two to a key, and a stale record behind the count.
  QByteArray records;
  be(records, 6000, 4);
  for (int i = 0; i < 6000; ++i) {
    be(records, i / 2, 4);
    be(records, i % 2, 4);
    be(records, i & 0x7F, 1);
    be(records, i, 4);
  }
  records.append(QByteArray(13, '\x55'));
  QByteArray keys;
  be(keys, 0, 4);
  ByteFiles on_disk, held;
  for (const ByteFiles* files : {&on_disk, &held}) {
    ASSERT_FALSE(files->write("records", records).isEmpty());
    ASSERT_FALSE(files->write("keys", keys).isEmpty());
  }
  const std::vector<int> disk_results = s_many_changes(on_disk);
  std::vector<int> held_results;
  {
    platform::FileHold hold({held.path("records"), held.path("keys")}, {});
    held_results = s_many_changes(held);
    EXPECT_EQ(held.read("records"), records);
    EXPECT_TRUE(hold.f_write_back());
  }
  EXPECT_EQ(held_results, disk_results);
  EXPECT_EQ(held.read("records"), on_disk.read("records"));
  EXPECT_EQ(held.read("keys"), on_disk.read("keys"));
  EXPECT_GT(on_disk.read("records").size(), records.size());
  EXPECT_GT(on_disk.read("keys").size(), 10000);
}

TEST_F(HeldTables, WithoutAWriteBackTheDiskStaysAndTheHeldHandlesFail) {
  struct Case {
    const char* name;
    int failing_step;  // 0: no step fails, the hold ends without a write-back
  } cases[] = {{"hold dropped", 0}, {"the write-back's write fails", 1}, {"its flush fails", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteFiles files;
    s_start(files);
    BinaryFile outliving;
    {
      platform::FileHold hold(f_paths(files), {});
      s_changes(files);
      ASSERT_TRUE(outliving.open(files.path("pairs"), "rb"));
      if (c.failing_step > 0) {
        platform::s_fault_arm(c.failing_step);
        EXPECT_FALSE(hold.f_write_back());
        platform::s_fault_disarm();
      }
    }
    // A failed write writes nothing, and the write-back stops at it (the first changed file's).
    if (c.failing_step < 2) expect_start(files);
    char byte = 0;
    EXPECT_FALSE(outliving.read(&byte, 1));
    EXPECT_TRUE(outliving.failed());
  }
}

TEST_F(HeldTables, AKeptFileStaysReadableAfterItsHold) {
  ByteFiles files;
  s_start(files);
  BinaryFile first, second;
  {
    platform::FileHold hold({}, {files.path("keys")});
    ASSERT_TRUE(first.open(files.path("keys"), "rb"));
    ASSERT_TRUE(second.open(files.path("keys"), "rb"));
    first.close();
  }
  EXPECT_EQ(f_ndx_find(second, {{20, 4}}, 4), 2);
  EXPECT_EQ(second.size(), kStart[0].second.size());
}

// Tells what the file layer reports of changes.
class ReportedFailures : public platform::ChangeObserver {
 public:
  ReportedFailures() { platform::s_set_change_observer(this); }
  ~ReportedFailures() override { platform::s_set_change_observer(nullptr); }
  bool f_before_change(const QString&) override { return true; }
  void s_change_failed(const QString& path) override { written << path; }
  void s_read_failed(const QString& path, int error) override { read << qMakePair(path, error); }
  QStringList written;
  QList<QPair<QString, int>> read;
};

// A text file that an operation only appends to is never read: a disk that cannot read it does
// not stop the append, the appended bytes read back, and the write-back leaves the file's first
// bytes as they were with the new ones behind them.
TEST_F(HeldTables, AFileOnlyAppendedToIsNotRead) {
  ByteFiles files;
  const QString text = files.write("text", "0123456789");
  {
    platform::FileHold hold({text}, {});
    platform::s_read_fault_set(text, EIO);
    BinaryFile appending;
    ASSERT_TRUE(appending.open(text, "rb+"));
    EXPECT_EQ(appending.size(), 10);
    EXPECT_TRUE(appending.seek(10) && appending.write("abc", 3) && appending.flush());
    BinaryFile reading;
    ASSERT_TRUE(reading.open(text, "rb"));
    char back[3] = {};
    EXPECT_TRUE(reading.seek(10) && reading.read(back, 3));
    EXPECT_EQ(QByteArray(back, 3), "abc");
    EXPECT_EQ(reading.size(), 13);
    platform::s_read_fault_set(QString(), 0);
    EXPECT_TRUE(hold.f_write_back());
  }
  EXPECT_EQ(files.read("text"), "0123456789abc");
}

// A read of a held file's first bytes that the disk fails, whether a search's or a change's that
// moves bytes, fails with the system's error and is reported, so that the operation fails whole
// rather than going on from what it could not read; once the disk reads, the bytes are the file's
// with the appends behind them, and memory running out on the way changes nothing.
TEST_F(HeldTables, AReadTheDiskFailsIsReportedAndMemoryRunningOutChangesNothing) {
  const struct {
    const char* name;
    std::function<bool(BinaryFile&)> reads;
  } cases[] = {
      {"a search's read",
       [](BinaryFile& file) {
         char bytes[3] = {};
         return file.seek(2) && file.read(bytes, 3);
       }},
      {"an insert", [](BinaryFile& file) { return file.insert_within(0, 13, "x", 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteFiles files;
    const QString text = files.write("text", "0123456789");
    platform::FileHold hold({text}, {});
    ReportedFailures reports;
    BinaryFile file;
    ASSERT_TRUE(file.open(text, "rb+"));
    ASSERT_TRUE(file.seek(10) && file.write("abc", 3));

    platform::s_read_fault_set(text, EIO);
    EXPECT_FALSE(c.reads(file));
    platform::s_read_fault_set(QString(), 0);
    EXPECT_EQ(file.read_error(), EIO);
    EXPECT_EQ(reports.read, (QList<QPair<QString, int>>{{text, EIO}}));
    EXPECT_TRUE(reports.written.isEmpty());

    platform::s_memory_fault_arm(1);
    file.clear_failure();
    char byte = 0;
    EXPECT_THROW((void)(file.seek(0) && file.read(&byte, 1)), std::bad_alloc);
    platform::s_memory_fault_disarm();
    EXPECT_EQ(file.size(), 13);
    char whole[13] = {};
    EXPECT_TRUE(file.seek(0) && file.read(whole, 13));
    EXPECT_EQ(QByteArray(whole, 13), "0123456789abc");
    EXPECT_EQ(files.read("text"), "0123456789");
  }
}

}  // namespace
}  // namespace data
