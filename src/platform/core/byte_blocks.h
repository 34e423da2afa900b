// The bytes of a file held in memory, in blocks of at most a few tens of kilobytes: an insert or an
// erase in the middle moves the rest of one block, not the rest of the file, so a sorted table
// that gains a record at a random place costs the same whatever its length. Memory: the bytes and
// at most a quarter more in slack. A call that runs out of memory throws std::bad_alloc and leaves
// the bytes as they were: it makes all its allocations before it changes a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class ByteBlocks {
 public:
  // `block`: the length past which a block is split (tests make it small to split often).
  explicit ByteBlocks(std::size_t block = 64 * 1024) : block_(block) {}

  std::int64_t size() const { return size_; }
  void clear();

  // Copies up to n bytes at `offset` to `out`; how many were there.
  std::size_t read(std::int64_t offset, void* out, std::size_t n) const;
  // Writes n bytes at `offset` over what is there, the file growing as needed; a gap between
  // the end and `offset` reads as zeros. `bytes` null writes zeros.
  void write(std::int64_t offset, const void* bytes, std::size_t n);
  // Inserts n bytes at `offset` (at most size()): what was there moves n places up.
  void insert(std::int64_t offset, const void* bytes, std::size_t n);
  // Removes the n bytes at `offset` (all within the file): what follows moves n places down.
  void erase(std::int64_t offset, std::size_t n);

  // Calls `visit(bytes, n)` for each run of bytes from `offset` to the end, in order.
  template <typename Visit>
  bool f_each_from(std::int64_t offset, Visit visit) const {
    for (std::size_t b = f_block_at(offset); b < blocks_.size(); ++b) {
      const std::int64_t skip = offset > starts_[b] ? offset - starts_[b] : 0;
      const std::vector<unsigned char>& block = blocks_[b];
      if (static_cast<std::size_t>(skip) < block.size() &&
          !visit(block.data() + skip, block.size() - static_cast<std::size_t>(skip)))
        return false;
    }
    return true;
  }

 private:
  // The block holding `offset`; for the end, the last block (blocks_.size() when there is none).
  std::size_t f_block_at(std::int64_t offset) const;
  void s_starts_from(std::size_t b);
  void s_split(std::size_t b);
  // Appends `zeros` zero bytes, then n bytes (`bytes` null: zeros); changes nothing when memory
  // runs out.
  void s_append(std::size_t zeros, const unsigned char* bytes, std::size_t n);

  std::vector<std::vector<unsigned char>> blocks_;  // none empty
  std::vector<std::int64_t> starts_;                // each block's offset in the file
  std::int64_t size_ = 0;
  std::size_t block_;
};

}  // namespace platform
