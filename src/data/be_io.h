// Big-endian integers of 1, 2 or 4 bytes, the only integer encoding of the dictionary files.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "platform/core/binary_file.h"

namespace data {

using platform::BinaryFile;

// Reads n bytes (1 to 4) at the current position, most significant first. A 4-byte value of
// 2^31 or more comes out negative. When the file ends before n bytes (or is closed) the
// result is 0 and the file's failure flag is set: callers decide by failed() or by their
// count and size checks, never by the value.
int f_be_read(int n, BinaryFile& file);

// Writes value as n bytes (1 to 4), most significant first. A failed write sets the file's
// failure flag.
void s_be_write(int value, int n, BinaryFile& file);

// The value of `width` bytes (1 to 4) at `offset` of `bytes`, most significant first; -1 when they
// are not all inside `bytes` (a 4-byte value of 2^31 or more is negative too: check the range
// first where that matters).
int f_be_at(const QByteArray& bytes, std::int64_t offset, int width);

}  // namespace data
