/*
 * Picks the Russian or the Japanese lookup by the character set of eInput's font. The Japanese
 * search records the text in its history and tries the de-inflecting lookup on the text, then its
 * hiragana and its katakana form. It then falls back to the number page and finally to the
 * not-found page. The lookups arrive as function objects, so s_find supplies the ones bound to the
 * main window.
 */
#include "lookup/search_dispatcher.h"

#include "data/kana_conv.h"
#include "lookup/find_ru.h"
#include "lookup/history_add.h"
#include "lookup/jp_deinflect.h"
#include "lookup/look_ahead.h"
#include "lookup/not_found_page.h"
#include "lookup/trim.h"
#include "mainwin/tf_main.h"
#include "numbers/num_page.h"
#include "platform/widgets.h"

namespace {

constexpr int kKindReading = 21;
constexpr int kKindWritten = 22;

constexpr int kConvHiragana = 0;
constexpr int kConvKatakana = 1;
constexpr int kConvOtherThanKana = 2;

// Runs the attempts in order; true when one of them found hits.
bool f_jp_found(const QString& text, const JpLookups& lookups) {
  // An empty result of the kConvOtherThanKana conversion counts the text as kana only; such text
  // is tried first as a reading (21), and its hiragana is tried as a reading too, after the
  // written try.
  const bool kana_only = data::f_kana_conv(text, kConvOtherThanKana).isEmpty();
  if (lookups.deinflect(text, kana_only ? kKindReading : kKindWritten) != 0) return true;

  const QString hiragana = data::f_kana_conv(text, kConvHiragana);
  if (hiragana != text) {
    if (lookups.deinflect(hiragana, kKindWritten) != 0) return true;
    if (kana_only && lookups.deinflect(hiragana, kKindReading) != 0) return true;
  }
  const QString katakana = data::f_kana_conv(text, kConvKatakana);
  return katakana != text && lookups.deinflect(katakana, kKindWritten) != 0;
}

}  // namespace

void s_find(TfMain& f) {
  const QString text = f_trim(f.eInput->text());
  if (text.isEmpty()) return;
  s_assist_hide(f);
  if (platform::font_charset(f.eInput) == platform::kCharsetRussian) {
    s_find_ru(f, text);
    return;
  }
  s_find_jp(f, text,
            {[&f](const QString& t, int kind) { return f_jp_deinflect(f, t, kind); },
             [&f](const QString& t) { return s_num_page(f, t); }});
}

void s_find_jp(TfMain& f, const QString& text, const JpLookups& lookups) {
  s_history_add(f, text, kHistoryJp);
  if (f_jp_found(text, lookups)) return;
  if (lookups.num_page(text) == 0) s_not_found_show(f, text);
}
