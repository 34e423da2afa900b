// Sorted tables changed in memory under a FileHold and written back once leave the bytes the same
// changes leave on the disk, and nothing reaches the disk before the write-back.
#include <gtest/gtest.h>

#include <functional>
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

}  // namespace
}  // namespace data
