/*
 * Handlers for the search and history pages. Clicks on the result lists open the Russian or the
 * Japanese entry page according to the list font's character set. History clicks refill eInput and
 * run a search again, and the resize handler shares the history page's height among its three
 * lists.
 */
#include "lookup/search_page_clicks.h"

#include "lookup/entry_pages.h"
#include "lookup/search_dispatcher.h"
#include "lookup/trim.h"
#include "lookup/yomi2ru.h"
#include "mainwin/captions.h"
#include "mainwin/input_focus.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

enum class HistoryEnd { Search, Candidates };

void s_history_click(TfMain& f, platform::ListBox* list, platform::RadioButton* language, HistoryEnd end) {
  const int index = list->item_index();
  if (index >= 0) {
    const QString text = f_trim(list->item(index)->text());
    // Taking the item out and inserting its text at row 0 moves the clicked entry to the top, so
    // the most recently used entries lead the list.
    delete list->takeItem(index);
    list->insertItem(0, text);
    list->set_item_index(0);
    // The radio button is set before s_font_input, so that the input font, and with it the
    // character set that s_find reads, matches the history's language.
    language->setChecked(true);
    s_font_input(f);
    f.eInput->setText(text);
  }
  // With no selected row (index -1), eInput keeps its text, and the page switch and the search
  // still run on that text.
  f.PageControl2->setCurrentWidget(f.ts_find);
  if (end == HistoryEnd::Search) {
    s_find(f);
  } else {
    f.cb_yomi->setChecked(true);
    s_yomi2ru(f, f.eInput->text());
  }
}

}  // namespace

void bFindClick(TfMain& f) {
  s_find(f);
  // The click gave the button the focus; the next word typed belongs in the input box.
  s_input_focus(f);
}

void lbWordSelectClick(TfMain& f) {
  if (f.lbWordSelect->count() == 0) return;
  if (platform::font_charset(f.lbWordSelect) == platform::kCharsetJapanese)
    s_jp_entry_show(f, 0);
  else
    s_ru_entry_show(f, 0, 0, 1);
}

void lbWordTransClick(TfMain& f) {
  if (f.lbWordTrans->count() == 0) return;
  if (platform::font_charset(f.lbWordTrans) == platform::kCharsetJapanese)
    s_jp_entry_show(f, 1);
  else
    s_ru_entry_show(f, 1, 0, 1);
}

void lbWordPhraseClick(TfMain& f) { s_ru_entry_show(f, 2, 0, 1); }

void lbHistoryRuClick(TfMain& f) { s_history_click(f, f.lbHistoryRu, f.rbInputMode0, HistoryEnd::Search); }

void lbHistoryJpClick(TfMain& f) { s_history_click(f, f.lbHistoryJp, f.rbInputMode1, HistoryEnd::Search); }

void lbHistoryYomiClick(TfMain& f) {
  s_history_click(f, f.lbHistoryYomi, f.rbInputMode0, HistoryEnd::Candidates);
}

void b_clear_ruClick(TfMain& f) { f.lbHistoryRu->clear(); }

void b_clear_jpClick(TfMain& f) { f.lbHistoryJp->clear(); }

void b_clear_yomiClick(TfMain& f) { f.lbHistoryYomi->clear(); }

void FormResize(TfMain& f) {
  constexpr int kSplitters = 2 * 10;
  const int h = f.ts_history->height();
  const int ru = h * 35 / 100;
  const int yomi = h * 25 / 100;
  // The splitter fills the page; sized first, it takes the shares as given.
  f.history_panes->setGeometry(f.ts_history->rect());
  // For a height of 400: Russian 140, reading 100, Japanese 400 - 20 - 140 - 100 = 140.
  f.history_panes->setSizes({ru, h - kSplitters - ru - yomi, yomi});
}
