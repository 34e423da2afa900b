// TEMPORARY: stands in for the entry pages and the Japanese lookup until they land, which
// replace this file. The entry page shows only the selected item's text; the Japanese lookup
// finds nothing.
#include <QListWidget>

#include "data/html_page.h"
#include "lookup/entry_pages.h"
#include "lookup/jp_deinflect.h"
#include "lookup/list_windows.h"
#include "lookup/result_lists.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

QListWidget* f_list_of(TfMain& f, int list_code) {
  switch (list_code) {
    case 1:
      return f.lbWordTrans;
    case 2:
      return f.lbWordPhrase;
    case 11:
      return fWordTrans != nullptr ? fWordTrans->lbWordTrans : nullptr;
    case 12:
      return fWordPhrase != nullptr ? fWordPhrase->lbWordPhrase : nullptr;
    default:
      return f.lbWordSelect;
  }
}

void s_item_page_show(TfMain& f, int list_code, const QString& span) {
  QListWidget* list = f_list_of(f, list_code);
  if (list == nullptr || list->currentRow() < 0) return;
  const QString text = list->item(list->currentRow())->text().toHtmlEscaped();
  data::s_html_show(f.st,
                    f.st.html.page_head + QStringLiteral("<p class=MsoNormal>") + span + text +
                        QStringLiteral("</span></p></body></html>"),
                    data::kTargetTrans);
}

}  // namespace

void s_ru_entry_show(TfMain& f, int list_code, int, int) {
  s_item_page_show(f, list_code, f.st.html.ru_span);
}

void s_jp_entry_show(TfMain& f, int list_code) { s_item_page_show(f, list_code, f.st.html.jp_span); }

int f_jp_deinflect(TfMain& f, const QString&, int) {
  s_sel_count(f, 0);
  return 0;
}
