// Times of day: the Russian numerals with the nouns hour, minute and second in the form each
// numeral asks for, and the Japanese time with the counter sound changes.
#include <QPushButton>

#include "mainwin/tf_main.h"
#include "numbers/num_checks.h"
#include "numbers/num_read.h"
#include "numbers/num_results.h"
#include "numbers/num_yomi.h"
#include "numbers/numeral_words.h"
#include "numbers/shape_readers.h"
#include "numbers/time_reading_table.h"

namespace {

constexpr int kCountingVariant = 4096;  // first alternative variant: часа after два, три, четыре

// Hours the table names take its kana (4 gives よ); any other hour keeps the passed reading.
QString f_hour_kana(int hour, const QString& reading) {
  for (const HourKana& h : THourKanaTable) {
    if (h.hour == hour) return QString::fromUtf16(h.kana);
  }
  return reading;
}

}  // namespace

QString f_time_read(TfMain& f, const QString& hours, const QString& minutes, const QString& seconds,
                    const QString& separator, int mode) {
  if (!f_num_digits(hours) || !f_num_digits(minutes)) return {};
  // Seconds, like minutes below, accept 0 to 60.
  if (!seconds.isEmpty() && f_num_range(seconds, 0, 60) < 0) return {};
  // In page mode b_henka is disabled here and again before the return.
  if (mode == kNumModePage) f.b_henka->setEnabled(false);

  NumberResults& r = f.num_results;
  QString text;
  int second_form = 0;
  QString second_words, second_digits;
  if (seconds.isEmpty()) {
    if (hours.isEmpty() && minutes.isEmpty()) return {};
    // 12.30 in forms mode returns only the decimal reading.
    if (separator == QStringLiteral(".")) {
      // 12.30 is also a decimal number; that reading comes first.
      text = f_num_decimal(f, hours, minutes, mode);
      if (mode == kNumModeForms) return text;
      text += mode == kNumModePage ? QStringLiteral("<br><br>") : QStringLiteral("<br>");
    }
  } else {
    // Every f_num_words call overwrites f.num_results, so each part's words and digits are copied
    // before the next call; second_form stays 0 when the seconds are refused.
    second_form = f_num_words(f, seconds, QString(), 2, 0, 0, 0);
    second_words = r.words + u' ';
    second_digits = separator + r.digits;
  }
  // Forms mode has no reading for a time.
  if (mode == kNumModeForms) return {};
  // An empty hours or minutes text has no reading either.
  const int hour = f_num_range(hours, 0, 24);
  // Hours 0 to 24, minutes 0 to 60; outside these, only the decimal reading, or "", is returned.
  if (hour < 0 || f_num_range(minutes, 0, 60) < 0) return text;

  // Hours are read masculine, minutes and seconds feminine.
  int hour_form = f_num_words(f, hours, QString(), 1, 0, 0, 0);
  const QString hour_words = r.words;
  const QString hour_digits = r.digits;
  const int minute_form = f_num_words(f, minutes, QString(), 2, 0, 0, 0);
  const QString minute_words = r.words;
  const QString minute_digits = r.digits;
  // 2:30: два returns 10, so час takes form 4106, the counting variant часа; 5 returns 18 (часов),
  // 1 returns 9 (час).
  if (hour_form == kHenGenSingular) hour_form += kCountingVariant;
  text += hour_digits + separator + minute_digits + second_digits + QStringLiteral("<br>") + hour_words +
          u' ' + f_num_form(f, kHourNounId, hour_form, false) + u' ' + minute_words + u' ' +
          f_num_form(f, kMinuteNounId, minute_form, false);
  if (second_form != 0) text += u' ' + second_words + f_num_form(f, kSecondNounId, second_form, false);
  if (mode == kNumModePage) text += QStringLiteral("<br>");

  // hour is the value from f_num_range, so "04" gives 4 and the kana よ.
  f_num_yomi(f, hours, QString(), kYomiPlain);
  const QString hour_kanji = r.words;
  const QString hour_display = r.digits;
  const QString hour_kana = f_hour_kana(hour, r.kana);
  const int counter = f_num_yomi(f, minutes, QString(), kYomiMinutes);
  const QString minute_kanji = r.words;
  const QString minute_display = r.digits;
  // Any non-zero counter result reads ぷん; 0 reads ふん.
  const QString minute_kana = r.kana + (counter > 0 ? QStringLiteral("ぷん") : QStringLiteral("ふん"));
  QString second_kanji, second_display, second_kana;
  if (!seconds.isEmpty()) {
    f_num_yomi(f, seconds, QString(), kYomiPlain);
    second_kanji = r.words + QStringLiteral("秒");
    second_display = u':' + r.digits;
    second_kana = u' ' + r.kana + QStringLiteral("びょう");
  }
  // The Japanese display always joins with ":", even for a "." separator.
  text += QStringLiteral("<br>") + f.st.html.jp_span + hour_display + u':' + minute_display + second_display +
          QStringLiteral("<br>") + hour_kanji + QStringLiteral("時") + minute_kanji + QStringLiteral("分") +
          second_kanji + QStringLiteral(" [") + hour_kana + QStringLiteral("じ ") + minute_kana +
          second_kana + QStringLiteral("]</span>");
  if (mode == kNumModePage) f.b_henka->setEnabled(false);
  return text;
}
