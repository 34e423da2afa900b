// The tables a deletion holds in memory against the same deletions made on the file: the same
// results on the way, and the same bytes at the end, the stale records behind the count too.
#include "userdic/pair_tables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "common/file_bytes.h"
#include "data/table_by_path.h"

namespace {

using data::NdxKey;

// A table of `count` records (id 4, number 1, dictionary 2) sorted by all three, ids shared by
// up to three records, and `junk` bytes behind the records.
QByteArray f_table(std::mt19937& rng, int count, int junk) {
  std::vector<std::array<int, 3>> records;
  std::uniform_int_distribution<int> dic(1, 3);
  int id = 100;
  while (static_cast<int>(records.size()) < count) {
    id += 1 + static_cast<int>(rng() % 3);
    const int numbers = 1 + static_cast<int>(rng() % 3);
    for (int n = 1; n <= numbers && static_cast<int>(records.size()) < count; ++n)
      records.push_back({id, n, dic(rng)});
  }
  QByteArray bytes;
  const auto put = [&bytes](int value, int width) {
    for (int i = width - 1; i >= 0; --i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(count, 4);
  for (const auto& r : records) {
    put(r[0], 4);
    put(r[1], 1);
    put(r[2], 2);
  }
  for (int i = 0; i < junk; ++i) bytes.append(static_cast<char>(rng() & 0xFF));
  return bytes;
}

bool s_file_write(const QString& path, const QByteArray& bytes) {
  QFile out(path);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

TEST(PairTablesTest, DeletionsInMemoryLeaveWhatTheSameDeletionsOnTheFileLeave) {
  QTemporaryDir dir;
  for (const int seed : {1, 2, 3, 4}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int count = seed == 1 ? 1 : 40 * seed;
    const QByteArray table = f_table(rng, count, seed == 2 ? 0 : 13);
    const QString on_disk = dir.filePath("disk.mp3");
    data::MainState m;
    m.user_file_path[data::du03_8] = dir.filePath("memory.mp3");
    ASSERT_TRUE(s_file_write(on_disk, table));
    ASSERT_TRUE(s_file_write(m.user_file_path[data::du03_8], table));
    userdic::PairTables t(m, QStringLiteral("test"));
    // Keys present and absent, by all fields and by the id alone (a search for any of its
    // records), the front, middle and end of the table alike.
    for (int step = 0; step < 3 * count; ++step) {
      const int id = 100 + static_cast<int>(rng() % (2 * count + 4));
      const int number = 1 + static_cast<int>(rng() % 3);
      const int dic = 1 + static_cast<int>(rng() % 3);
      const NdxKey full{{id, 4}, {number, 1}, {dic, 2}};
      switch (rng() % 4) {
        case 0:
          ASSERT_EQ(t.f_find(data::du03_8, NdxKey{{id, 4}}, 7),
                    data::f_ndx_ins_f(on_disk, NdxKey{{id, 4}}, 7))
              << step;
          break;
        case 1:
          ASSERT_EQ(t.f_get(data::du03_8, id, number, 4, 1, 2, 7), [&] {
            platform::BinaryFile file;
            return file.open(on_disk, "rb") ? data::f_ndx_get(id, number, file, 4, 1, 2, 7, 0) : -2;
          }()) << step;
          break;
        case 2:
          ASSERT_EQ(t.f_del_adrs(data::du03_8, id, number, 4, 1, 2, 7),
                    data::f_ndx_del_adrs(on_disk, id, number, 4, 1, 2, 7))
              << step;
          break;
        default:
          ASSERT_EQ(t.f_del(data::du03_8, full, 7), data::f_ndx_del1(on_disk, full, 7)) << step;
      }
    }
    // All but three of what is left, from the front.
    while (t.f_count(data::du03_8) > 3) {
      ASSERT_TRUE(t.s_rec_del(data::du03_8, 1, 7));
      platform::BinaryFile file;
      ASSERT_TRUE(file.open(on_disk, "rb+"));
      ASSERT_TRUE(data::s_rec_del(file, 1, 7));
    }
    ASSERT_TRUE(t.s_write());
    EXPECT_EQ(testing_support::f_bytes(m.user_file_path[data::du03_8]), testing_support::f_bytes(on_disk));
  }
}

}  // namespace
