/*
 * Moves the selection of the active list to the first, previous, next or last item that the
 * exercise word filter admits. The current 1-based position comes from ecurrent, and the totals
 * come from the l_count and l_mark counters rather than from the list. The new position is written
 * back to both the list and ecurrent.
 */
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_lists.h"
#include "tutor/tutor_marks.h"

namespace {

// The item at `index` is one the filter looks for: "*" in front for filter 1, a blank for 2.
bool f_wanted(platform::ListBox* list, int index, QChar wanted) {
  // list->item gives null for an index outside the list, so a scan may run past its end.
  const QListWidgetItem* item = list->item(index);
  return item != nullptr && item->text().startsWith(wanted);
}

}  // namespace

void t_go(TfTutor& t, int kind) {
  const int filter = fMain->exercise_word;
  const int count = f_number_of(t.l_count);
  const int marked = f_number_of(t.l_mark);
  // Example: with 10 items and 3 marked, filter 1 admits 3, filter 2 admits 7 and filter 0 admits
  // all 10. When none are admitted, the selection is left alone.
  const int eligible = filter == 1 ? marked : filter == 2 ? count - marked : count;
  if (eligible == 0) return;
  const QChar wanted = filter == 1 ? QLatin1Char('*') : QLatin1Char(' ');
  platform::ListBox* list = f_active_list(t);
  int p = f_number_of(t.ecurrent);
  switch (kind) {
    case 0:
      if (filter == 0) {
        p = 1;
      } else {
        int first = -1;
        for (int i = 0; i < list->count() && first < 0; ++i)
          if (f_wanted(list, i, wanted)) first = i;
        // If no wanted item is found, first stays -1 and p becomes 0.
        p = 1 + first;
      }
      break;
    case 1:
      if (p < 1) p = 1;
      if (filter == 0) {
        if (p > 1) --p;
      } else {
        // The current item is index p-1, so the backward scan starts one before it. When nothing
        // is found, p is kept.
        for (int i = p - 2; i >= 0; --i)
          if (f_wanted(list, i, wanted)) {
            p = i + 1;
            break;
          }
      }
      break;
    case 2:
      if (filter == 0) {
        if (p < eligible) ++p;
      } else {
        // Index p is the item after the current one. With nothing selected (p is 0), the scan
        // starts at the top.
        for (int i = std::max(p, 0); i < count; ++i)
          if (f_wanted(list, i, wanted)) {
            p = i + 1;
            break;
          }
      }
      break;
    default:
      if (filter == 0) {
        p = count;
      } else {
        int found = 0;
        for (int i = 0; i < list->count(); ++i)
          if (f_wanted(list, i, wanted) && ++found == eligible) {
            p = i + 1;
            break;
          }
      }
      break;
  }
  list->set_item_index(p - 1);
  t.ecurrent->setText(QString::number(p));
}

void TfTutor::b_go_firstClick() { t_go(*this, 0); }

void TfTutor::b_go_prevClick() { t_go(*this, 1); }

void TfTutor::b_go_nextClick() { t_go(*this, 2); }

void TfTutor::b_go_lastClick() { t_go(*this, 3); }
