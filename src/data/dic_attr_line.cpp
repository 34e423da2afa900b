/*
 * Builds the catalogue's attribute line for a user dictionary, padding the number and owner length
 * on the left, and reads the word count back out of a line through its digit-count character.
 */
#include "data/dic_attr_line.h"

namespace data {

namespace {

// Pads on the left and keeps the last `width` characters, so a longer text loses its front: "1234"
// at width 3 gives "234".
QString f_right_aligned(const QString& text, int width) {
  return (QString(width, QLatin1Char(' ')) + text).right(width);
}

}  // namespace

QString f_dic_attr_line(int number, const QString& lock, const QString& stamp, const QString& identity,
                        int word_count, const QString& owner) {
  const QString words = QString::number(word_count);
  return f_right_aligned(QString::number(number), 3) + lock + stamp + identity +
         QString::number(words.size()) + words + f_right_aligned(QString::number(owner.size()), 2) + owner;
}

QString f_dic_count_text(const QString& line) {
  if (line.size() < kDicDigitsPos) return {};
  // Index 57 is 1-based position 58, the digit count; the count itself starts at 1-based position
  // 59.
  const int digits = line.at(kDicDigitsPos - 1).digitValue();
  if (digits < 0) return {};
  return line.mid(kDicDigitsPos, digits);
}

}  // namespace data
