/*
 * Helpers for 1-based string positions and copies, with variants that shift by one when
 * MainState's string position mode is set. The file also removes CR LF pairs and a parenthesised
 * part, chooses a free user-dictionary number, and places or folds ё.
 */
#include "data/text_helpers.h"

#include <algorithm>

namespace data {

int f_pos0(const QString& text, const QString& sub) {
  if (sub.isEmpty()) return 0;
  // indexOf returns -1 for a miss, which becomes 0 here, so results are 1-based with 0 meaning
  // absent.
  return static_cast<int>(text.indexOf(sub)) + 1;
}

int f_pos(const MainState& m, const QString& text, const QString& sub) {
  const int p = f_pos0(text, sub);
  if (!m.string_shift_mode) return p;
  return p >= 0 ? p + 1 : 0;
}

QString f_copy0(const QString& text, int start, int count) {
  if (start < 1) start = 1;
  if (count < 1 || start > text.size()) return QString();
  return text.mid(start - 1, count);
}

QString f_copy(const MainState& m, const QString& text, int start, int count) {
  // In shift mode the caller's start is one higher than f_copy0's, e.g. a start of 2 copies from
  // the first character.
  return f_copy0(text, m.string_shift_mode ? start - 1 : start, count);
}

QString f_del_crlf(const QString& text) {
  QString out = text;
  // At most ten pairs are removed; any further pairs stay in the text.
  for (int i = 0; i < 10; ++i) {
    const qsizetype p = out.indexOf(QStringLiteral("\r\n"));
    if (p < 0) break;
    out.remove(p, 2);
  }
  return out;
}

QString f_del_paren(const QString& text) {
  const qsizetype open = text.indexOf(u'(');
  if (open < 0) return text;
  // The search for ')' starts after the '(', so "a(b)c(d)" gives "ac(d)": only the first group is
  // removed.
  const qsizetype close = text.indexOf(u')', open + 1);
  QString out = text.left(open);
  if (close >= 0) out += text.mid(close + 1);
  return out;
}

int f_new_dic_no(const QStringList& dic_numbers, int n) {
  const int lines = std::min<int>(n, static_cast<int>(dic_numbers.size()));
  // Tries 1, 2, … n in turn against the first `lines` entries. Example: entries "  1" and "  3"
  // with n 3 give 2.
  for (int i = 1; i <= n; ++i) {
    bool used = false;
    for (int line = 0; line < lines && !used; ++line) {
      bool ok = false;
      used = dic_numbers[line].left(3).trimmed().toInt(&ok) == i && ok;
    }
    if (!used) return i;
  }
  // When n is negative the loop does not run and the result is 1.
  return n < 0 ? 1 : n + 1;
}

QString f_yo_restore(const QString& text, int stress_value) {
  if (stress_value <= 100) return text;
  const int p = stress_value - 100;
  if (p > text.size()) return text;
  QString out = text;
  // A capital Е (U+0415) becomes Ё; any other character at that position becomes a small ё.
  out[p - 1] = out[p - 1] == QChar(0x0415) ? QChar(0x0401) : QChar(0x0451);
  return out;
}

QString f_yo_fold(const QString& text) {
  QString out = text;
  out.replace(QChar(0x0451), QChar(0x0435));
  return out;
}

}  // namespace data
