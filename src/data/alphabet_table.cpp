/*
 * Builds each alphabet once, as a function-local static, from filtered ASCII punctuation, fixed
 * digit and Latin literals and Unicode ranges with one unit dropped. The order of the + operands
 * sets each character's position. f_jp_narrow_of_wide maps a wide character back onto the Japanese
 * alphabet.
 */
#include "data/alphabet_table.h"

namespace data {

namespace {

QString ascii_punctuation(const QString& left_out) {
  QString out;
  // Of the 94 units 0x21 to 0x7E, isLetterOrNumber drops the 10 digits and 52 letters, leaving 32
  // marks before left_out; for the Russian alphabet 1 + 29 + 10 + 26 + 24 + 33 = 123.
  for (char16_t c = 0x21; c < 0x7F; ++c) {
    const QChar ch(c);
    if (ch.isLetterOrNumber() || left_out.contains(ch)) continue;
    out += ch;
  }
  return out;
}

// Both ends are included: 0x30A1 to 0x30F4 is 84 units, 83 without small wa, so the katakana
// alphabet has 85 characters.
QString unit_range(char16_t first, char16_t last, char16_t left_out) {
  QString out;
  for (char16_t c = first; c <= last; ++c)
    if (c != left_out) out += QChar(c);
  return out;
}

const QString kDigits = QStringLiteral("0123456789");
const QString kLatinSmall = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kLatinCapital = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// U+03C2 (final sigma) and U+03A2 (unassigned) are not letters of these alphabets.
const QString kGreekSmall = unit_range(0x03B1, 0x03C9, 0x03C2);
const QString kGreekCapital = unit_range(0x0391, 0x03A9, 0x03A2);
const QString kRussianSmall = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");

}  // namespace

const QString& f_alphabet_ru() {
  static const QString alphabet = QStringLiteral(" ") + ascii_punctuation(QStringLiteral("\":\\")) + kDigits +
                                  kLatinSmall + kGreekSmall + kRussianSmall;
  return alphabet;
}

const QString& f_alphabet_kata() {
  static const QString alphabet = QStringLiteral(" ") + QChar(0x30FC) + unit_range(0x30A1, 0x30F4, 0x30EE);
  return alphabet;
}

const QString& f_alphabet_jp() {
  static const QString alphabet = QStringLiteral(" ") + ascii_punctuation(QStringLiteral("\"\\")) +
                                  QChar(0xFF65) + kDigits + kLatinSmall + kLatinCapital +
                                  QStringLiteral("、。") + kGreekSmall + kGreekCapital + QChar(0x30FC) +
                                  unit_range(0x3041, 0x3093, 0x308E);
  return alphabet;
}

QChar f_jp_narrow_of_wide(QChar wide) {
  const char16_t u = wide.unicode();
  switch (u) {
    case 0x3000:
      return QChar(u' ');
    case 0x2019:
      return QChar(u'\'');
    case 0x2018:
      return QChar(u'`');
    case 0x30FB:
      return QChar(0xFF65);
    default:
      break;
  }
  // The fullwidth block mirrors ASCII 0x21-0x7E; the apostrophe and grave accent have the
  // quotation marks above as their wide forms instead.
  if (u >= 0xFF01 && u <= 0xFF5E && u != 0xFF07 && u != 0xFF40) {
    // Example: U+FF21 gives 0xFF21 - 0xFF01 + 0x21 = 0x41, 'A', which the alphabet holds; U+FF02
    // gives '"', which it does not.
    const QChar narrow(static_cast<char16_t>(u - 0xFF01 + 0x21));
    if (f_alphabet_jp().contains(narrow)) return narrow;
  }
  // A null QChar means the character has no narrow form in the alphabet.
  return QChar();
}

}  // namespace data
