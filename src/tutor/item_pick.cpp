/*
 * Picks an item of the active list under fMain->exercise_word: 0 for all items, 1 for marked ones
 * (text starting with '*'), 2 for unmarked ones. The eligible count comes from the t.l_mark
 * counter. A random pick takes the k-th admitted item, and a pick from a start index scans forward
 * with wrap-around.
 */
#include "tutor/item_pick.h"

#include <QLabel>
#include <QLineEdit>

#include "mainwin/tf_main.h"
#include "platform/clock.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_lists.h"

namespace {

bool f_admitted(const platform::ListBox* list, int index, int filter) {
  const bool marked = list->item(index)->text().startsWith(QLatin1Char('*'));
  return filter == 1 ? marked : !marked;
}

}  // namespace

int t_item_pick(TfTutor& t, std::optional<int> start) {
  platform::ListBox* list = f_active_list(t);
  const int filter = fMain->exercise_word;
  const int total = list->count();
  const int marked = f_number_of(t.l_mark);
  // The count comes from the mark counter, not from the list, so it can disagree with the '*'
  // prefixes actually present.
  const int eligible = filter == 1 ? marked : filter == 2 ? total - marked : total;
  if (eligible <= 0 || total == 0) return -1;
  int index = -1;
  if (!start) {
    const QTime now = platform::clock().now().time();
    // For example, at 10:20:30 with last pick 3: 600+4000+3000+3 = 7603. With 7 eligible items,
    // 7603 % 7 = 1, so k = 2.
    const int seed = now.hour() * 60 + now.minute() * 200 + now.second() * 100 + t.last_random_pick;
    const int k = seed % eligible + 1;
    // Stored so that two picks within the same second still get different seeds.
    t.last_random_pick = k;
    if (filter == 0) {
      index = k - 1;
    } else {
      int found = 0;
      // Stops at the k-th admitted item. If fewer are admitted than the counter claims, index
      // stays -1.
      for (int i = 0; i < total && index < 0; ++i)
        if (f_admitted(list, i, filter) && ++found == k) index = i;
    }
  } else if (filter == 0) {
    // The start is used as given; an out-of-range start is caught by the range check below.
    index = *start;
  } else {
    for (int j = 0; j < total; ++j) {
      // For example, start 8 in a list of 10 tries 8, 9, 0, 1, and so on.
      index = (*start + j) % total;
      if (f_admitted(list, index, filter)) break;
    }
  }
  // Counters that no longer match the list (a line that marking all could not change) can
  // leave no item: nothing is drawn then.
  if (index < 0 || index >= total) return -1;
  list->set_item_index(index);
  t.ecurrent->setText(QString::number(index + 1));
  return index;
}
