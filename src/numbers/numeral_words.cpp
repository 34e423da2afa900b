/*
 * Spells a signed decimal number in Russian, taking every word as a stored form of the numeral's
 * headword. f_num_words strips the sign, checks the texts and fills one Reading. Reading::part
 * cuts the digits into groups of three from the right and, lowest group first, has group() pick
 * the hundreds, teens or tens and units words, then the scale word. The units word sets
 * scale_form, the scale word's form, and noun_form, which f_num_words returns. A fraction adds the
 * word for whole, its digits read by the same part(), and a denominator chosen by its length.
 */
#include "numbers/numeral_words.h"

#include "data/be_io.h"
#include "data/record_kinds.h"
#include "data/ru_markup.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "numbers/num_checks.h"
#include "numbers/num_results.h"
#include "numbers/numeral_table.h"

namespace {

// Five groups of three allow fifteen integer digits; group k from 1 to 4 takes its scale word from
// row 36 + k, rows 37 to 40.
constexpr int kMaxGroups = 5;           // units to 10^12: the scale words the table has
// kDenominators has one row per fraction length 0 to 14.
constexpr int kMaxFractionDigits = 14;  // the denominators the table can name
constexpr int kCaseAccusative = 3;

// Nominative cell of gender g in the adjective declension (33, 41, 49, 57).
int f_adj_base(int g) { return 8 * g + 25; }

// How a word joins the next one.
enum class Join {
  kBlank,    // one blank follows
  kGlued,    // glued to the next word (двух|тысячный), its stress colours kept
  // No blank is added here, but part() puts one blank after every group's text.
  kNoBlank,  // an ordinal that ends its group
};

// The denominators by the number of fraction digits: a literal prefix and the row of the
// ordinal word.
struct Denominator {
  const char16_t* prefix;
  int row;
};
// Index = number of fraction digits: "25" gives row 28, the hundreds row for one, with no prefix;
// "12345" gives "сто" before the ordinal of row 37. Row 0 is never read, because a fraction is
// read only when it is not empty.
constexpr Denominator kDenominators[kMaxFractionDigits + 1] = {
    {u"", 0},        {u"", 10},    {u"", 28},       {u"", 37},       {u"десяти", 37},
    {u"сто", 37},    {u"", 38},    {u"десяти", 38}, {u"сто", 38},    {u"", 39},
    {u"десяти", 39}, {u"сто", 39}, {u"", 40},       {u"десяти", 40}, {u"сто", 40},
};

// One f_num_words call: its arguments and what the groups change as they are read.
struct Reading {
  TfMain& f;
  // g, ord, c and a hold f_num_words's g, ordinal, c and animate as passed.
  int g;
  int ord;
  int c;
  int a;
  bool plain;            // no ordinal asked
  bool has_fraction;     // the fraction text is not empty
  QString integer_text;  // as passed, sign included
  int integer_length;    // digits of the integer, sign left out
  bool fraction_part = false;
  // True only for ordinal = 1; the first ordinal() call clears it. Since the groups go lowest
  // first, the ordinal lands on the last non-zero word: earlier words of its group stay cardinal
  // (сто двадцать пятый), while digits of a higher group are glued to the ordinal scale word
  // (двухтысячный).
  bool pending;  // the ordinal word is still to be written
  // Set only by a units word of group 0: 9 after один, 10 after два to четыре; otherwise it stays
  // 18, as for 12 or 25.
  int noun_form = kHenGenPlural;
  // Form of the word for whole and of the denominator; part() resets it to 58, and a part ending
  // in one turns it feminine + c. 1,1 reads одна целая одна десятая; 2,5 reads две целых пять
  // десятых.
  int whole_form = 58;
  // group() resets it for each group and the units, tens or teens word then overrides it: 2000
  // takes form 10 (тысячи), 5000 keeps 18 (тысяч).
  int scale_form = kHenGenPlural;

  // k_form leaves the accusative of a nominative-like base as the nominative; ka_form lets an
  // animate reading turn it into the genitive.
  int k_form(int base) const { return f_num_case_hen(base, c, a, 0); }
  int ka_form(int base) const { return f_num_case_hen(base, c, a, 1); }
  int adj() const { return f_adj_base(g); }

  QString word(int id, int form, Join join) const {
    const QString text = f_num_form(f, id, form, join == Join::kGlued);
    return join == Join::kBlank ? text + u' ' : text;
  }
  QString cardinal(int row, int form, Join join = Join::kBlank) const {
    return word(TNumeralWordTable[row].cardinal, form, join);
  }
  // Writes the ordinal word; the number's ordinal is then placed.
  QString ordinal(int row, int form, Join join) {
    pending = false;
    return word(TNumeralWordTable[row].ordinal, form, join);
  }

