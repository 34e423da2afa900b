// Integers and decimal numbers, and the ambiguous 1,234 / 1.234 read both ways.
#include <QPushButton>

#include "mainwin/tf_main.h"
#include "numbers/case_tables.h"
#include "numbers/num_checks.h"
#include "numbers/num_read.h"
#include "numbers/num_results.h"
#include "numbers/num_yomi.h"
#include "numbers/numeral_words.h"
#include "numbers/shape_readers.h"
#include "platform/widgets.h"

namespace {

// Digits and words of the cardinal, masculine nominative: "digits<br>words<br>".
QString f_russian_block(TfMain& f, const QString& integer, const QString& fraction) {
  // r is read right after f_num_words, before any other reader can overwrite it.
  f_num_words(f, integer, fraction, 1, 0, 0, 0);
  const NumberResults& r = f.num_results;
  return r.digits + QStringLiteral("<br>") + r.words + QStringLiteral("<br>");
}

// The Japanese display, kanji and kana in the Japanese span.
QString f_japanese_block(TfMain& f, const QString& integer, const QString& fraction) {
  // The same pattern with f_num_yomi: digits, kanji and kana are taken from r at once.
  f_num_yomi(f, integer, fraction, kYomiPlain);
  const NumberResults& r = f.num_results;
  return f.st.html.jp_span + r.digits + QStringLiteral("<br>") + r.words + QStringLiteral(" [") + r.kana +
         QStringLiteral("]</span>");
}

}  // namespace

QString f_num_decimal(TfMain& f, const QString& integer, const QString& fraction, int mode) {
  // A text that f_num_check refuses, or that f_num_words_fit rejects, gets no reading at all.
  if (!f_num_check(integer, fraction) || !f_num_words_fit(integer, fraction)) return {};
  if (mode == kNumModeForms) return f_num_tables(f, integer, fraction);
  QString text = f_russian_block(f, integer, fraction);
  if (mode == kNumModePage) text += QStringLiteral("<br>");
  text += f_japanese_block(f, integer, fraction);
  // An integer also gets its ordinal: f_num_compound with an empty suffix reaches f_ending_lines,
  // which writes one plain ordinal line.
  if (fraction.isEmpty()) {
    if (mode == kNumModePage) text += QStringLiteral("<br>");
    text += QStringLiteral("<br>") + f_num_compound(f, integer, QString(), mode);
  }
  // b_henka is enabled for an integer, and for a number with a fraction only when cbDecimTblDisp
  // is checked.
  if (mode == kNumModePage) f.b_henka->setEnabled(f.cbDecimTblDisp->isChecked() || fraction.isEmpty());
  return text;
}

// Reads "1,234" both ways: first the integer 1234 (Russian and Japanese), then its ordinal, then
// the decimal 1.234. The forms mode gives only the integer's tables.
QString f_num_comma(TfMain& f, const QString& before, const QString& after, int mode) {
  if (!f_num_check(before, after)) return {};
  const QString joined = before + after;
  if (mode == kNumModeForms) return f_num_tables(f, joined, QString());
  // This is built before `first` but is shown after it; the comment below gives the reason for
  // that order.
  QString second = f_num_compound(f, joined, QString(), kNumModeInline) + QStringLiteral("<br>");
  if (mode == kNumModePage) second += QStringLiteral("<br>");
  second += f_russian_block(f, before, after) + f_japanese_block(f, before, after);
  // The integer reading runs last, so the numeral kind left for the tables is the integer's.
  const QString first =
      f_russian_block(f, joined, QString()) + f_japanese_block(f, joined, QString()) + QStringLiteral("<br>");
  if (mode == kNumModePage) f.b_henka->setEnabled(true);
  return first + second;
}
