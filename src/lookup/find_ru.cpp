#include "lookup/find_ru.h"

#include "data/text_code.h"
#include "lookup/history_add.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"

void s_find_ru(TfMain& f, const QString& text) {
  s_history_add(f, text, kHistoryRu);
  if (text.contains(QLatin1Char(' '))) return;
  // The analysis lists the word's headwords (or those it is a form of) and shows the first.
  f_word_anal(f, data::f_ru_key(f.st, text), 0, 1);
}
