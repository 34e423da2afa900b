/*
 * Reads a stored version text as a number in three steps: the trim drops blank and control bytes
 * at both ends, the digits step drops every "." and "i", and the number step parses what remains
 * as a signed 32-bit decimal, giving nothing on any other character or on overflow.
 */
#include "version_text.h"

#include <limits>

namespace {

// Every byte up to the space counts as blank, control characters included; the unsigned cast keeps
// bytes of 0x80 and above from counting.
bool f_is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

QByteArray f_version_trim(const QByteArray& text) {
  qsizetype first = 0;
  qsizetype end = text.size();
  while (first < end && f_is_blank(text[first])) ++first;
  while (end > first && f_is_blank(text[end - 1])) --end;
  return text.mid(first, end - first);
}

QByteArray f_version_digits(const QByteArray& text) {
  QByteArray digits;
  for (char c : text) {
    if (c != '.' && c != 'i') digits += c;
  }
  return digits;
}

std::optional<qint32> f_version_number(const QByteArray& digits) {
  qsizetype i = 0;
  const bool negative = i < digits.size() && digits[i] == '-';
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) ++i;
  if (i == digits.size()) return std::nullopt;
  // Accumulated as a negative magnitude so that the smallest 32-bit number fits too.
  qint64 value = 0;
  for (; i < digits.size(); ++i) {
    const char c = digits[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 - (c - '0');
    if (value < std::numeric_limits<qint32>::min()) return std::nullopt;
  }
  if (!negative) {
    value = -value;
    // For "2147483648" the loop's -2147483648 still fits, and the text is refused only here, once
    // negated.
    if (value > std::numeric_limits<qint32>::max()) return std::nullopt;
  }
  return static_cast<qint32>(value);
}
