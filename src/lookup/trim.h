// Trimming as the input box and the histories need it.
#pragma once

#include <QString>

// The text without the characters up to U+0020 (blanks and control characters) at both ends.
// A full-width blank is not one of them.
inline QString f_trim(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].unicode() <= 0x20) ++first;
  while (last > first && text[last - 1].unicode() <= 0x20) --last;
  return text.mid(first, last - first);
}
