/*
 * Cleans a search text and adds it to one of three history lists, dropping over-limit entries in
 * the same pass.
 */
#include "lookup/history_add.h"

#include "lookup/trim.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

void s_history_add(TfMain& f, const QString& text, int kind) {
  if (f.st.history_switch == 0) return;
  QString cleaned = text;
  cleaned.remove(QLatin1Char('\r'));
  cleaned.remove(QLatin1Char('\n'));
  cleaned = f_trim(cleaned);

  // Any kind other than Russian or Japanese falls through to the reading history.
  platform::ListBox* list = f.lbHistoryYomi;
  platform::UpDown* limit_control = f.ud_his_max_yomi;
  if (kind == kHistoryRu) {
    list = f.lbHistoryRu;
    limit_control = f.ud_his_max_rus;
  } else if (kind == kHistoryJp) {
    list = f.lbHistoryJp;
    limit_control = f.ud_his_max_jpn;
  }
  const int limit = limit_control->position();

  bool present = false;
  // The index advances only past kept items, because takeItem shifts the rest down. With limit 2,
  // indices 0 to 2 stay and everything from index 3 on goes, so 3 items remain.
  for (int i = 0; i < list->count();) {
    if (list->item(i)->text() == cleaned) {
      present = true;
      ++i;
    } else if (i > limit) {
      delete list->takeItem(i);
    } else {
      ++i;
    }
  }
  // A new text makes the list one longer than the kept entries, for example 4 items with limit 2.
  if (!present) list->insertItem(0, cleaned);
}
