/*
 * Picks a text's shape by the first separator it holds, trying ':', '/', ',' and '.' in that order
 * and otherwise none, and cuts the text into the parts that the matching NumShapeReaders member
 * takes. Each shape function returns "" for a layout it cannot cut, or else passes on the reader's
 * result. Grouping separators are folded into one digit string by f_take_groups before a decimal
 * reading. s_num_read binds the readers to the main window for one call.
 */
#include "numbers/num_read.h"

#include "numbers/shape_readers.h"

namespace {

// Grouping separators are consumed in at most this many steps; more reject the text.
constexpr int kMaxGroupSteps = 10;

bool f_is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// Moves the three-character groups of `rest` in front of each `sep` at position 4 onto `head`
// until `rest` holds no `sep`. False when a separator stands elsewhere or is still left after the
// last step.
bool f_take_groups(QString& head, QString& rest, QChar sep) {
  // Example with ',': head "1" and rest "234,567" give head "1234" and rest "567", then true; rest
  // "23,456" fails at once because its separator is at index 2.
  for (int step = 0; step < kMaxGroupSteps; ++step) {
    const int at = rest.indexOf(sep);
    if (at < 0) return true;
    if (at != 3) return false;
    head += rest.left(3);
    rest = rest.mid(4);
  }
  // After the last step, any separator still in `rest` refuses the text.
  return !rest.contains(sep);
}

// Hours come before the first ':' and minutes after it; a second ':' splits off the seconds, and a
// third refuses the text.
QString f_time_shape(const QString& t, int p, int mode, const NumShapeReaders& r) {
  const QString hours = t.left(p);
  const QString rest = t.mid(p + 1);
  const int q = rest.indexOf(u':');
  if (q < 0) return r.time(hours, rest, QString(), QStringLiteral(":"), mode);
  const QString seconds = rest.mid(q + 1);
  if (seconds.contains(u':')) return {};
  return r.time(hours, rest.left(q), seconds, QStringLiteral(":"), mode);
}

// The parts are passed as year/month/day; with one '/' the day is empty, and f_date_read refuses
// an empty day.
QString f_date_shape(const QString& t, int p, int mode, const NumShapeReaders& r) {
  const QString a = t.left(p);
  const QString rest = t.mid(p + 1);
  const int q = rest.indexOf(u'/');
  if (q < 0) return r.date(a, rest, QString(), mode);
  const QString c = rest.mid(q + 1);
  if (c.contains(u'/')) return {};
  return r.date(a, rest.left(q), c, mode);
}

QString f_comma_shape(const QString& t, int p, int mode, const NumShapeReaders& r) {
  QString l = t.left(p);
  QString rest = t.mid(p + 1);
  // With more commas, all of them are thousands groups: "1,234,567.5" folds to "1234" and rest
  // "567.5", and the dot at index 3 makes it 1234567 with fraction 5.
  if (rest.contains(u',')) {
    if (!f_take_groups(l, rest, u',')) return {};
    const int dot = rest.indexOf(u'.');
    if (dot == 3) return r.decimal(l + rest.left(3), rest.mid(4), mode);
    // Otherwise the last group must be exactly three characters and hold no dot.
    if (dot >= 0 || rest.size() != 3) return {};
    return r.decimal(l + rest, QString(), mode);
  }
  // With one comma and then a dot, "1,234.5" is 1234 with fraction 5; a dot at any index other
  // than 3 refuses the text.
  if (const int q = rest.indexOf(u'.'); q >= 0) {
    if (q != 3) return {};
    return r.decimal(l + rest.left(3), rest.mid(4), mode);
  }
  if (const int dot = l.indexOf(u'.'); dot >= 0) {
    // Dots group the thousands and the comma is the decimal sign.
    QString g = l.left(dot);
    QString h = l.mid(dot + 1);
    // "1.234,5" gives g "1" and h "234", which passes, and is read as 1234 with fraction 5.
    if (!f_take_groups(g, h, u'.') || h.size() != 3) return {};
    return r.decimal(g + h, rest, mode);
  }
  // Up to three digits, one comma and exactly three digits are ambiguous and go to the comma
  // reader; "12,5" instead reads as the decimal 12.5.
  if (l.size() <= 3 && rest.size() == 3) return r.comma(l, rest, mode);
  return r.decimal(l, rest, mode);
}

QString f_dot_shape(const QString& t, int p, int mode, const NumShapeReaders& r) {
  // A trailing dot: "5." reads as the integer 5.
  if (p == t.size() - 1) return r.decimal(t.left(p), QString(), mode);
  QString l = t.left(p);
  QString rest = t.mid(p + 1);
  const int q = rest.indexOf(u'.');
  if (q < 0) {
    // "1.234" is ambiguous like the comma case, "12.30" (two characters after the dot) is a time
    // with "." as its separator, and anything else is a decimal.
    if (l.size() <= 3 && rest.size() == 3) return r.comma(l, rest, mode);
    if (rest.size() == 2) return r.time(l, rest, QString(), QStringLiteral("."), mode);
    return r.decimal(l, rest, mode);
  }
  // A second dot three characters after the first is taken as a dotted date in day.month.year
  // order; the parts are handed over as year, month and day.
  if (q == 2) {
    // day.month.year, the month in two characters
    const QString year = rest.mid(3);
    if (year.contains(u'.')) return {};
    return r.date(year, rest.left(2), l, mode);
  }
  // Otherwise every dot is a thousands group: "1.234.567" folds to 1234567, with no fraction.
  if (!f_take_groups(l, rest, u'.') || rest.size() != 3) return {};
  return r.decimal(l + rest, QString(), mode);
}

// A text that starts with neither a sign nor a digit gives "". Otherwise the rest, minus one
// leading '-', goes to the compound reader first ("5-й" gives "5" and "й"). When that refuses,
// only the prefix is read as a number. A lone sign also reaches the decimal reader, which refuses
// it.
QString f_plain_shape(const QString& t, int mode, const NumShapeReaders& r) {
  int n = 0;
  if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) n = 1;
  while (n < t.size() && f_is_digit(t[n])) ++n;
  if (n == 0) return {};
  const QString prefix = t.left(n);
  QString suffix = t.mid(n);
  if (suffix.startsWith(u'-')) suffix.remove(0, 1);
  if (!suffix.isEmpty()) {
    const QString reading = r.compound(prefix, suffix, mode);
    if (!reading.isEmpty()) return reading;
  }
  return r.decimal(prefix, QString(), mode);
}

}  // namespace

