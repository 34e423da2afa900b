/*
 * Keeps a file's bytes as a list of blocks beside a list of each block's start offset, so an
 * offset is found by binary search over the starts, and an edit touches one block and then
 * renumbers the starts after it. Appends fill the last block up to the block length, then add
 * fresh blocks; inserts split a block that would grow past it; erases drop the blocks they empty.
 * Each change reserves what it needs before it moves a byte.
 */
#include "platform/core/byte_blocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

// Makes room for n more bytes with at most a quarter of the block in slack, where the vector's
// own growth would double it.
void s_room(std::vector<unsigned char>& block, std::size_t n) {
  // Example: a 4000-byte block that needs room for 10 more bytes reserves 5000, enough for the
  // next thousand.
  const std::size_t need = block.size() + n;
  if (need > block.capacity()) block.reserve(std::max(need, block.size() + block.size() / 4));
}

}  // namespace

void ByteBlocks::clear() {
  blocks_.clear();
  starts_.clear();
  size_ = 0;
}

std::size_t ByteBlocks::f_block_at(std::int64_t offset) const {
  if (blocks_.empty()) return 0;
  // upper_bound finds the first block starting after offset, and the one before it holds offset:
  // with starts 0, 100 and 250, offset 100 gives block 1; an offset at or past the end gives the
  // last block.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return after == starts_.begin() ? 0 : static_cast<std::size_t>(std::distance(starts_.begin(), after)) - 1;
}

void ByteBlocks::s_starts_from(std::size_t b) {
  // Each start from block b on is the previous block's start plus its length, so this must run
  // after any block changes length or is removed.
  std::int64_t at = b == 0 ? 0 : starts_[b - 1] + static_cast<std::int64_t>(blocks_[b - 1].size());
  for (; b < blocks_.size(); ++b) {
    starts_[b] = at;
    at += static_cast<std::int64_t>(blocks_[b].size());
  }
}

void ByteBlocks::s_split(std::size_t b) {
  const std::vector<unsigned char>& whole = blocks_[b];
  const std::size_t half = whole.size() / 2;
  std::vector<unsigned char> low;
  std::vector<unsigned char> high;
  low.reserve(half + half / 4);
  high.reserve(whole.size() - half + (whole.size() - half) / 4);
  low.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(half));
  high.assign(whole.begin() + static_cast<std::ptrdiff_t>(half), whole.end());
  // Room for one more entry in both lists is made here, so the inserts below do not reallocate
  // after the block is halved.
  blocks_.reserve(blocks_.size() + 1);
  starts_.reserve(starts_.size() + 1);
  // Nothing below allocates: the bytes stay as they were when any of the above throws.
  blocks_[b] = std::move(low);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(high));
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(b) + 1,
                 starts_[b] + static_cast<std::int64_t>(half));
}

void ByteBlocks::s_append(std::size_t zeros, const unsigned char* bytes, std::size_t n) {
  const std::size_t total = zeros + n;
  if (total == 0) return;
  // Every allocation first, the last block's slack and new blocks: nothing of the store changes
  // until all of them have been made.
  const std::size_t into_last =
      blocks_.empty() ? 0 : std::min(total, block_ - std::min(block_, blocks_.back().size()));
  // into_last is what the last block can still take before it reaches the block length; the rest
  // goes to fresh blocks. With blocks of 65536 and a last block of 65000, appending 2000 puts 536
  // in the last block and 1464 in one fresh block.
  std::vector<std::vector<unsigned char>> fresh;
  fresh.reserve((total - into_last + block_ - 1) / block_);
  for (std::size_t left = total - into_last; left > 0;) {
    const std::size_t take = std::min(left, block_);
    fresh.emplace_back();
    fresh.back().reserve(take);
    left -= take;
  }
  blocks_.reserve(blocks_.size() + fresh.size());
  starts_.reserve(starts_.size() + fresh.size());
  if (into_last > 0) s_room(blocks_.back(), into_last);
  // Nothing below allocates: the room is there.
  std::size_t done = 0;  // of what is appended: the zeros, then the n bytes
  // Adds `take` bytes of the run from where `done` stands: first what is left of the zeros, then
  // the matching slice of `bytes`, its index shifted back by the zeros' count.
  const auto s_fill = [&](std::vector<unsigned char>& block, std::size_t take) {
    const std::size_t end = done + take;
    if (done < zeros) {
      const std::size_t z = std::min(end, zeros) - done;
      block.insert(block.end(), z, 0);
      done += z;
    }
    if (done == end) return;
    if (bytes)
      block.insert(block.end(), bytes + (done - zeros), bytes + (end - zeros));
    else
      block.insert(block.end(), end - done, 0);
    done = end;
  };
  if (into_last > 0) s_fill(blocks_.back(), into_last);
  for (std::vector<unsigned char>& block : fresh) {
    starts_.push_back(size_ + static_cast<std::int64_t>(done));
    s_fill(block, std::min(block_, total - done));
    blocks_.push_back(std::move(block));
  }
  size_ += static_cast<std::int64_t>(total);
}

