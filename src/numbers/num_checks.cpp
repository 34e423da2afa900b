/*
 * Tests digit texts character by character; f_num_check strips one sign before testing, and
 * f_num_range builds the value one digit at a time.
 */
#include "numbers/num_checks.h"

#include <cstdint>

bool f_num_digits(const QString& text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

bool f_num_check(const QString& integer, const QString& fraction) {
  QString digits = integer;
  // A lone "+" or "-" keeps its sign, so f_num_digits refuses it.
  if (digits.size() > 1 && (digits[0] == u'+' || digits[0] == u'-')) digits.remove(0, 1);
  return f_num_digits(digits) && f_num_digits(fraction) && !(integer.isEmpty() && fraction.isEmpty());
}

int f_num_range(const QString& text, int low, int high) {
  if (text.isEmpty()) return -2;
  if (!f_num_digits(text)) return -3;
  std::int64_t value = 0;
  for (const QChar c : text) {
    value = value * 10 + (c.unicode() - u'0');
    // Stopping at the first step past INT32_MAX keeps the 64-bit accumulator from overflowing on
    // long digit texts.
    if (value > INT32_MAX) return -1;
  }
  if (value < low || value > high) return -1;
  return static_cast<int>(value);
}
