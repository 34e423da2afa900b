#include "platform/core/binary_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/file_hooks.h"

namespace platform {

BinaryFile::~BinaryFile() { close(); }

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fp_(std::exchange(other.fp_, nullptr)),
      map_(std::exchange(other.map_, nullptr)),
      map_size_(std::exchange(other.map_size_, 0)),
      map_pos_(std::exchange(other.map_pos_, 0)),
      path_(std::move(other.path_)),
      failed_(other.failed_),
      writable_(std::exchange(other.writable_, false)),
      announced_(std::exchange(other.announced_, false)),
      written_(std::exchange(other.written_, false)),
      unflushed_end_(std::exchange(other.unflushed_end_, 0)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    close();
    fp_ = std::exchange(other.fp_, nullptr);
    map_ = std::exchange(other.map_, nullptr);
    map_size_ = std::exchange(other.map_size_, 0);
    map_pos_ = std::exchange(other.map_pos_, 0);
    path_ = std::move(other.path_);
    failed_ = other.failed_;
    writable_ = std::exchange(other.writable_, false);
    announced_ = std::exchange(other.announced_, false);
    written_ = std::exchange(other.written_, false);
    unflushed_end_ = std::exchange(other.unflushed_end_, 0);
  }
  return *this;
}

bool BinaryFile::open(const QString& path, const char* mode) {
  close();
  failed_ = false;
  path_ = path;
  writable_ = std::strcmp(mode, "rb") != 0 && std::strcmp(mode, "r") != 0;
  announced_ = false;
  written_ = false;
  unflushed_end_ = 0;
  // These modes change the file at the open itself.
  if (std::strchr(mode, 'w') || std::strchr(mode, 'a')) {
    if (!f_announce_change(path)) return false;
    announced_ = true;
  }
  fp_ = std::fopen(QFile::encodeName(path).constData(), mode);
  if (!fp_ && writable_) s_report_change_failed(path);
  if (fp_ && std::strcmp(mode, "rb") == 0) {
    // Without a map (an empty file, or mmap refused) the file is read through stdio.
    struct stat st {};
    if (fstat(fileno(fp_), &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fileno(fp_), 0);
      if (p != MAP_FAILED) {
        map_ = static_cast<const unsigned char*>(p);
        map_size_ = st.st_size;
        map_pos_ = 0;
      }
    }
  }
  return fp_ != nullptr;
}

void BinaryFile::unmap() {
  if (map_) munmap(const_cast<unsigned char*>(map_), static_cast<std::size_t>(map_size_));
  map_ = nullptr;
  map_size_ = 0;
  map_pos_ = 0;
}

bool BinaryFile::close() {
  unmap();
  if (!fp_) return true;
  // A full disk shows at the close of buffered writes, so it counts as a flush.
  const bool injected = written_ && f_fault_step(FileStep::Flush);
  const bool ok = std::fclose(fp_) == 0 && !injected;
  fp_ = nullptr;
  if (!ok && written_) s_report_change_failed(path_);
  written_ = false;
  unflushed_end_ = 0;
  return ok;
}

bool BinaryFile::seek(std::int64_t offset) {
  if (map_ && offset >= 0) {
    map_pos_ = offset;
    return true;
  }
  if (!fp_ || offset < 0) {
    failed_ = true;
    return false;
  }
  // A seek sends the buffered writes out first, or drops them when they cannot be written.
  const bool ok = fseeko(fp_, offset, SEEK_SET) == 0;
  unflushed_end_ = 0;
  if (!ok) failed_ = true;
  return ok;
}

bool BinaryFile::skip(std::int64_t delta) {
  if (map_ && map_pos_ + delta >= 0) {
    map_pos_ += delta;
    return true;
  }
  if (!fp_) {
    failed_ = true;
    return false;
  }
  const bool ok = fseeko(fp_, delta, SEEK_CUR) == 0;
  unflushed_end_ = 0;
  if (!ok) failed_ = true;
  return ok;
}

std::int64_t BinaryFile::tell() const {
  if (map_) return map_pos_;
  return fp_ ? ftello(fp_) : -1;
}

std::int64_t BinaryFile::size() const {
  if (map_) return map_size_;
  if (!fp_ || unflushed_end_ < 0) return -1;
  // Seeking to the end and back would drop the read buffer on every search of a user file.
  struct stat st {};
  if (fstat(fileno(fp_), &st) != 0) return -1;
  return std::max<std::int64_t>(st.st_size, unflushed_end_);
}

bool BinaryFile::read(void* buffer, std::size_t n) {
  if (map_) {
    // As fread: a short read takes what is there and fails.
    const std::int64_t left = map_pos_ < map_size_ ? map_size_ - map_pos_ : 0;
    const std::size_t got = static_cast<std::uint64_t>(left) < n ? static_cast<std::size_t>(left) : n;
    if (got > 0) std::memcpy(buffer, map_ + map_pos_, got);
    map_pos_ += static_cast<std::int64_t>(got);
    if (got == n) return true;
    failed_ = true;
    return false;
  }
  if (!fp_ || std::fread(buffer, 1, n, fp_) != n) {
    failed_ = true;
    return false;
  }
  return true;
}

bool BinaryFile::write(const void* buffer, std::size_t n) {
  if (!fp_) {
    failed_ = true;
    return false;
  }
  if (!announced_) {
    if (!f_announce_change(path_)) {
      failed_ = true;
      return false;
    }
    announced_ = true;
  }
  const bool injected = f_fault_step(FileStep::Write);
  if (injected || std::fwrite(buffer, 1, n, fp_) != n) {
    // stdio drops the bytes it could not write out: the file holds what reached the disk.
    if (!injected) unflushed_end_ = 0;
    failed_ = true;
    s_report_change_failed(path_);
    return false;
  }
  written_ = true;
  // The buffered bytes run up to the position: a seek or flush came before any earlier ones.
  if (unflushed_end_ >= 0) {
    const off_t end = ftello(fp_);
    unflushed_end_ = end < 0 ? -1 : std::max<std::int64_t>(unflushed_end_, end);
  }
  return true;
}

bool BinaryFile::flush() {
  if (!fp_) {
    failed_ = true;
    return false;
  }
  const bool injected = written_ && f_fault_step(FileStep::Flush);
  const bool flushed = !injected && std::fflush(fp_) == 0;
  if (!injected) unflushed_end_ = 0;  // written out, or dropped by stdio
  if (!flushed) {
    failed_ = true;
    if (written_) s_report_change_failed(path_);
    return false;
  }
  return true;
}

}  // namespace platform