  QString hundreds(int k, int h, int t, int u);
  QString teens(int k, int u);
  QString tens(int k, int t, int u);
  QString unit_one(int k, int h, int t);
  QString unit_two(int k);
  QString unit_three_four(int k, int u);
  QString unit_five_up(int k, int u);
  QString group(int k, int h, int t, int u);
  // Reads one part (the integer or the fraction digits); fills its words and grouped digits.
  void part(const QString& digits, QString& words, QString& shown);
};

// h = 1 takes the singular cell (сто), other hundreds the plural one. The ordinal comes here only
// when group 0 ends in its hundreds (300); in a higher group the hundreds are glued in the
// genitive before the scale ordinal.
QString Reading::hundreds(int k, int h, int t, int u) {
  const int row = 27 + h;
  const int low = h == 1 ? kHenSingular : kHenPlural;
  if (plain) {
    if (c == kCaseAccusative) scale_form = kHenGenPlural;
    return cardinal(row, k_form(low));
  }
  // Ordinal mode with the ordinal already written in a lower group: the plain nominative word.
  if (!pending) return cardinal(row, low);
  if (k == 0 && t == 0 && u == 0) return ordinal(row, k_form(adj()), Join::kBlank);
  if (k == 0) return cardinal(row, low);
  return cardinal(row, h == 1 ? kHenSingular : kHenGenPlural, Join::kGlued);
}

QString Reading::teens(int k, int u) {
  const int row = 10 + u;
  if (plain) {
    if (c == kCaseAccusative) scale_form = kHenGenPlural;
    return cardinal(row, k_form(kHenPlural));
  }
  if (!pending) {
    scale_form = kHenGenPlural;
    return cardinal(row, kHenPlural);
  }
  if (k == 0) return ordinal(row, k_form(adj()), Join::kNoBlank);
  return cardinal(row, kHenGenPlural, Join::kGlued);
}

QString Reading::tens(int k, int t, int u) {
  const int row = 18 + t;
  if (plain) {
    if (c == kCaseAccusative) scale_form = kHenGenPlural;
    return cardinal(row, k_form(kHenPlural));
  }
  if (!pending) {
    scale_form = kHenGenPlural;
    return cardinal(row, kHenPlural);
  }
  if (k == 0 && u == 0) return ordinal(row, k_form(adj()), Join::kBlank);
  if (k == 0) return cardinal(row, kHenPlural);
  return cardinal(row, kHenGenPlural, Join::kGlued);
}

QString Reading::unit_one(int k, int h, int t) {
  // The scale word after one: singular, or singular + c for a cardinal in case c.
  scale_form = ord == 1 ? kHenSingular : kHenSingular + c;
  if (k == 0 && pending) return ordinal(1, adj() + c, Join::kBlank);
  // A one that ends the integer or fraction of a decimal number is feminine (одна целая, одна
  // десятая) and makes the following word feminine too.
  if (k == 0 && plain && (fraction_part || has_fraction)) {
    whole_form = kHenFeminine + c;
    return cardinal(1, kHenFeminine + c);
  }
  if (k == 0 && plain) {
    f.entry.pattern = 1;
    noun_form = kHenSingular;
    return cardinal(1, ka_form(adj()));
  }
  // One alone in a higher group, as in 1000 or 1000000, writes only the scale word.
  if (h == 0 && t == 0) {
    // тысяча, миллион without один
    if (ord == 1) scale_form = kHenSingular;
    return {};
  }
  if (k == 1) {
    if (pending) return cardinal(1, kHenFeminine, Join::kGlued);
    if (!plain) {
      scale_form = kHenSingular;
      return cardinal(1, kHenFeminine);
    }
    return cardinal(1, kHenFeminine + c);
  }
  // Groups from million up take the masculine один.
  if (pending) return cardinal(1, kHenNeuter, Join::kGlued);
  if (!plain) return cardinal(1, kHenMasculine);
  if (fraction_part) return cardinal(1, k_form(kHenFeminine));
  scale_form = k_form(kHenSingular);
  // Set only when no lower group has set a pattern.
  if (f.entry.pattern == 0) f.entry.pattern = 11;
  return cardinal(1, k_form(kHenMasculine));
}

QString Reading::unit_two(int k) {
  if (k == 0 && pending) return ordinal(2, k_form(adj()), Join::kNoBlank);
  if (k == 0 && plain) {
    if (c == 0 && has_fraction) return cardinal(2, kHenFeminine);
    if (c == 0) {
      noun_form = kHenGenSingular;
      f.entry.pattern = integer_length == 1 ? 20 : 2;
      // Gender 4, the plural, takes the masculine cell.
      return cardinal(2, f_adj_base(g == 4 ? 1 : g));
    }
    // Only the bare text "2" takes form 58 here, for an animate accusative without a fraction;
    // "02" or "+2" go on to the next line.
    if (c == kCaseAccusative && a == 1 && integer_text == QStringLiteral("2") && !has_fraction) {
      return cardinal(2, 58);
    }
    if (c == kCaseAccusative) return cardinal(2, fraction_part ? kHenFeminine : adj());
    return cardinal(2, kHenAdjPlural + c);
  }
  if (pending) return cardinal(2, 58, Join::kGlued);
  const int low = k == 1 ? kHenFeminine : kHenMasculine;
  // Два тысячи, два миллиона: the scale word in the genitive singular.
  if (c == 0 || !plain || (c == kCaseAccusative && a == 0)) {
    scale_form = kHenGenSingular;
    return cardinal(2, low);
  }
  if (c == kCaseAccusative) {
    scale_form = kHenGenPlural;
    return cardinal(2, 58);
  }
  return cardinal(2, k_form(kHenAdjPlural));
}

QString Reading::unit_three_four(int k, int u) {
  if (k == 0 && pending) return ordinal(u, k_form(adj()), Join::kNoBlank);
  if (pending) return cardinal(u, kHenGenPlural, Join::kGlued);
  if (!plain) {
    scale_form = kHenGenSingular;
    return cardinal(u, kHenSingular);
  }
  if (k == 0) {
    noun_form = kHenGenSingular;
    // The pattern is set only for an integer without a fraction: 30 for a single digit, 3 for
    // longer numbers.
    if (!has_fraction) f.entry.pattern = integer_length == 1 ? 30 : 3;
  }
  if (c == 0 || (c == kCaseAccusative && a == 0)) {
    scale_form = kHenGenSingular;
    return cardinal(u, kHenSingular);
  }
  if (c == kCaseAccusative) scale_form = kHenGenPlural;
  return cardinal(u, k_form(kHenPlural));
}

QString Reading::unit_five_up(int k, int u) {
  if (k == 0 && pending) return ordinal(u, k_form(adj()), Join::kNoBlank);
  if (pending) return cardinal(u, kHenGenPlural, Join::kGlued);
  if (!plain) return cardinal(u, kHenPlural);
  if (c == kCaseAccusative) scale_form = kHenGenPlural;
  return cardinal(u, k_form(kHenPlural));
}

QString Reading::group(int k, int h, int t, int u) {
  // A cardinal in the nominative counts the scale word in the genitive plural; other cases agree
  // with the case.
  scale_form = c == 0 ? kHenGenPlural : kHenPlural + c;
  QString e;
  if (h > 0) e += hundreds(k, h, t, u);
  if (t == 1) {
    e += teens(k, u);
  } else {
    if (t >= 2) e += tens(k, t, u);
    if (u == 1) e += unit_one(k, h, t);
    if (u == 2) e += unit_two(k);
    if (u == 3 || u == 4) e += unit_three_four(k, u);
    if (u >= 5) e += unit_five_up(k, u);
  }
  // A group of three zeros writes no scale word: 1000000 has no тысяч.
  if (k >= 1 && (h > 0 || t > 0 || u > 0)) {
    const int row = 36 + k;
    if (pending) {
      e += ordinal(row, k_form(adj()), Join::kNoBlank);
    } else {
      e += cardinal(row, scale_form, Join::kNoBlank);
    }
  }
  return e;
}

void Reading::part(const QString& digits, QString& words, QString& shown) {
  whole_form = 58;
  // "12345" gives (5 + 2) / 3 = 2 groups; an empty text still gives one group of zeros.
  const int groups = std::max(1, static_cast<int>((digits.size() + 2) / 3));
  for (int k = 0; k < groups; ++k) {
    const int end = static_cast<int>(digits.size()) - 3 * k;
    // "12345": k = 0 takes "345", k = 1 takes "12"; the missing hundreds digit of "12" reads as 0.
    const QString chunk = digits.mid(std::max(0, end - 3), std::min(3, end));
    auto digit = [&chunk](int from_right) {
      const int at = static_cast<int>(chunk.size()) - 1 - from_right;
      return at >= 0 ? chunk[at].unicode() - u'0' : 0;
    };
    const QString e = group(k, digit(2), digit(1), digit(0));
    if (!e.isEmpty()) words = e + u' ' + words;
    // Groups are joined with "." from the left: "12.345".
    shown = k == 0 ? chunk : chunk + u'.' + shown;
  }
  // Every group zero or the text empty: the part reads ноль, so a fraction "00" reads ноль too.
  if (words.isEmpty()) words = QStringLiteral("ноль ");
}

// The integer digits to read: at most five groups; digits in front of them may only be zeros.
bool f_fits_groups(QString& digits) {
  // Nineteen digits "0000" + "123456789012345" give extra = 4; the zeros are cut, while a leading
  // non-zero among the extra digits refuses the text.
  const int extra = static_cast<int>(digits.size()) - 3 * kMaxGroups;
  if (extra <= 0) return true;
  for (int i = 0; i < extra; ++i) {
    if (digits[i] != u'0') return false;
  }
  digits = digits.mid(extra);
  return true;
}

}  // namespace

