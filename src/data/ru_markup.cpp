/*
 * Renders Russian words as HTML spans or RTF runs, optionally with a preposition from f_pre_row in
 * front, and escapes text for both formats. Each letter is handled by its 1-based position: the
 * mask bit gives its capital, and the two stress values pick the marked letters and ё. The f_rik_*
 * functions decide whether marks appear at all, and the f_ru_* functions place the preposition.
 */
#include "data/ru_markup.h"

#include "data/preposition.h"

namespace data {
namespace {

constexpr char kRedSpan[] = "<span style='color:red'>";
constexpr char kBlueSpan[] = "<span style='color:blue'>";
constexpr char kSpanEnd[] = "</span>";
// Stress 103 marks letter 3 and turns it into ё; stress 3 only marks letter 3.
constexpr int kYoValue = 100;  // a stress value above it stands for ё

bool f_is_vowel(QChar c) { return QStringLiteral("АЕЁИОУЫЭЮЯаеёиоуыэюя").contains(c); }

int f_position(int stress) { return stress > kYoValue ? stress - kYoValue : stress; }

// Position 0 and positions beyond 32 count as clear bits, so letters after the 32nd are never made
// capital.
bool f_mask_bit(int mask, int k) {
  return k >= 1 && k <= 32 && ((static_cast<unsigned>(mask) >> (k - 1)) & 1u);
}

// The ё keeps the case of the letter it replaces: 0x0401 for a capital, 0x0451 otherwise.
QChar f_yo(QChar c) { return c.isUpper() ? QChar(0x0401) : QChar(0x0451); }

// The character at position k with its capital from the mask.
QChar f_cased(QChar c, int k, int mask) {
  if (f_is_ru_letter(c) && c.isLower() && f_mask_bit(mask, k)) return c.toUpper();
  return c;
}

int f_vowel_count(const QString& word) {
  int n = 0;
  for (QChar c : word) n += f_is_vowel(c);
  return n;
}

QString f_html_letters(const QString& word, int stress1, int stress2, int mask, bool spans) {
  const int p1 = f_position(stress1);
  // When both stresses name the same letter, p2 becomes 0, so that letter gets only the red span
  // and is not wrapped twice.
  const int p2 = p1 == f_position(stress2) ? 0 : f_position(stress2);
  QString out;
  for (int k = 1; k <= word.size(); ++k) {
    QChar c = word.at(k - 1);
    // Non-Russian characters still advance k, so stress positions and mask bits count every
    // character of the word.
    if (!f_is_ru_letter(c)) {
      out += f_html_esc(QString(c));
      continue;
    }
    c = f_cased(c, k, mask);
    const bool first = k == p1, second = k == p2;
    if (first && stress1 > kYoValue) c = f_yo(c);
    if (second && stress2 > kYoValue) c = f_yo(c);
    if (spans && first) out += QLatin1String(kRedSpan);
    if (spans && second) out += QLatin1String(kBlueSpan);
    out += c;
    if (spans && (first || second)) out += QLatin1String(kSpanEnd);
  }
  return out;
}

QByteArray f_rtf_letters(const QString& word, int stress1, int stress2, int mask, int style, bool marks) {
  const int p1 = f_position(stress1), p2 = f_position(stress2);
  QByteArray out;
  for (int k = 1; k <= word.size(); ++k) {
    // Unlike the HTML path, every character goes through casing here; f_cased leaves characters
    // that are not Russian letters unchanged.
    QChar c = f_cased(word.at(k - 1), k, mask);
    const bool first = k == p1, second = k == p2;
    if (first && stress1 > kYoValue) c = f_yo(c);
    if (second && stress2 > kYoValue) c = f_yo(c);
    if (marks && style == kRtfColour && first) out += "\\cf1";
    if (marks && style == kRtfColour && second) out += "\\cf2";
    out += f_rtf_uchar(c.unicode());
    if (marks && style == kRtfColour && (first || second)) out += "\\cf0";
    // The acute style writes U+0301 (with '?' as fallback) after the first stressed letter only;
    // the second stress gets no mark in this style.
    if (marks && style != kRtfColour && first) out += "\\u769\\'3f";
  }
  return out;
}

}  // namespace

bool f_is_ru_letter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

QString f_html_esc(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == u'&')
      out += QLatin1String("&amp;");
    else if (c == u'<')
      out += QLatin1String("&lt;");
    else if (c == u'>')
      out += QLatin1String("&gt;");
    else
      out += c;
  }
  return out;
}

