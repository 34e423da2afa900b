#include "numbers/num_page.h"

#include <QPushButton>
#include <QTabWidget>

#include "data/html_page.h"
#include "lookup/history_add.h"
#include "mainwin/tf_main.h"
#include "numbers/num_read.h"
#include "platform/widgets.h"

namespace {

// The part-of-speech text that marks the current entry as a number for the word-forms window.
const QString kNumberEntryHin = QStringLiteral("40");

}  // namespace

int s_num_page(TfMain& f, const QString& text) {
  return s_num_page_show(f, s_num_read(f, text, kNumModePage));
}

int s_num_page_show(TfMain& f, const QString& reading) {
  if (reading.isEmpty()) return 0;
  f.st.entry_hin = kNumberEntryHin;
  f.entry.jp_entry_flag = 0;
  f.b_detail->setEnabled(false);
  f.b_voice->setEnabled(false);
  const QString page = f.st.html.page_head + QStringLiteral("<p class=MsoNormal>") + reading +
                       QStringLiteral("</p></body></html>");
  data::s_html_show(f.st, page, data::kTargetTrans);
  f.PageControl3->setCurrentWidget(f.ts_detail);
  // The reading has taken the page: the hit list may keep its lines, but no headword of it is shown.
  f.lbWordSelect->set_item_index(-1);
  return 1;
}

QString s_num_henka(TfMain& f, const QString& text) {
  if (s_num_page(f, text) != 1 || !f.b_henka->isEnabled()) return {};
  s_history_add(f, text, kHistoryRu);
  return s_num_read(f, text, kNumModeForms);
}
