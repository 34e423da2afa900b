// The held file's bytes in blocks read back what one flat array would hold after the same
// writes, inserts and erases, across block ends and splits, and a call that runs out of memory
// changes nothing.
#include "platform/core/byte_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <random>
#include <vector>

#include "common/alloc_fault.h"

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
      ASSERT_TRUE(
          std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(read), flat.begin() + from))
          << "step " << step;
    }
    EXPECT_EQ(f_all(blocks), flat);
    blocks.clear();
    EXPECT_EQ(blocks.size(), 0);
    EXPECT_TRUE(f_all(blocks).empty());
  }
}

// Memory running out at any allocation of a call leaves the bytes as they were, and the store
// works on: the same call made again gives what a flat array gives.
TEST(ByteBlocks, ACallThatRunsOutOfMemoryAtAnyAllocationLeavesTheBytesAsTheyWere) {
  const auto counted = [](std::size_t n, unsigned char from) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(from + i);
    return b;
  };
  enum class Call { Write, WriteZeros, Insert, Erase };
  const struct {
    const char* what;
    std::size_t block;
    std::size_t there;  // bytes in the store before the call
    Call call;
    std::int64_t at;
    std::size_t n;
  } cases[] = {
      {"300 bytes written into an empty store", 64, 0, Call::Write, 0, 300},
      {"a write past the end, over a gap", 64, 100, Call::Write, 250, 100},
      {"zeros past the end, over a gap", 64, 100, Call::WriteZeros, 250, 100},
      {"a write over the end", 64, 100, Call::Write, 50, 200},
      {"an insert that splits a full block", 64, 64, Call::Insert, 10, 20},
      {"an insert longer than a block", 16, 40, Call::Insert, 5, 100},
      {"an insert at the end", 16, 40, Call::Insert, 40, 50},
      {"an erase across blocks", 16, 100, Call::Erase, 10, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes there = counted(c.there, 1);
    const Bytes bytes = counted(c.n, 101);
    Bytes expected = there;
    switch (c.call) {
      case Call::Write:
      case Call::WriteZeros:
        if (expected.size() < c.at + c.n) expected.resize(static_cast<std::size_t>(c.at) + c.n);
        for (std::size_t i = 0; i < c.n; ++i) expected[c.at + i] = c.call == Call::Write ? bytes[i] : 0;
        break;
      case Call::Insert:
        expected.insert(expected.begin() + c.at, bytes.begin(), bytes.end());
        break;
      case Call::Erase:
        expected.erase(expected.begin() + c.at, expected.begin() + c.at + static_cast<std::ptrdiff_t>(c.n));
        break;
    }
    const auto call = [&](ByteBlocks& blocks) {
      switch (c.call) {
        case Call::Write:
          return blocks.write(c.at, bytes.data(), c.n);
        case Call::WriteZeros:
          return blocks.write(c.at, nullptr, c.n);
        case Call::Insert:
          return blocks.insert(c.at, bytes.data(), c.n);
        case Call::Erase:
          return blocks.erase(c.at, c.n);
      }
    };
    for (int fail_at = 1;; ++fail_at) {
      ByteBlocks blocks(c.block);
      blocks.write(0, there.data(), there.size());
      bool failed = false;
      testing_support::s_alloc_fault_arm(fail_at);
      try {
        call(blocks);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      testing_support::f_alloc_fault_disarm();
      if (!failed) {
        EXPECT_EQ(f_all(blocks), expected) << "with every allocation";
        break;
      }
      ASSERT_EQ(f_all(blocks), there) << "allocation " << fail_at << " failed";
      call(blocks);
      ASSERT_EQ(f_all(blocks), expected) << "again after allocation " << fail_at << " failed";
    }
  }
}

}  // namespace
