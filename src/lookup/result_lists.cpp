/*
 * Empties the search page's result lists and sets list fonts by language. The character set
 * applied together with the family is what later marks a list as Japanese or Russian. lbSelect and
 * lbTrans are emptied but keep their fonts, and the separate windows' lists are touched only while
 * those windows exist.
 */
#include "lookup/result_lists.h"

#include "lookup/list_windows.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

const char16_t kJapaneseListFont[] = u"ＭＳ ゴシック";
const char16_t kRussianListFont[] = u"Arial Unicode MS";

void s_list_font_set(QWidget* list, int japanese) {
  QFont font = list->font();
  font.setFamily(QString::fromUtf16(japanese != 0 ? kJapaneseListFont : kRussianListFont));
  list->setFont(font);
  platform::set_font_charset(list, japanese != 0 ? platform::kCharsetJapanese : platform::kCharsetRussian);
}

}  // namespace

void s_select_clear(TfMain& f, int japanese) {
  f.lbSelect->clear();
  f.lbWordSelect->clear();
  const int wanted = japanese != 0 ? platform::kCharsetJapanese : platform::kCharsetRussian;
  // Checking the character set first avoids resetting the font family when the language has not
  // changed.
  if (platform::font_charset(f.lbWordSelect) != wanted) s_list_font_set(f.lbWordSelect, japanese);
}

void s_trans_clear(TfMain& f, int japanese) {
  f.lbTrans->clear();
  f.lbWordTrans->clear();
  if (fWordTrans != nullptr) fWordTrans->lbWordTrans->clear();
  if (japanese == 0 && platform::font_charset(f.lbWordTrans) == platform::kCharsetRussian) return;
  s_list_font_set(f.lbWordTrans, japanese);
  if (fWordTrans != nullptr) s_list_font_set(fWordTrans->lbWordTrans, japanese);
}

void s_phrase_clear(TfMain& f) {
  f.lbPhrase->clear();
  f.lbWordPhrase->clear();
  if (fWordPhrase != nullptr) fWordPhrase->lbWordPhrase->clear();
}

void s_sel_count(TfMain& f, int found) {
  // With 12 lines in lbSelect, a found search reads [1/12].
  f.lbSelA->setText(found != 0 ? QStringLiteral("[1/%1]").arg(f.lbSelect->count()) : QStringLiteral("[0/0]"));
}
