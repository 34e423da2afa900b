// Digits followed by an ordinal ending (5-й, 3-его) or by the second part of a compound word
// (5-летний), and the plain ordinal reading of an integer (empty suffix).
#include <QPushButton>

#include "data/key_modes.h"
#include "data/ru_markup.h"
#include "data/text_helpers.h"
#include "lookup/analysis_files.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"
#include "numbers/case_tables.h"
#include "numbers/compound_stem_table.h"
#include "numbers/num_checks.h"
#include "numbers/num_read.h"
#include "numbers/num_results.h"
#include "numbers/num_yomi.h"
#include "numbers/numeral_words.h"
#include "numbers/ordinal_ending_table.h"
#include "numbers/shape_readers.h"

namespace {

// Key mode under which f_key_find looks up the second part of a compound word.
constexpr int kKeyModeCompound = 710;
constexpr int kCompoundRecords = 13;  // sub-table member of the compound records in d7_2
constexpr int kAffixKindSuffix = 4;
// A suffix longer than this is never matched against the endings; f_ending_lines reads the digits
// as a plain ordinal instead.
constexpr int kMaxEndingLength = 3;

// Turns an ending's digit rule into yes or no for the number's last digits; a rule value outside
// the four cases is refused.
bool f_digits_allow(OrdinalDigits rule, bool after_three, bool oi_group) {
  switch (rule) {
    case OrdinalDigits::kAlways:
      return true;
    case OrdinalDigits::kAfterThree:
      return after_three;
    case OrdinalDigits::kNotAfterThree:
      return !after_three;
    case OrdinalDigits::kNotAfterThreeNorOi:
      return !after_three && !oi_group;
  }
  return false;
}

// The compound's paragraph: the number with the genitive stem of its last digits, then the
// description of the second part.
QString f_compound_reading(TfMain& f, const QString& digits, const QString& suffix, const QString& d1,
                           const QString& d2, int address) {
  analysis::CompoundRecord record;
  // A record that cannot be read gives "", which f_num_compound returns as a refusal.
  if (!analysis::f_compound_read(f.st, kCompoundRecords, address, record)) return {};
  const QString part = data::f_yo_restore(record.tanj, record.accent);
  const QString description =
      f_affix_html(f, QStringLiteral("-") + part, record.sc_hin, QStringLiteral("-") + suffix, QString(),
                   record.jp_tr, kAffixKindSuffix);
  // d1 is the last digit, so `last` is 0 to 9; with d2 "1" the teen table is used, e.g. "15" gives
  // the stem of index 5 in the teen table and "5" the one in the unit table.
  const int last = d1[0].unicode() - u'0';
  const bool teen = d2 == QStringLiteral("1");
  const CompoundStem& stem = teen ? TCompoundTeenStemTable[last] : TCompoundUnitStemTable[last];
  QString numeral;
  // Unit digit 0 has an empty stem, so "20" or "100" shows no numeral, only the bold digits and
  // the description.
  if (stem.stem[0] != u'\0') {
    // A leading "-" shows that the stem covers only the last one or two digits: "125" (unit stem,
    // 3 > 1) gets it, while "15" (teen stem, 2 is not > 2) does not.
    const int stands_for = teen ? 2 : 1;
    numeral = QStringLiteral(" &nbsp; &nbsp;") +
              (digits.size() > stands_for ? QStringLiteral("-") : QString()) +
              data::f_ru_html(QString::fromUtf16(stem.stem), stem.stress, 0, 0, 0) + QStringLiteral("-");
  }
  return QStringLiteral("<p class=MsoNormal><b>") + digits + QStringLiteral("-</b>") + numeral +
         QStringLiteral("</P>") + description;
}

// The reading lines of an ordinal ending; "" when the ending is none or the digits refuse it.
QString f_ending_lines(TfMain& f, const QString& digits, const QString& suffix, const QString& d1,
                       const QString& d2) {
  // An empty or over-long suffix gives one plain ordinal line (gender 1, case 0), with "й" after
  // the digits because the label is empty.
  if (suffix.isEmpty() || suffix.size() > kMaxEndingLength) {
    return f_num_line(f, digits, false, 1, 1, 0, QString());
  }
  // after_three holds for a last digit 3 outside the teens (3, 23, not 13); oi_group for a last
  // digit 2 or 8 outside the teens, or for numbers ending in 40. A single digit has an empty d2,
  // which counts as outside the teens.
  const bool after_three = d2 != QStringLiteral("1") && d1 == QStringLiteral("3");
  const bool oi_group =
      (d2 != QStringLiteral("1") && (d1 == QStringLiteral("2") || d1 == QStringLiteral("8"))) ||
      (d2 == QStringLiteral("4") && d1 == QStringLiteral("0"));
  // The first entry with the same ending decides: if its digit rule refuses, the search ends with
  // "" instead of trying later entries.
  for (const OrdinalEnding& e : TOrdinalEndingTable) {
    if (suffix != QString::fromUtf16(e.ending)) continue;
    if (!f_digits_allow(e.digits, after_three, oi_group)) return {};
    QString lines;
    // Endings marked first_only_in_oi_group skip their first reading when the number is outside
    // the oi group.
    const int first = e.first_only_in_oi_group && !oi_group ? 1 : 0;
    for (int i = first; i < e.count; ++i) {
      const OrdinalReading& r = e.readings[i];
      // Only the first line carries the digits; the later lines give only the words and the label.
      lines += f_num_line(f, digits, i != first, r.g, 1, r.c, QString::fromUtf16(r.label));
    }
    return lines;
  }
  // An ending that is not in the table gives "", so f_num_compound refuses the text.
  return {};
}

}  // namespace

// The forms mode returns the four-group ordinal table at once. Otherwise a suffix missing from the
// ending list is first looked up as a compound part, and a hit returns that paragraph with no
// Japanese line and no b_henka change. Ending lines then get the 番目 line built from f_num_yomi.
QString f_num_compound(TfMain& f, const QString& digits, const QString& suffix, int mode) {
  if (digits.isEmpty() || !f_num_digits(digits) || !f_num_words_fit(digits, QString())) return {};
  if (mode == kNumModeForms) return f_case_table_gn(f, digits, QString(), 1);
  const QString d1 = digits.right(1);
  // d2 is the second-to-last digit, or empty for a one-digit number.
  const QString d2 = digits.size() > 1 ? digits.mid(digits.size() - 2, 1) : QString();

  // Listed endings skip the compound lookup, so an ordinal ending is never read as the second part
  // of a compound.
  const bool listed = QString::fromUtf16(kOrdinalEndingList).contains(u':' + suffix);
  if (!listed) {
    const int address = data::f_key_find(f.st, suffix, kKeyModeCompound, 0, 0);
    // Only an address above 0 counts as found; anything else falls through to the ending lines.
    if (address > 0) return f_compound_reading(f, digits, suffix, d1, d2, address);
  }
  QString text = f_ending_lines(f, digits, suffix, d1, d2);
  if (text.isEmpty()) return {};
  text += QStringLiteral("</span>");
  if (mode == kNumModePage) text += QStringLiteral("<br>");
  f_num_yomi(f, digits, QString(), kYomiPlain);
  const NumberResults& r = f.num_results;
  text += f.st.html.jp_span + r.digits + QStringLiteral("番目<br>") + r.words + QStringLiteral("番目 [") +
          r.kana + QStringLiteral(" ばんめ]</span>");
  // An ordinal has word-forms tables, so the page enables b_henka.
  if (mode == kNumModePage) f.b_henka->setEnabled(true);
  return text;
}
