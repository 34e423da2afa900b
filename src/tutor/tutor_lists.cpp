/*
 * Keeps the tutor's six list boxes in step with the hidden state labels and passes items to the
 * main window's search. A list is named by a code: "0" to "4" name the level lists, and any other
 * code names the phrasebook list lbLevel. l_former holds the code of the list filled last.
 * t_list_fill switches to the list of the current page, writes the former list back when it was
 * changed, loads the new one, joins the user list's continuation lines and refreshes the counters.
 * t_item_show and t_item_lookup send the selected item to the main window's search.
 */
#include "tutor/tutor_lists.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/text_helpers.h"
#include "lookup/search_dispatcher.h"
#include "mainwin/captions.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "tutor/phrasebook.h"
#include "tutor/tf_tutor.h"

namespace {

// While "50" or "51" is shown, t_list_fill disables the mark buttons and clears and disables the
// content buttons.
bool f_menu_code(const QString& code) { return code == QLatin1String("50") || code == QLatin1String("51"); }

bool f_on_talk(const TfTutor& t) { return t.PageControl1->currentWidget() == t.ts_talk; }

// The user list's lines that begin with neither mark field continue the item before them: they
// are joined to it, and the walk looks at the same index again.
int f_marks_counted(platform::ListBox* list, bool join_continuations) {
  // The mark is counted before the join check; a continuation line has no "* " field, so it never
  // counts.
  int marked = 0;
  for (int i = 0; i < list->count();) {
    const QString item = list->item(i)->text();
    if (f_item_marked(item)) ++marked;
    // The first line is never joined, even without a mark field.
    if (join_continuations && i > 0 && !item.startsWith(QLatin1String("* ")) &&
        !item.startsWith(QLatin1String("  "))) {
      QListWidgetItem* previous = list->item(i - 1);
      const QString before = previous->text();
      // The earlier item keeps its two-character mark field; the rest of it is trimmed, and the
      // continuation is appended straight after it.
      previous->setText(data::f_del_crlf(before.left(2) + before.mid(2).trimmed() + item));
      delete list->takeItem(i);
      // No ++i: after takeItem, index i holds the following line.
      continue;
    }
    ++i;
  }
  return marked;
}

// The item text with its first part in round brackets cut out; blanks around it stay.
QString f_bracket_cut(const QString& text) {
  const int open = data::f_pos0(text, QStringLiteral("("));
  if (open == 0) return text;
  const int close = data::f_pos0(text, QStringLiteral(")"));
  if (open == 1) return data::f_copy0(text, close + 1, text.size());
  QString result = data::f_copy0(text, 1, open - 1);
  // The part after the closing bracket is added only when the bracket lies after the opening one
  // and before the end of the text.
  if (close > open && close < text.size()) result += data::f_copy0(text, close + 1, text.size());
  return result;
}

}  // namespace

// Only "* " marks an item; two blanks or any other start is unmarked.
bool f_item_marked(const QString& item) { return item.startsWith(QLatin1String("* ")); }

// Any other code, "50", "51" and an empty code included, names lbLevel.
platform::ListBox* f_code_list(TfTutor& t, const QString& code) {
  if (code == QLatin1String("0")) return t.lbLevel0;
  if (code == QLatin1String("1")) return t.lbLevel1;
  if (code == QLatin1String("2")) return t.lbLevel2;
  if (code == QLatin1String("3")) return t.lbLevel3;
  if (code == QLatin1String("4")) return t.lbLevel4;
  return t.lbLevel;
}

platform::ListBox* f_active_list(TfTutor& t) { return f_code_list(t, t.l_former->text()); }

// An index outside the list gives an empty string.
QString t_item_get(TfTutor& t, const QString& code, int index) {
  const QListWidgetItem* item = f_code_list(t, code)->item(index);
  return item == nullptr ? QString() : item->text();
}

int t_item_index(TfTutor& t, const QString& code) { return f_code_list(t, code)->item_index(); }

void t_item_select(TfTutor& t, const QString& code, int index) {
  f_code_list(t, code)->set_item_index(index);
}

// An index outside the list is ignored.
void t_item_put(TfTutor& t, const QString& code, int index, const QString& text) {
  QListWidgetItem* item = f_code_list(t, code)->item(index);
  if (item != nullptr) item->setText(text);
}

// toInt gives 0 for text that is no number, so an empty label counts as 0.
int f_number_of(const QLabel* label) { return label->text().toInt(); }

int f_number_of(const QLineEdit* edit) { return edit->text().toInt(); }

