/*
 * Replaces whatever entry the detail page showed with a one-paragraph not-found message. It also
 * resets each control that pointed at that entry.
 */
#include "lookup/not_found_page.h"

#include <QPushButton>
#include <QTabWidget>

#include "data/html_page.h"
#include "data/ru_markup.h"
#include "lookup/result_lists.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "wordforms/tf_henka.h"

void s_not_found_show(TfMain& f, const QString& text) {
  data::MainState& m = f.st;
  // The word-forms window belongs to the entry shown before, so it is closed instead of left
  // showing its forms.
  if (fHenka != nullptr && fHenka->isVisible()) fHenka->close();
  // arg fills the caption's lowest-numbered placeholder with the escaped text, so markup typed by
  // the user shows as plain characters.
  const QString message = f.not_found_caption.arg(data::f_html_esc(text));
  data::s_html_show(m,
                    m.html.page_head + QStringLiteral("<p class=MsoNormal>") + message +
                        QStringLiteral("</p></body></html>"),
                    data::kTargetTrans);
  f.PageControl3->setCurrentWidget(f.ts_detail);
  f.p_impf_tan->hide();
  s_trans_clear(f, 0);
  s_phrase_clear(f);
  // The tab tells no count, as before any entry was shown.
  f.PageControl3->setTabText(f.PageControl3->indexOf(f.ts_phrase), f.phrase_caption);
  f.b_detail->setText(f.detail_caption);
  // The tutor's add button takes the entry shown: none is.
  f.entry.text.clear();
  for (QPushButton* b : {f.b_detail, f.b_voice, f.b_henka, f.b_sep}) b->setEnabled(false);
  f.lbWordSelect->set_item_index(-1);
}