bool f_num_words_fit(const QString& integer, const QString& fraction) {
  // One leading sign is left out before the digits are counted.
  QString digits = integer.startsWith(u'+') || integer.startsWith(u'-') ? integer.mid(1) : integer;
  return f_fits_groups(digits) && fraction.size() <= kMaxFractionDigits;
}

QString f_num_form(TfMain& f, int entry_id, int form, bool keep) {
  platform::BinaryFile& file = f.st.slot[data::d2_0];
  const int text_id = data::f_ndx_get(entry_id, form, file, 4, 2, 4, data::TFormRec::width, 0);
  // A negative id means the dictionary lacks the pair.
  if (text_id < 0) return {};
  // The two one-byte stress values read right after the lookup go to f_rik_html with the text.
  const int stress1 = data::f_be_read(1, file);
  const int stress2 = data::f_be_read(1, file);
  return data::f_rik_html(data::f_text_read(f.st, text_id, data::kKindRu), stress1, stress2, 0, keep);
}

int f_num_case_hen(int base, int c, int animate, int allow_animate) {
  const bool nominative_like =
      base == kHenSingular || base == kHenPlural || base == kHenMasculine || base == kHenAdjPlural;
  // Base 33 in the accusative gives 34 for an animate reading with allow_animate set, and 33
  // otherwise; base 41 in the accusative gives 44, and 33 in the dative gives 35.
  if (nominative_like && c == kCaseAccusative) return animate == 1 && allow_animate == 1 ? base + 1 : base;
  return base + c;
}

