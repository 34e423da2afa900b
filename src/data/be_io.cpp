/*
 * Packs and unpacks big-endian integers of 1 to 4 bytes in a BinaryFile or a byte array, building
 * the value in a uint32 so the shifts stay defined.
 */
#include "data/be_io.h"

#include <cstdint>

namespace data {

int f_be_read(int n, BinaryFile& file) {
  unsigned char bytes[4];
  // An n outside 1 to 4 gives 0 without reading.
  if (n < 1 || n > 4 || !file.read(bytes, static_cast<std::size_t>(n))) return 0;
  std::uint32_t value = 0;
  for (int i = 0; i < n; ++i) value = (value << 8) | bytes[i];
  return static_cast<int>(value);
}

void s_be_write(int value, int n, BinaryFile& file) {
  if (n < 1 || n > 4) return;
  unsigned char bytes[4];
  auto v = static_cast<std::uint32_t>(value);
  // Fills from the last byte: 0x1234 with n = 2 gives 12 34; bytes above n are dropped.
  for (int i = n - 1; i >= 0; --i) {
    bytes[i] = static_cast<unsigned char>(v & 0xFF);
    v >>= 8;
  }
  file.write(bytes, static_cast<std::size_t>(n));
}

int f_be_at(const QByteArray& bytes, std::int64_t offset, int width) {
  if (offset < 0 || width < 1 || width > 4 || offset + width > bytes.size()) return -1;
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<qsizetype>(offset + i)]);
  return static_cast<int>(value);
}

}  // namespace data