// Only the first kind found in this order decides, so a text with ':' is cut as a time whatever
// else it holds.
QString f_num_shape(const QString& text, int mode, const NumShapeReaders& readers) {
  if (const int p = text.indexOf(u':'); p >= 0) return f_time_shape(text, p, mode, readers);
  if (const int p = text.indexOf(u'/'); p >= 0) return f_date_shape(text, p, mode, readers);
  if (const int p = text.indexOf(u','); p >= 0) return f_comma_shape(text, p, mode, readers);
  if (const int p = text.indexOf(u'.'); p >= 0) return f_dot_shape(text, p, mode, readers);
  return f_plain_shape(text, mode, readers);
}

// The lambdas capture f by reference, so the readers are used only within this call.
QString s_num_read(TfMain& f, const QString& text, int mode) {
  const NumShapeReaders readers{
      [&f](const QString& h, const QString& m, const QString& s, const QString& sep, int md) {
        return f_time_read(f, h, m, s, sep, md);
      },
      [&f](const QString& y, const QString& m, const QString& d, int md) {
        return f_date_read(f, y, m, d, md);
      },
      [&f](const QString& i, const QString& fr, int md) { return f_num_decimal(f, i, fr, md); },
      [&f](const QString& b, const QString& a, int md) { return f_num_comma(f, b, a, md); },
      [&f](const QString& d, const QString& s, int md) { return f_num_compound(f, d, s, md); }};
  return f_num_shape(text, mode, readers);
}