QString f_rik_html(const QString& word, int stress1, int stress2, int mask, bool preposition) {
  // A word of one vowel, such as "дом", gets no span unless `preposition` is set.
  const bool spans = preposition || f_vowel_count(word) > 1;
  return f_html_letters(word, stress1, stress2, mask, spans);
}

QString f_ru_html(const QString& word, int stress1, int stress2, int s_pre, int mask) {
  // A code above 100 moves the stress onto the preposition, so the word itself is shown
  // unstressed.
  const bool stress_on_preposition = s_pre > 100;
  const QString part = stress_on_preposition ? f_rik_html(word, 0, 0, mask, false)
                                             : f_rik_html(word, stress1, stress2, mask, false);
  const PreRow* row = f_pre_row(s_pre);
  // An unknown code, where f_pre_row returns null, gives the word alone.
  if (row == nullptr) return part;
  const QString text = QString::fromUtf8(row->text);
  // For codes up to 100, the preposition text is joined to the word as it stands; no blank is
  // inserted here.
  if (!stress_on_preposition) return text + part;
  // A stressed-preposition code whose row has stress 0 drops the preposition and returns the word
  // alone.
  if (row->stress == 0) return part;
  return f_rik_html(text, row->stress, 0, 0, true) + part;
}

QByteArray f_rik_rtf(const QString& word, int stress1, int stress2, int mask, int style) {
  // A style of kRtfPreposition or more forces marks on and passes the base style: 11 becomes the
  // acute style 1 with marks.
  if (style >= kRtfPreposition)
    return f_rtf_letters(word, stress1, stress2, mask, style - kRtfPreposition, true);
  return f_rtf_letters(word, stress1, stress2, mask, style, f_vowel_count(word) > 1);
}

QByteArray f_ru_rtf(const QString& word, int stress1, int stress2, int s_pre, int mask, int style) {
  const bool stress_on_preposition = s_pre > 100;
  const QByteArray part = stress_on_preposition ? f_rik_rtf(word, 0, 0, mask, style)
                                                : f_rik_rtf(word, stress1, stress2, mask, style);
  const PreRow* row = f_pre_row(s_pre);
  if (row == nullptr) return part;
  const QString text = QString::fromUtf8(row->text);
  if (!stress_on_preposition) return f_rtf_esc(text) + part;
  if (row->stress == 0) return part;
  return f_rik_rtf(text, row->stress, 0, 0, style + kRtfPreposition) + part;
}

QByteArray f_rtf_uchar(char16_t unit) {
  return QByteArray("\\uc1\\u") + QByteArray::number(static_cast<unsigned>(unit)) + QByteArray("\\'20");
}

QByteArray f_rtf_esc(const QString& text) {
  QByteArray out;
  for (QChar c : text) out += f_rtf_uchar(c.unicode());
  return out;
}

QString f_jp_span(const MainState& m, const QString& text) {
  QString out;
  bool in_japanese = false;
  for (int i = 0; i < text.size(); ++i) {
    const bool japanese = !f_is_ru_letter(text.at(i));
    // A non-Russian run opens m.html.jp_span at its first character. A Russian run writes a
    // closing tag only when it follows a non-Russian run, never at position 0.
    if (i == 0 || japanese != in_japanese) {
      if (japanese)
        out += m.html.jp_span;
      else if (i > 0)
        out += QLatin1String("</span>");
    }
    in_japanese = japanese;
    out += f_html_esc(QString(text.at(i)));
  }
  // Closes the span left open when the text ends in non-Russian characters.
  if (in_japanese) out += QLatin1String("</span>");
  return out;
}

}  // namespace data
