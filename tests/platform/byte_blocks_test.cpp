// The held file's bytes in blocks read back what one flat array would hold after the same
// writes, inserts and erases, across block ends and splits.
#include "platform/core/byte_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using platform::ByteBlocks;
using Bytes = std::vector<unsigned char>;

Bytes f_all(const ByteBlocks& blocks) {
  Bytes out(static_cast<std::size_t>(blocks.size()));
  EXPECT_EQ(blocks.read(0, out.data(), out.size()), out.size());
  Bytes visited;
  blocks.f_each_from(0, [&](const unsigned char* b, std::size_t n) {
    visited.insert(visited.end(), b, b + n);
    return true;
  });
  EXPECT_EQ(visited, out);
  return out;
}

Bytes f_random(std::mt19937& random, std::size_t n) {
  Bytes b(n);
  for (unsigned char& c : b) c = static_cast<unsigned char>(random());
  return b;
}

TEST(ByteBlocks, ReadBackWhatAFlatArrayHoldsAfterTheSameChanges) {
  for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
    SCOPED_TRACE(block);
    std::mt19937 random(static_cast<unsigned>(block));
    ByteBlocks blocks(block);
    Bytes flat;
    for (int step = 0; step < 3000; ++step) {
      const auto size = static_cast<std::int64_t>(flat.size());
      const std::size_t n = random() % 20;
      const std::int64_t at = static_cast<std::int64_t>(random() % (flat.size() + 30));
      const Bytes bytes = f_random(random, n);
      switch (random() % 5) {
        case 0:  // a write over, across and past the end (a gap of zeros)
          blocks.write(at, bytes.data(), n);
          if (at + static_cast<std::int64_t>(n) > size) flat.resize(static_cast<std::size_t>(at) + n);
          std::copy(bytes.begin(), bytes.end(), flat.begin() + at);
          break;
        case 1:  // zeros
          blocks.write(at, nullptr, n);
          if (at + static_cast<std::int64_t>(n) > size) flat.resize(static_cast<std::size_t>(at) + n);
          std::fill_n(flat.begin() + at, n, 0);
          break;
        case 2:
        case 3: {
          const std::int64_t place = std::min(at, size);
          blocks.insert(place, bytes.data(), n);
          flat.insert(flat.begin() + place, bytes.begin(), bytes.end());
          break;
        }
        default: {
          const std::int64_t from = std::min(at, size);
          const std::size_t gone = std::min<std::size_t>(n, flat.size() - static_cast<std::size_t>(from));
          blocks.erase(from, gone);
          flat.erase(flat.begin() + from, flat.begin() + from + static_cast<std::ptrdiff_t>(gone));
          break;
        }
      }
      ASSERT_EQ(blocks.size(), static_cast<std::int64_t>(flat.size())) << "step " << step;
      // A read anywhere, short at the end as fread is.
      const std::int64_t from = static_cast<std::int64_t>(random() % (flat.size() + 5));
      Bytes got(25, 0xEE);
      const std::size_t read = blocks.read(from, got.data(), got.size());
      const std::size_t there = from < static_cast<std::int64_t>(flat.size())
                                     ? std::min(got.size(), flat.size() - static_cast<std::size_t>(from))
                                     : 0;
      ASSERT_EQ(read, there) << "step " << step;
      ASSERT_TRUE(std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(read), flat.begin() + from))
          << "step " << step;
    }
    EXPECT_EQ(f_all(blocks), flat);
    blocks.clear();
    EXPECT_EQ(blocks.size(), 0);
    EXPECT_TRUE(f_all(blocks).empty());
  }
}

}  // namespace