QString f_month_word(TfMain& f, const QString& month) {
  const int m = f_num_range(month, 1, 12);
  if (m < 1) return {};
  return f_num_form(f, TMonthWordTable[m], kHenGenSingular, false);
}

unsigned char f_num_words(TfMain& f, const QString& integer, const QString& fraction, int g, int ordinal,
                          int c, int animate) {
  // The pattern is cleared before the texts are checked, so a refused number still leaves it 0.
  if (ordinal != 1) f.entry.pattern = 0;
  QString sign_words;
  QString sign_digit;
  QString w = integer;
  if (integer.startsWith(u'+')) {
    sign_words = QStringLiteral("плюс ");
    sign_digit = QStringLiteral("+");
    w.remove(0, 1);
  } else if (integer.startsWith(u'-')) {
    sign_words = data::f_ru_html(QStringLiteral("минус"), 2, 0, 0, 0) + u' ';
    sign_digit = QStringLiteral("-");
    w.remove(0, 1);
  }
  // The check sees the text with its sign.
  if (!f_num_check(integer, fraction)) return 0;

  // integer_length is taken before leading zeros are cut and counts them, so "02" counts as two
  // digits.
  Reading r{f,
            g,
            ordinal,
            c,
            animate,
            ordinal != 1,
            !fraction.isEmpty(),
            integer,
            static_cast<int>(w.size()),
            false,
            ordinal == 1};
  NumberResults& results = f.num_results;
  QString words;
  QString shown;
  // Too long: both result texts are cleared and 18 is returned.
  if (!f_fits_groups(w) || fraction.size() > kMaxFractionDigits) {
    results.words.clear();
    results.digits.clear();
    return static_cast<unsigned char>(r.noun_form);
  }
  r.part(w, words, shown);
  if (!fraction.isEmpty()) {
    shown += u',' + fraction;
    words += f_num_form(f, TNumeralWordTable[kNumeralWholeRow].ordinal, r.whole_form, false) + u' ';
    r.fraction_part = true;
    QString fraction_words;
    QString unused;
    // The fraction reuses r, so pending, noun_form and the pattern carry over from the integer.
    r.part(fraction, fraction_words, unused);
    const Denominator& d = kDenominators[fraction.size()];
    const QString denominator = f_num_form(f, TNumeralWordTable[d.row].ordinal, r.whole_form, false);
    // Without the denominator form the whole reading is dropped and both results come out empty.
    if (denominator.isEmpty()) {
      words.clear();
    } else {
      words += fraction_words + QString::fromUtf16(d.prefix) + denominator;
    }
  }
  if (words.isEmpty()) {
    results.words.clear();
    results.digits.clear();
  } else {
    results.words = sign_words + words;
    results.digits = sign_digit + shown;
  }
  return static_cast<unsigned char>(r.noun_form);
}
