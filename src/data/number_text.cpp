/*
 * Formats integers as text: hexadecimal that raises a negative value byte-wise first, zero-padded
 * decimal, and a value read by f_be_read shown in both forms.
 */
#include "data/number_text.h"

#include <cstdint>
#include <cstdlib>

#include "data/be_io.h"

namespace data {

QString f_int2hex(int value) {
  std::int64_t v = value;
  if (v < 0) {
    for (std::int64_t raise : {256LL, 65536LL, 16777216LL}) {
      // Example: -300 + 256 is still negative, but -300 + 65536 = 65236 passes, giving "FED4".
      if (v + raise >= 1) {
        v += raise;
        break;
      }
    }
    if (v < 0) v += 0x100000000LL;
  }
  return QString::number(static_cast<qulonglong>(v), 16).toUpper();
}

QString f_int2dec(int value, int width) {
  // The value is widened to 64 bits so that taking the magnitude of the smallest int cannot
  // overflow.
  const QString digits = QString::number(std::abs(static_cast<std::int64_t>(value)));
  const QString sign = value < 0 ? QStringLiteral("-") : QString();
  const int pad = width - static_cast<int>(sign.size() + digits.size());
  return sign + QString(pad > 0 ? pad : 0, u'0') + digits;
}

QString f_num_dump(int n, platform::BinaryFile& file) {
  const int value = f_be_read(n, file);
  return QString::number(value) + u'(' + f_int2hex(value) + u')';
}

}  // namespace data
