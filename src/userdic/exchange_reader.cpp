/*
 * Serves the exchange file's bytes through four windows, replacing the least recently used, or
 * from one whole in-memory window when built from a byte array. f_be_at and f_bytes_at both go
 * through f_window_holding. It checks the range, finds or loads a window, and turns a failed read
 * into a lasting failure.
 */
#include "userdic/exchange_reader.h"

#include <algorithm>

#include "platform/core/binary_file.h"
#include "platform/core/file_hooks.h"
#include "userdic/exchange_format.h"

namespace {

// Bytes read at a time: the checks and the listing walk the file in order, so a window serves
// thousands of fields; the records of a replayed entry's group lie in a few.
constexpr qint64 kWindow = 16 * 1024;

}  // namespace

bool f_exchange_open(platform::BinaryFile& file, const QString& path) { return file.open(path, "r"); }

ExchangeReader::ExchangeReader(platform::BinaryFile& file) : file_(&file), size_(file.size()) {}

ExchangeReader::ExchangeReader(const QByteArray& bytes) : size_(bytes.size()) { windows_[0].bytes = bytes; }

const ExchangeReader::Window* ExchangeReader::f_window_holding(qint64 pos, qint64 n) {
  // pos > size_ - n is pos + n > size_ written without overflow. A size of -1 refuses every read.
  if (read_failed_ || pos < 0 || n < 0 || pos > size_ - n) return nullptr;
  Window* oldest = &windows_[0];
  for (Window& w : windows_) {
    if (pos >= w.at && pos + n <= w.at + w.bytes.size()) {
      w.used = ++uses_;
      return &w;
    }
    // Each hit stamps its window with a rising counter, so the smallest stamp marks the least
    // lately used window. Untouched windows keep 0 and are filled first.
    if (w.used < oldest->used) oldest = &w;
  }
  // A reader built from bytes holds the whole file in window 0, so a miss there leaves nothing to
  // load.
  if (!file_) return nullptr;
  Window& w = *oldest;
  // At least kWindow bytes are loaded, never past the file's end. A 4-byte read 100 bytes before
  // the end loads only those 100.
  const qint64 length = std::min(std::max(n, kWindow), size_ - pos);
  if (length > w.bytes.capacity()) platform::s_memory_growth();
  w.bytes.resize(length);
  w.at = pos;
  w.used = ++uses_;
  if (file_->seek(pos) && file_->read(w.bytes.data(), static_cast<std::size_t>(length))) return &w;
  read_failed_ = true;
  // read_failed_ already refuses every later call. Clearing the windows also frees the pieces they
  // held.
  for (Window& each : windows_) each.bytes.clear();
  return nullptr;
}

qint64 ExchangeReader::f_be_at(qint64 pos, int width, qint64 end) {
  if (pos < 0 || pos + width > std::min(end, size_)) return -1;
  const Window* w = f_window_holding(pos, width);
  return w ? ::f_be_at(w->bytes, pos - w->at, width, w->bytes.size()) : -1;
}

bool ExchangeReader::f_bytes_at(qint64 pos, qint64 n, QByteArray& out) {
  const Window* w = f_window_holding(pos, n);
  if (w) out = w->bytes.mid(pos - w->at, n);
  return w != nullptr;
}
