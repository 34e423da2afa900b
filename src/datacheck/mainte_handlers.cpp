/*
 * Handlers of the maintenance page that act directly on TfMain's widgets and fields. They clear
 * Memo2, copy a catalogue line into it, send the registration word to the search page and set
 * os_language.
 */
#include "datacheck/mainte_handlers.h"

#include "lookup/search_dispatcher.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

void b_clear_memo2Click(TfMain& f) { f.Memo2->clear(); }

void lb_dic_numClick(TfMain& f) {
  const int row = f.lb_dic_num->currentRow();
  // An empty list or no current row does nothing.
  if (f.lb_dic_num->count() == 0 || row < 0) return;
  // The line follows Memo2's existing text after a CR LF pair.
  f.Memo2->setPlainText(f.Memo2->toPlainText() + QStringLiteral("\r\n") + f.lb_dic_num->item(row)->text());
}

void b_mnt_user_word_chkClick(TfMain& f) {
  f.PageControl2->setCurrentWidget(f.ts_find);
  f.eInput->setText(f.e_new_word_ru->text());
  s_find(f);
}

void rbOSLangMode0Click(TfMain& f) { f.os_language = 0; }

void rbOSLangMode1Click(TfMain& f) { f.os_language = 1; }
