/*
 * Builds the Japanese reading of a number. An optional sign comes from TYomiSignTable, then the
 * digits are taken from the right in up to four groups of four places. Each group's kanji and kana
 * come from f_piece, followed by the group word. Alongside, it writes the digits grouped by three
 * and by four, then the fraction digit by digit after 点/てん, and leaves all three texts in
 * f.num_results. The return value is the last code f_piece set in minutes mode, 0 when none was
 * set.
 */
#include "numbers/num_yomi.h"

#include "mainwin/tf_main.h"
#include "numbers/num_yomi_table.h"

namespace {

constexpr int kGroups = 4;  // units, 万, 億, 兆: sixteen digits
constexpr int kTens = 1, kHundreds = 2, kThousands = 3;

struct Piece {
  QString kanji;
  QString kana;
};

// The kanji and kana of digit d at place k of group j. `minutes` is minutes mode in the units
// group; `group_kana_empty` tells that the lower places of the group read nothing.
Piece f_piece(int d, int k, int j, bool minutes, bool group_kana_empty, int& counter) {
  // A zero digit reads nothing and leaves counter unchanged.
  if (d == 0) return {};
  const QString digit_kanji = QString::fromUtf16(TYomiDigitTable[d].kanji);
  const QString digit_kana = QString::fromUtf16(TYomiDigitTable[d].kana);
  const QString place_kanji = QString::fromUtf16(TYomiPlaceTable[k].kanji);
  const QString place_kana = QString::fromUtf16(TYomiPlaceTable[k].kana);
  Piece p{digit_kanji + place_kanji, digit_kana + place_kana};
  if (k == kTens && minutes && group_kana_empty) {
    // じっぷん: ten minutes and the round tens
    p.kana = (d == 1 ? QString() : digit_kana) + QStringLiteral("じっ");
    counter = 1;
    if (d == 1) p.kanji = place_kanji;
    return p;
  }
  // One is read as its place alone (十, 百, and 千 in the units group). In the units place it reads
  // いっ in the fourth group or in minutes mode. 一千 above the units group reads いっせん.
  if (d == 1) {
    if (k == 0) {
      p.kana = (j == 3 || minutes) ? QStringLiteral("いっ") : QStringLiteral("いち");
      if (minutes) counter = 1;
    } else if (k == kThousands && j > 0) {
      p.kana = QStringLiteral("いっせん");
    } else {
      p = {place_kanji, place_kana};
    }
    return p;
  }
  // The sound changes of 300, 3000, 600, 800 and 8000 replace the plain kana; in minutes mode a
  // units 3 sets counter 2, and a units 6 or 8 shortens to ろっ or はっ with counter 1.
  if (d == 3 && k == kHundreds) p.kana = QStringLiteral("さんびゃく");
  if (d == 3 && k == kThousands) p.kana = QStringLiteral("さんぜん");
  if (d == 3 && k == 0 && minutes) counter = 2;
  if (d == 6 && k == kHundreds) p.kana = QStringLiteral("ろっぴゃく");
  if (d == 8 && k == kHundreds) p.kana = QStringLiteral("はっぴゃく");
  if (d == 8 && k == kThousands) p.kana = QStringLiteral("はっせん");
  if ((d == 6 || d == 8) && k == 0 && minutes) {
    p.kana = d == 6 ? QStringLiteral("ろっ") : QStringLiteral("はっ");
    counter = 1;
  }
  return p;
}

}  // namespace

int f_num_yomi(TfMain& f, const QString& number, const QString& fraction, int mode) {
  QString digits = number;
  QString sign_char, sign_katakana, sign_hiragana;
  // Only the first matching sign is stripped.
  for (const YomiSign& s : TYomiSignTable) {
    if (digits.startsWith(s.sign)) {
      sign_char = QString(s.sign);
      sign_katakana = QString::fromUtf16(s.katakana);
      sign_hiragana = QString::fromUtf16(s.hiragana);
      digits.remove(0, 1);
      break;
    }
  }

  QString three, four, kanji, kana;
  int counter = 0;
  int count = 0;
  int pos = static_cast<int>(digits.size()) - 1;
  for (int j = 0; j < kGroups && pos >= 0; ++j) {
    QString group_kanji, group_kana;
    for (int k = 0; k < 4 && pos >= 0; ++k, --pos) {
      const QChar c = digits[pos];
      ++count;
      // `three` puts a comma before every third digit from the right: "1234567" becomes
      // "1,234,567".
      three = (count % 3 == 1 && count != 1) ? QString(c) + u',' + three : QString(c) + three;
      four = QString(c) + four;
      const int d = c.unicode() - u'0';
      if (d < 0 || d > 9) continue;  // not a digit: the caller's check lets none through
      // Minutes mode applies only to the units group, so only those four places can set counter.
      const Piece p = f_piece(d, k, j, mode == kYomiMinutes && j == 0, group_kana.isEmpty(), counter);
      group_kanji = p.kanji + group_kanji;
      group_kana = p.kana + group_kana;
    }
    // An all-zero group adds no group word: "100000000" gives 一億 with no 万. In the kana, a space
    // separates the groups.
    if (!group_kanji.isEmpty()) {
      const QString separator = kanji.isEmpty() ? QString() : QStringLiteral(" ");
      kanji = group_kanji + QString::fromUtf16(TYomiGroupTable[j].kanji) + kanji;
      kana = group_kana + QString::fromUtf16(TYomiGroupTable[j].kana) + separator + kana;
    }
    // `four` gets a comma between groups only when more digits remain: "1234567" becomes
    // "123,4567".
    if (pos >= 0) four = u',' + four;
  }
  // A lone zero reads nothing in the loop, so its kanji and kana are set here.
  if (digits == QStringLiteral("0")) {
    kanji = QString::fromUtf16(TYomiDigitTable[0].kanji);
    kana = QString::fromUtf16(TYomiDigitTable[0].kana);
  }
  if (!fraction.isEmpty()) {
    three += u'.' + fraction;
    four += u'.' + fraction;
    kanji += QStringLiteral("点");
    kana += QStringLiteral("てん");
    for (const QChar c : fraction) {
      const int d = c.unicode() - u'0';
      if (d < 0 || d > 9) continue;
      kanji += QString::fromUtf16(TYomiDigitTable[d].kanji);
      kana += QString::fromUtf16(TYomiDigitTable[d].kana);
    }
  }
  NumberResults& r = f.num_results;
  r.words = sign_katakana + kanji;
  // The grouping by four is shown in brackets only when it differs from the grouping by three:
  // "1234" gives "1,234(1234)", while "123" stays "123".
  r.digits = three == four ? sign_char + three : sign_char + three + u'(' + four + u')';
  r.kana = sign_hiragana + kana;
  return counter;
}