void t_list_fill(TfTutor& t, bool save) {
  const bool on_talk = f_on_talk(t);
  // On the phrasebook page the code comes from l_talk; otherwise it is the level page index as
  // text, so page 2 gives "2".
  const QString code = on_talk ? t.l_talk->text() : QString::number(t.pc_level->currentIndex());
  const QString former = t.l_former->text();
  t.b_snd_start->setVisible(!on_talk);
  t.b_snd_set->setVisible(!on_talk);
  // The mark buttons change state only when entering or leaving a menu code; between other lists
  // they keep their state.
  if (f_menu_code(code) || f_menu_code(former)) {
    for (QPushButton* b : {t.b_mark, t.b_all_set, t.b_all_clear}) b->setEnabled(!f_menu_code(code));
  }
  if (save) {
    // In save mode an unchanged code returns before any reload, so the list, its selection and the
    // counters stay as they are.
    if (code == former) return;
    // A changed list is written back, except an empty one under a code beginning with '5', the
    // same rule t_close_save keeps.
    if (t.list_changed != 0 && (f_number_of(t.l_count) > 0 || !former.startsWith(QLatin1Char('5'))))
      t_talk_save(t, former);
    // The level page is stored even when the phrasebook page is shown.
    fMain->exercise_level = static_cast<signed char>(t.pc_level->currentIndex());
  }
  t_talk_load(t, code);
  // On the topic menu the line remembered in lbLine is selected again.
  if (on_talk && code.startsWith(QLatin1Char('5'))) t.lbLevel->set_item_index(f_number_of(t.lbLine));
  // The freshly loaded list counts as unchanged, so only later marks or edits make a switch write
  // it back.
  t.list_changed = 0;

  platform::ListBox* list = f_code_list(t, code);
  // Only the user list, code "4", has its continuation lines joined.
  const int marked = f_marks_counted(list, code == QLatin1String("4"));

  int position = 0;
  if (on_talk && !code.startsWith(QLatin1Char('5')) && !former.startsWith(QLatin1Char('5'))) {
    // Another language or content of the same topic: the same position in the other list.
    position = f_number_of(t.ecurrent);
    // A stored position beyond the new list falls back to 0. For example, 30 on a list of 12 gives
    // 0, and nothing is selected.
    if (position > list->count()) position = 0;
    if (position > 0) list->set_item_index(position - 1);
  } else {
    // Otherwise the position comes from the list's own selection; no selection, -1, gives 0.
    position = list->item_index() + 1;
  }
  if (position < 0) position = 0;
  t.ecurrent->setText(QString::number(position));

  // An auto-exclusive radio button cannot be unchecked with setChecked(false), so exclusivity is
  // switched off around it. That lets both content buttons end up unchecked and disabled.
  if (on_talk && f_menu_code(code)) {
    for (platform::RadioButton* rb : {t.rbCont0, t.rbCont1}) {
      rb->setAutoExclusive(false);
      rb->setChecked(false);
      rb->setAutoExclusive(true);
      rb->setEnabled(false);
    }
  }
  t.l_mark->setText(QString::number(marked));
  t.l_count->setText(QString::number(list->count()));
  // l_former is set last, because every comparison above needs the previous code.
  t.l_former->setText(code);
}

int t_item_show(TfTutor& t) {
  platform::ListBox* list = f_active_list(t);
  const int index = list->item_index();
  // Without a selection nothing is shown, ecurrent keeps its value and the result is -1.
  if (index < 0) return -1;
  t.ecurrent->setText(QString::number(index + 1));
  const QString item = list->item(index)->text();
  // Under a code beginning with '5' the selected line chooses a topic; in every other list the
  // item is looked up.
  if (f_on_talk(t) && t.l_talk->text().startsWith(QLatin1Char('5')))
    s_topic_choose(t, index);
  else
    t_item_lookup(t, item);
  return index;
}

void t_item_lookup(TfTutor& t, const QString& item) {
  TfMain& f = *fMain;
  // The two-character mark field is dropped before the lookup.
  const QString text = item.mid(2).trimmed();
  // The Japanese phrasebook switches the main window to input mode 1; every other list uses mode
  // 0.
  if (f_on_talk(t) && t.rbLang1->isChecked())
    f.rbInputMode1->setChecked(true);
  else
    f.rbInputMode0->setChecked(true);
  s_font_input(f);
  f.eInput->setText(f_bracket_cut(text));
  f.PageControl2->setCurrentWidget(f.ts_find);
  s_find(f);
  f.show();
  f.raise();
  f.activateWindow();
}

// Shared by all six lists; t_item_show reads the list that l_former names.
void TfTutor::lbLevelClick() { t_item_show(*this); }

void TfTutor::PageControl1Change() { t_list_fill(*this, true); }

void TfTutor::pc_levelChange() { t_list_fill(*this, true); }
