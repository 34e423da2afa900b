#include "lookup/word_page_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "mainwin/tf_main.h"
#include "platform/widgets.h"

bool f_word_page_key(TfMain& f, const QKeyEvent& typed) {
  const QString text = typed.text();
  if (text.isEmpty() || !text.front().isPrint()) return false;
  if (typed.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // The search page comes back with the sentence marked: the letter starts the next word.
  f.PageControl2->setCurrentWidget(f.ts_find);
  QKeyEvent again(typed.type(), typed.key(), typed.modifiers(), text, typed.isAutoRepeat(), typed.count());
  QCoreApplication::sendEvent(f.eInput, &again);
  return true;
}
