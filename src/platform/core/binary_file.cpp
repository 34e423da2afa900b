#include "platform/core/binary_file.h"

#include <QFile>
#include <utility>

namespace platform {

BinaryFile::~BinaryFile() { close(); }

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fp_(std::exchange(other.fp_, nullptr)), path_(std::move(other.path_)), failed_(other.failed_) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    close();
    fp_ = std::exchange(other.fp_, nullptr);
    path_ = std::move(other.path_);
    failed_ = other.failed_;
  }
  return *this;
}

bool BinaryFile::open(const QString& path, const char* mode) {
  close();
  failed_ = false;
  path_ = path;
  fp_ = std::fopen(QFile::encodeName(path).constData(), mode);
  return fp_ != nullptr;
}

bool BinaryFile::close() {
  if (!fp_) return true;
  const bool ok = std::fclose(fp_) == 0;
  fp_ = nullptr;
  return ok;
}

bool BinaryFile::seek(std::int64_t offset) {
  if (!fp_ || offset < 0 || fseeko(fp_, offset, SEEK_SET) != 0) {
    failed_ = true;
    return false;
  }
  return true;
}

bool BinaryFile::skip(std::int64_t delta) {
  if (!fp_ || fseeko(fp_, delta, SEEK_CUR) != 0) {
    failed_ = true;
    return false;
  }
  return true;
}

std::int64_t BinaryFile::tell() const { return fp_ ? ftello(fp_) : -1; }

std::int64_t BinaryFile::size() const {
  if (!fp_) return -1;
  const off_t here = ftello(fp_);
  if (here < 0 || fseeko(fp_, 0, SEEK_END) != 0) return -1;
  const off_t end = ftello(fp_);
  fseeko(fp_, here, SEEK_SET);
  return end;
}

bool BinaryFile::read(void* buffer, std::size_t n) {
  if (!fp_ || std::fread(buffer, 1, n, fp_) != n) {
    failed_ = true;
    return false;
  }
  return true;
}

bool BinaryFile::write(const void* buffer, std::size_t n) {
  if (!fp_ || std::fwrite(buffer, 1, n, fp_) != n) {
    failed_ = true;
    return false;
  }
  return true;
}

bool BinaryFile::flush() {
  if (!fp_ || std::fflush(fp_) != 0) {
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace platform
