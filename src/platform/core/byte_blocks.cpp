#include "platform/core/byte_blocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

// Makes room for n more bytes with at most a quarter of the block in slack, where the vector's
// own growth would double it.
void s_room(std::vector<unsigned char>& block, std::size_t n) {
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
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return after == starts_.begin() ? 0 : static_cast<std::size_t>(std::distance(starts_.begin(), after)) - 1;
}

void ByteBlocks::s_starts_from(std::size_t b) {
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
  blocks_.reserve(blocks_.size() + 1);
  starts_.reserve(starts_.size() + 1);
  // Nothing below allocates: the bytes stay as they were when any of the above throws.
  blocks_[b] = std::move(low);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(high));
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(b) + 1,
                 starts_[b] + static_cast<std::int64_t>(half));
}

void ByteBlocks::s_append(const unsigned char* bytes, std::size_t n) {
  while (n > 0) {
    if (blocks_.empty() || blocks_.back().size() >= block_) {
      std::vector<unsigned char> block;
      block.reserve(std::min(n, block_));
      blocks_.reserve(blocks_.size() + 1);
      starts_.reserve(starts_.size() + 1);
      blocks_.push_back(std::move(block));
      starts_.push_back(size_);
    }
    std::vector<unsigned char>& last = blocks_.back();
    const std::size_t take = std::min(n, block_ - std::min(block_, last.size()));
    s_room(last, take);
    if (bytes) {
      last.insert(last.end(), bytes, bytes + take);
      bytes += take;
    } else {
      last.insert(last.end(), take, 0);
    }
    size_ += static_cast<std::int64_t>(take);
    n -= take;
  }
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
  if (offset > size_) s_append(nullptr, static_cast<std::size_t>(offset - size_));
  // Over the bytes that are there, block by block; the rest is appended.
  std::size_t done = 0;
  for (std::size_t b = f_block_at(offset); b < blocks_.size() && done < n && offset + static_cast<std::int64_t>(done) < size_; ++b) {
    const std::size_t skip = static_cast<std::size_t>(offset + static_cast<std::int64_t>(done) - starts_[b]);
    const std::size_t take = std::min(n - done, blocks_[b].size() - skip);
    if (from)
      std::memcpy(blocks_[b].data() + skip, from + done, take);
    else
      std::memset(blocks_[b].data() + skip, 0, take);
    done += take;
  }
  if (done < n) s_append(from ? from + done : nullptr, n - done);
}

void ByteBlocks::insert(std::int64_t offset, const void* bytes, std::size_t n) {
  if (n == 0) return;
  if (offset >= size_) {
    s_append(static_cast<const unsigned char*>(bytes), n);
    return;
  }
  std::size_t b = f_block_at(offset);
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
  while (n > 0 && offset < size_) {
    const std::size_t b = f_block_at(offset);
    std::vector<unsigned char>& block = blocks_[b];
    const std::size_t skip = static_cast<std::size_t>(offset - starts_[b]);
    const std::size_t take = std::min(n, block.size() - skip);
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(skip),
                block.begin() + static_cast<std::ptrdiff_t>(skip + take));
    size_ -= static_cast<std::int64_t>(take);
    n -= take;
    if (block.empty()) {
      blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
      starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(b));
    }
    s_starts_from(b);
  }
}

}  // namespace platform
