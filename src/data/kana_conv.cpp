/*
 * Converts text between kana forms using the position-matched lists of f_kana_table. f_kana_conv
 * selects the operation by mode. Conversions copy any character they do not know unchanged, and
 * the check mode reports whether the text holds such a character.
 */
#include "data/kana_conv.h"

#include "data/kana_table.h"

namespace data {

namespace {

constexpr char16_t kVoicedMark = 0xFF9E;
constexpr char16_t kSemiVoicedMark = 0xFF9F;

// A half-width letter followed by a mark consumes the mark as well. For example, half_b[2]
// followed by 0xFF9E gives voiced_of_half_b[2].
QString to_hiragana(const QString& text) {
  const KanaTable& t = f_kana_table();
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Full-width katakana is looked up first, then half-width letters without marks, then those
    // that take marks.
    if (const qsizetype k = t.katakana.indexOf(c); k >= 0) {
      out += t.hiragana[k];
    } else if (const qsizetype a = t.half_a.indexOf(c); a >= 0) {
      out += t.hiragana_of_half_a[a];
    } else if (const qsizetype b = t.half_b.indexOf(c); b >= 0) {
      const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
      if (next == kSemiVoicedMark) {
        // Only the first five letters have a semi-voiced form; the others yield nothing.
        if (b < t.semi_voiced.size()) out += t.semi_voiced[b];
        ++i;
      } else if (next == kVoicedMark) {
        out += t.voiced_of_half_b[b];
        ++i;
      } else {
        out += t.hiragana_of_half_b[b];
      }
    } else {
      out += c;
    }
  }
  return out;
}

QString to_katakana(const QString& text) {
  const KanaTable& t = f_kana_table();
  QString out;
  for (const QChar c : text) {
    const qsizetype k = t.hiragana.indexOf(c);
    out += k >= 0 ? t.katakana[k] : c;
  }
  return out;
}

QString other_character_mark(const QString& text) {
  const KanaTable& t = f_kana_table();
  // Every list is joined into one set of known characters. Empty text gives the empty result.
  const QString known = t.hiragana + t.katakana + t.half_a + t.hiragana_of_half_a + t.half_b +
                        t.hiragana_of_half_b + t.voiced_of_half_b + t.semi_voiced + t.narrow_digits_latin +
                        t.wide_digits_latin;
  for (const QChar c : text)
    if (!known.contains(c)) return QStringLiteral("1");
  return QString();
}

}  // namespace

QString f_kana_conv(const QString& text, int mode) {
  if (mode == 0) return to_hiragana(text);
  if (mode == 1) return to_katakana(text);
  return other_character_mark(text);
}

}  // namespace data
