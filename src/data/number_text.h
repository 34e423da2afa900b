// Decimal and hexadecimal texts of numbers, and the dump form of a stored integer.
#pragma once

#include <QString>

#include "platform/core/binary_file.h"

namespace data {

// Upper-case hexadecimal. A negative value is first raised by 256, 65,536 or 16,777,216 (the
// first that makes it positive: -1 gives "FF", -256 "FF00"); below that, its 32-bit pattern.
QString f_int2hex(int value);

// Decimal, "-" in front of a negative value, zeros after the sign up to `width` characters.
QString f_int2dec(int value, int width);

// The n-byte integer at the file's position as "26(1A)".
QString f_num_dump(int n, platform::BinaryFile& file);

}  // namespace data