std::size_t ByteBlocks::read(std::int64_t offset, void* out, std::size_t n) const {
  if (offset < 0 || offset >= size_ || n == 0) return 0;
  auto* to = static_cast<unsigned char*>(out);
  std::size_t got = 0;
  for (std::size_t b = f_block_at(offset); b < blocks_.size() && got < n; ++b) {
    const std::size_t skip = static_cast<std::size_t>(offset + static_cast<std::int64_t>(got) - starts_[b]);
    const std::size_t take = std::min(n - got, blocks_[b].size() - skip);
    std::memcpy(to + got, blocks_[b].data() + skip, take);
    got += take;
  }
  return got;
}

void ByteBlocks::write(std::int64_t offset, const void* bytes, std::size_t n) {
  const auto* from = static_cast<const unsigned char*>(bytes);
  const std::int64_t size = size_;
  if (offset >= size) {
    // At or past the end, the gap becomes zeros: with size 10, offset 12 and n 3, this appends 2
    // zeros and then the 3 bytes.
    s_append(static_cast<std::size_t>(offset - size), from, n);
    return;
  }
  // What lies past the end is appended first, the one step that may run out of memory; then the
  // bytes that are there are written over, block by block.
  const std::size_t over =
      static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), size - offset));
  // With size 10, offset 8 and n 5, over is 2: the last 3 bytes are appended first, then bytes 8
  // and 9 are written over.
  if (over < n) s_append(0, from ? from + over : nullptr, n - over);
  std::size_t done = 0;
  for (std::size_t b = f_block_at(offset); b < blocks_.size() && done < over; ++b) {
    const std::size_t skip = static_cast<std::size_t>(offset + static_cast<std::int64_t>(done) - starts_[b]);
    const std::size_t take = std::min(over - done, blocks_[b].size() - skip);
    if (from)
      std::memcpy(blocks_[b].data() + skip, from + done, take);
    else
      std::memset(blocks_[b].data() + skip, 0, take);
    done += take;
  }
}

void ByteBlocks::insert(std::int64_t offset, const void* bytes, std::size_t n) {
  if (n == 0) return;
  if (offset >= size_) {
    s_append(0, static_cast<const unsigned char*>(bytes), n);
    return;
  }
  std::size_t b = f_block_at(offset);
  // A block holding more than one byte that would pass the limit is halved first, and the insert
  // goes into the half that holds offset: for a 64000-byte block at 0 with 2000 bytes going in at
  // 40000, the second half starts at 32000 and the bytes land 8000 into it.
  if (blocks_[b].size() + n > block_ && blocks_[b].size() > 1) {
    s_split(b);
    if (offset >= starts_[b + 1]) ++b;
  }
  std::vector<unsigned char>& block = blocks_[b];
  const auto at = static_cast<std::ptrdiff_t>(offset - starts_[b]);
  s_room(block, n);
  const auto* from = static_cast<const unsigned char*>(bytes);
  if (from)
    block.insert(block.begin() + at, from, from + n);
  else
    block.insert(block.begin() + at, n, 0);
  size_ += static_cast<std::int64_t>(n);
  s_starts_from(b + 1);
}

void ByteBlocks::erase(std::int64_t offset, std::size_t n) {
  // Each pass erases what the block at offset holds from there, and the next block then starts at
  // offset: erasing 100 at 50 from blocks of 80 and 200 takes 30, then 70. Whatever of n lies past
  // the end is dropped.
  while (n > 0 && offset < size_) {
    const std::size_t b = f_block_at(offset);
    std::vector<unsigned char>& block = blocks_[b];
    const std::size_t skip = static_cast<std::size_t>(offset - starts_[b]);
    const std::size_t take = std::min(n, block.size() - skip);
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(skip),
                block.begin() + static_cast<std::ptrdiff_t>(skip + take));
    size_ -= static_cast<std::int64_t>(take);
    n -= take;
    // Removing the emptied block keeps every block non-empty; starts are then recomputed from the
    // block that moved into its place.
    if (block.empty()) {
      blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
      starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(b));
    }
    s_starts_from(b);
  }
}

}  // namespace platform
