/*
 * Toggles the mark field of items in the active list, either for the selected item or, after a
 * confirmation, for every item, by rewriting the first two characters of each item line. The
 * l_mark counter is kept in step by counting the changes rather than recounting the list. Every
 * change sets the tutor's list_changed flag and the main window's user_word_list_changed flag. The
 * three radio handlers store the exercise word filter that t_go reads.
 */
#include "tutor/tutor_marks.h"

#include <QLabel>

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_lists.h"

void TfTutor::b_markClick() {
  platform::ListBox* list = f_active_list(*this);
  const int index = list->item_index();
  // Nothing happens while the counter shows an empty list or no item is selected.
  if (f_number_of(l_count) == 0 || index < 0) return;
  QListWidgetItem* item = list->item(index);
  const QString text = item->text();
  int marked = f_number_of(l_mark);
  // A leading "*" is swapped for two blanks and anything else for "* ", so "  word" becomes "*
  // word"; l_mark moves by one instead of being recounted.
  if (text.startsWith(QLatin1Char('*'))) {
    item->setText(QStringLiteral("  ") + text.mid(2));
    --marked;
  } else {
    item->setText(QStringLiteral("* ") + text.mid(2));
    ++marked;
  }
  l_mark->setText(QString::number(marked));
  list_changed = 1;
  fMain->user_word_list_changed = 1;
}

void t_mark_all(TfTutor& t, int set) {
  const int count = f_number_of(t.l_count);
  if (count == 0) return;
  const QString text = set == 1
                           ? data::f_lang_text(fMain->st, QStringLiteral("All Words shall be Marked."),
                                               QStringLiteral("全ての単語をマークします。"))
                           : data::f_lang_text(fMain->st, QStringLiteral("Words Mark shall be All Cleared."),
                                               QStringLiteral("全ての単語のマークをクリアします。"));
  if (platform::dialogs().question(QString(), text) != platform::kAnswerYes) return;
  // Only lines starting with the opposite state are rewritten: with set 1 a leading blank becomes
  // "* ". l_mark is then set straight to l_count or to 0.
  const QChar from = set == 1 ? QLatin1Char(' ') : QLatin1Char('*');
  const QString field = set == 1 ? QStringLiteral("* ") : QStringLiteral("  ");
  platform::ListBox* list = f_active_list(t);
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    if (item->text().startsWith(from)) item->setText(field + item->text().mid(2));
  }
  t.l_mark->setText(QString::number(set == 1 ? count : 0));
  t.list_changed = 1;
  fMain->user_word_list_changed = 1;
}

void TfTutor::b_all_setClick() { t_mark_all(*this, 1); }

void TfTutor::b_all_clearClick() { t_mark_all(*this, 0); }

// The filter t_go reads: 0 admits every item, 1 only marked items, 2 only unmarked items.
void TfTutor::rbExerciseWord0Click() { fMain->exercise_word = 0; }

void TfTutor::rbExerciseWord1Click() { fMain->exercise_word = 1; }

void TfTutor::rbExerciseWord2Click() { fMain->exercise_word = 2; }
