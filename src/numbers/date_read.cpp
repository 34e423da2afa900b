// Dates: the Russian spoken form (neuter ordinal day, month in the genitive, ordinal year in the
// genitive + года) and the Japanese date with its kanji and kana.
#include <QPushButton>

#include "data/ru_markup.h"
#include "mainwin/tf_main.h"
#include "numbers/date_reading_table.h"
#include "numbers/num_checks.h"
#include "numbers/num_read.h"
#include "numbers/num_results.h"
#include "numbers/num_yomi.h"
#include "numbers/numeral_words.h"
#include "numbers/shape_readers.h"

namespace {

// Day 20 also gets the kanji 廿日 in brackets after its numeric kanji.
constexpr int kDayTwenty = 20;

// Months 4, 7 and 9 take the table's kana in place of the number's reading; any other month keeps
// `reading`.
QString f_month_kana(int month, const QString& reading) {
  for (const MonthKana& m : TMonthKanaTable) {
    if (m.month == month) return QString::fromUtf16(m.kana);
  }
  return reading;
}

QString f_day_kana(int day, const QString& reading) {
  // Days 0 to 10 index the table directly, so their whole reading is the table's word; f_date_read
  // only passes 1 to 31, so the empty entry 0 is never reached from there.
  if (day < static_cast<int>(TDayKanaTable.size())) return QString::fromUtf16(TDayKanaTable[day]);
  // Listed later days keep the number's reading and add the table's note, e.g. day 14 gives
  // reading + "にち(じゅうよっか)"; any other day gets reading + "にち".
  for (const DayKanaNote& d : TDayKanaNoteTable) {
    if (d.day == day) return reading + QString::fromUtf16(d.note);
  }
  return reading + QStringLiteral("にち");
}

}  // namespace

// Each f_num_words or f_num_yomi call overwrites f.num_results, so r.words and r.kana are taken
// right after each call and before the next one.
QString f_date_read(TfMain& f, const QString& year, const QString& month, const QString& day, int mode) {
  // Every part must be digits within its range: an empty day (the shape year/month) has no
  // reading either.
  const int y = f_num_range(year, 0, 3000);
  const int m = f_num_range(month, 1, 12);
  const int d = f_num_range(day, 1, 31);
  if (y < 0 || m < 0 || d < 0) return {};

  NumberResults& r = f.num_results;
  f_num_words(f, day, QString(), 3, 1, 0, 0);
  QString text = day + u'.' + month + u'.' + year + QStringLiteral("<br>") + r.words + u' ' +
                 f_month_word(f, month) + u' ';
  // The year reading replaces the day's words in r, which were already copied into `text`.
  f_num_words(f, year, QString(), 1, 1, 1, 0);
  text += r.words + u' ' + data::f_ru_html(QStringLiteral("года"), 2, 0, 0, 0) + QStringLiteral("<br>");
  // On the number's own page, a blank line sets the Japanese part apart from the Russian.
  if (mode == kNumModePage) text += QStringLiteral("<br>");
  text += f.st.html.jp_span + year + u'/' + month + u'/' + day + QStringLiteral(" (") + year +
          QStringLiteral("年") + month + QStringLiteral("月") + day + QStringLiteral("日)<br>");

  f_num_yomi(f, year, QString(), kYomiPlain);
  QString kanji = r.words + QStringLiteral("年");
  QString kana = r.kana + QStringLiteral("ねん ");
  f_num_yomi(f, month, QString(), kYomiPlain);
  kanji += r.words + QStringLiteral("月");
  // The month's kana comes from its own reading unless the month is one of the table's exceptions.
  kana += f_month_kana(m, r.kana) + QStringLiteral("がつ ");
  f_num_yomi(f, day, QString(), kYomiPlain);
  kanji += r.words + QStringLiteral("日");
  if (d == kDayTwenty) kanji += QStringLiteral("(廿日)");
  kana += f_day_kana(d, r.kana);
  text += kanji + QStringLiteral(" [") + kana + QStringLiteral("]</span>");
  // A date has no word-forms tables, so the page disables b_henka, and s_num_henka then gives
  // nothing for a date.
  if (mode == kNumModePage) f.b_henka->setEnabled(false);
  return text;
}
