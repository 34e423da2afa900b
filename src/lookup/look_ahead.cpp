#include "lookup/look_ahead.h"

#include "data/key_modes.h"
#include "data/key_search.h"
#include "data/text_code.h"
#include "data/text_helpers.h"
#include "lookup/history_add.h"
#include "lookup/input_check.h"
#include "lookup/search_dispatcher.h"
#include "lookup/trim.h"
#include "lookup/yomi2ru.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

constexpr int kKeyEnter = 13;

// Prefix key modes of the look-ahead.
constexpr int kModeRuWords = 81;      // every stored Russian word form
constexpr int kModeRuHeadwords = 83;  // headwords only (never chosen with the design states)
constexpr int kModeJpOneByte = 211;   // Japanese keys of the one-byte reading alphabet
constexpr int kModeJpTwoByte = 221;   // the two-byte Japanese keys

void s_assist_font_apply(TfMain& f) {
  platform::ListBox* list = f.lbAssistSelect;
  QFont font = list->font();
  if (f.rbInputMode0->isChecked()) {
    if (platform::font_charset(list) == platform::kCharsetRussian) return;
    font.setFamily(QStringLiteral("Arial Unicode MS"));
    list->setFont(font);
    platform::set_font_charset(list, platform::kCharsetRussian);
  } else {
    font.setFamily(QStringLiteral("MS Gothic"));
    list->setFont(font);
    platform::set_font_charset(list, platform::kCharsetJapanese);
  }
}

// Fills the list with the Japanese keys that begin with `text`; a text outside the one-byte
// reading alphabet is looked up among the two-byte keys.
void s_jp_prefix_list(TfMain& f, const QString& text) {
  if (data::f_key_find(f.st, text, kModeJpOneByte, 0, 1) == -1)
    data::f_key_find(f.st, text, kModeJpTwoByte, 0, 1);
}

}  // namespace

void s_assist_apply(TfMain& f) {
  data::AssistList& assist = f.st.assist;
  if (assist.font_reset) {
    s_assist_font_apply(f);
    assist.font_reset = false;
  }
  QStringList shown_items;
  for (int i = 0; i < f.lbAssistSelect->count(); ++i) shown_items << f.lbAssistSelect->item(i)->text();
  if (shown_items != assist.items) {
    f.lbAssistSelect->clear();
    f.lbAssistSelect->addItems(assist.items);
  }
  f.lbAssistSelect->setVisible(assist.shown);
  f.b_AssistSelect->setVisible(assist.shown);
}

void s_assist_hide(TfMain& f) {
  data::s_assist_show(f.st, 0);
  s_assist_apply(f);
}

void s_pred_list(TfMain& f) {
  if (!f.cb_pred->isChecked()) {
    s_assist_hide(f);
    return;
  }
  s_input_check(f, f.eInput->text());
  // The check may have shortened the box's text, and its nested run listed the shortened text:
  // this run goes on with that text too, not the longer one it started with.
  f.assist_offset = 0;
  QString text = f.eInput->text();
  if (text.isEmpty()) {
    s_assist_hide(f);
    return;
  }

  if (f.rbInputMode1->isChecked()) {
    if (f.cb_yomi->isChecked())
      s_yomi2ru(f, text);
    else
      s_jp_prefix_list(f, text);
    s_assist_apply(f);
    return;
  }

  // Only the last word is completed; the offset counts what stands before it.
  const int n = static_cast<int>(text.size());
  const QString blank = QStringLiteral(" ");
  for (int step = 0; step < n - 1; ++step) {
    const int p = data::f_pos0(text, blank);
    if (p == 0) break;
    f.assist_offset += p;
    if (p == text.size()) {
      text.clear();
      break;
    }
    text = data::f_copy0(text, p + 1, static_cast<int>(text.size()));
  }
  if (text.isEmpty() || text == blank) {
    s_assist_hide(f);
    return;
  }
  const QString key = data::f_ru_key(f.st, text);
  data::f_key_find(f.st, key, f.rbAhead0->isChecked() ? kModeRuHeadwords : kModeRuWords, 0, 1);
  s_assist_apply(f);
}

void eInputChange(TfMain& f) { s_pred_list(f); }

void cb_predClick(TfMain& f) { s_pred_list(f); }

void eInputKeyUp(TfMain& f, int key) {
  if (key != kKeyEnter || f_trim(f.eInput->text()).isEmpty()) return;
  if (!f.rbInputMode0->isChecked() || f.cb_yomi->isChecked()) return;
  s_find(f);
}

void lbAssistSelectClick(TfMain& f) {
  platform::ListBox* list = f.lbAssistSelect;
  if (list->count() == 0) return;
  const int index = list->item_index();
  QString picked = index >= 0 ? list->item(index)->text() : QString();
  const bool stem = picked.endsWith(QLatin1Char('*'));
  if (stem) picked.chop(1);

  if (f.cb_yomi->isChecked()) {
    s_history_add(f, f_trim(f.eInput->text()), kHistoryYomi);
    f.rbInputMode0->setChecked(true);
    f.cb_yomi->setChecked(false);
  }

  const QString before = data::f_copy0(f.eInput->text(), 1, f.assist_offset);
  f.eInput->setText(before + data::f_word_case(picked, f.st.capital_mask, 0, 0));

  if (stem) {
    if (f.rbInputMode0->isChecked())
      data::f_key_find(f.st, picked, kModeRuWords, 0, 1);
    else
      s_jp_prefix_list(f, picked);
    s_assist_apply(f);
  } else if (f.assist_offset != 0) {
    s_assist_hide(f);
  } else {
    s_find(f);
  }
}

void b_AssistSelectClick(TfMain& f) { s_assist_hide(f); }
