/*
 * Edits the user word list lbLevel4 and moves it to and from files. Each edit sets the tutor's
 * list_changed flag and the main window's user_word_list_changed flag, and keeps l_count and
 * l_mark in step. New and Load first go through t_user_save_ask, which can save the list or stop
 * them. A successful save or load stores the file path in the main window and clears the changed
 * flag.
 */
#include "tutor/user_word_list.h"

#include <QCollator>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "data/lang_msg.h"
#include "data/text_helpers.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_list_file.h"
#include "tutor/tutor_lists.h"
#include "userdic/export_file.h"

namespace {

// Dialog filters are pairs of a description and a pattern joined by "|".
constexpr char kSaveFilter[] = "Brenvik User Word List (*.vwl)|*.vwl";
constexpr char kOpenFilterMainte[] = "Brenvik User Word List (*.vwl)|*.vwl|Text File (*.txt)|*.txt";

QStringList f_items(const platform::ListBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

int f_marked_count(const QStringList& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), f_item_marked));
}

void s_counters_show(TfTutor& t, int marked, int count) {
  // A rebuilt list has no selection, so the shown position goes back to 0.
  t.ecurrent->setText(QStringLiteral("0"));
  t.l_mark->setText(QString::number(marked));
  t.l_count->setText(QString::number(count));
}

}  // namespace

void t_user_path_show(TfTutor& t, const QString& path) {
  // cut ends after the tenth '/' at most. "/a/b/c.vwl" shows "/a/b/" and "c.vwl"; a path with no
  // '/' shows only a file name.
  qsizetype cut = 0;
  for (int n = 0; n < 10; ++n) {
    const qsizetype at = path.indexOf(QLatin1Char('/'), cut);
    if (at < 0) break;
    cut = at + 1;
  }
  t.l_ul_path->setText(path.left(cut));
  t.l_ul_file_d->setText(path.mid(cut));
}

UserSave t_user_save(TfTutor& t) {
  const QString confirmed =
      platform::dialogs().save_file(QString(), t.l_ul_path->text(), QLatin1String(kSaveFilter));
  // An empty name from the dialog means the user cancelled.
  if (confirmed.isEmpty()) return UserSave::Cancelled;
  QString path = confirmed;
  // Example: "list" and "list." both become "list.vwl", while "list.txt" becomes "list.txt.vwl".
  if (!path.endsWith(QLatin1String(".vwl")))
    path += path.endsWith(QLatin1Char('.')) ? QStringLiteral("vwl") : QStringLiteral(".vwl");
  // A file of the installation is refused as every Save of the program refuses it (the user told),
  // and a list the dialog did not name is replaced only once the user agrees.
  const std::unique_ptr<platform::SaveTarget> target = f_save_target_named(*fMain, confirmed, path);
  if (!target) return UserSave::Failed;
  // Whatever list is active, the saved items are those of lbLevel4, written in the user level's
  // encoding.
  if (!s_save_target_write(*fMain, *target,
                           f_list_bytes(f_items(t.lbLevel4), t.level_files[kUserLevel].encoding)))
    return UserSave::Failed;
  fMain->user_word_list_file = path;
  t_user_path_show(t, path);
  fMain->user_word_list_changed = 0;
  return UserSave::Saved;
}

int t_user_save_ask(TfTutor& t) {
  // An unchanged list needs no question.
  if (fMain->user_word_list_changed != 1) return 1;
  const QString name = t.l_ul_file_d->text();
  const data::MainState& m = fMain->st;
  const int answer = platform::dialogs().question_cancel(
      data::f_lang_text(m, QStringLiteral("User Word List"), QStringLiteral("ユーザレベル単語リスト")),
      data::f_lang_text(
          m,
          QStringLiteral("User Word List (") + name + QStringLiteral(") has been changed. Do you save it?"),
          QStringLiteral("ユーザレベル単語リスト(") + name +
              QStringLiteral(")は変更されています。保存しますか?")));
  if (answer == platform::kAnswerCancel) return 0;
  // The list is about to be replaced: one that could not be saved must stay.
  if (answer == platform::kAnswerYes && t_user_save(t) == UserSave::Failed) return 0;
  return 1;
}

void TfTutor::b_addClick() {
  // The headword is cut at its first "[" and freed of line breaks, so "word [x]" gives "word".
  QString text = fMain->entry.text.trimmed();
  if (text.isEmpty()) return;
  const qsizetype bracket = text.indexOf(QLatin1Char('['));
  if (bracket >= 0) text = text.left(bracket);
  text = data::f_del_crlf(text).trimmed();
  // A word already in the list, compared without its mark field, is only selected. No duplicate is
  // added and nothing is flagged.
  for (int i = 0; i < lbLevel4->count(); ++i) {
    if (data::f_del_crlf(lbLevel4->item(i)->text().mid(2)).trimmed() == text) {
      lbLevel4->set_item_index(i);
      return;
    }
  }
  // The new item is unmarked, so l_mark stays as it is.
  lbLevel4->addItem(QStringLiteral("  ") + text);
  lbLevel4->set_item_index(lbLevel4->count() - 1);
  list_changed = 1;
  fMain->user_word_list_changed = 1;
  l_count->setText(QString::number(lbLevel4->count()));
}

void TfTutor::b_delClick() {
  QString removed;
  bool deleted = false;
  // A single item is deleted even when it is not selected; with more items, only the selected one
  // is deleted.
  if (lbLevel4->count() == 1) {
    removed = lbLevel4->item(0)->text();
    // takeItem hands the item over, so it has to be deleted here.
    delete lbLevel4->takeItem(0);
    deleted = true;
  } else if (const int index = lbLevel4->item_index(); index >= 0) {
    removed = lbLevel4->item(index)->text();
    delete lbLevel4->takeItem(index);
    deleted = true;
    // The item now at the same index is selected, or else the new last one: deleting index 4 of 5
    // selects index 3.
    lbLevel4->set_item_index(std::min(index, lbLevel4->count() - 1));
  }
  if (deleted) {
    if (f_item_marked(removed)) l_mark->setText(QString::number(f_number_of(l_mark) - 1));
    list_changed = 1;
    fMain->user_word_list_changed = 1;
  }
  l_count->setText(QString::number(lbLevel4->count()));
}

void TfTutor::b_sortClick() {
  // A marked item is sorted as the unmarked word with "*" behind it, so that the mark takes no
  // part in the order and comes back afterwards.
  QStringList sorted;
  // Example: "* word" sorts as "  word*" and is restored to "* word" below.
  for (const QString& item : f_items(lbLevel4))
    sorted << (f_item_marked(item) ? QStringLiteral(" ") + item.mid(1) + QStringLiteral("*") : item);
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  QStringList items;
  QString previous;
  for (const QString& sort_form : sorted) {
    // Items of blanks only, and a sort form equal to the one before it, are dropped. A marked and
    // an unmarked copy of a word differ by the trailing "*", so both stay.
    const bool dropped = sort_form.trimmed().isEmpty() || sort_form == previous;
    previous = sort_form;
    if (dropped) continue;
    items << (sort_form.endsWith(QLatin1Char('*'))
                  ? QStringLiteral("*") + sort_form.mid(1, sort_form.size() - 2)
                  : sort_form);
  }
  lbLevel4->clear();
  lbLevel4->addItems(items);
  s_counters_show(*this, f_marked_count(items), static_cast<int>(items.size()));
  list_changed = 1;
  fMain->user_word_list_changed = 1;
}

void TfTutor::b_newClick() {
  if (t_user_save_ask(*this) == 0) return;
  lbLevel4->clear();
  list_changed = 1;
  // list_changed is set but the user change flag is cleared, so the empty new list gives the next
  // New or Load nothing to ask about.
  fMain->user_word_list_changed = 0;
  fMain->user_word_list_file.clear();
  l_ul_file_d->clear();
  // A new list starts in the CodePage encoding, which t_user_save then writes it with.
  level_files[kUserLevel].encoding = ListEncoding::CodePage;
  s_counters_show(*this, 0, 0);
}

void TfTutor::b_loadClick() {
  if (t_user_save_ask(*this) == 0) return;
  const bool mainte = fMain->rbMainte1->isChecked();
  // Maintenance mode widens the stored open_filter to include text files, and the member keeps
  // that filter afterwards.
  if (mainte) open_filter = QLatin1String(kOpenFilterMainte);
  const QString path = platform::dialogs().open_file(QString(), l_ul_path->text(), open_filter);
  if (path.isEmpty()) return;
  const auto file = f_list_read(path);
  if (!file) {
    platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be opened."));
    return;
  }
  fMain->user_word_list_file = path;
  level_files[kUserLevel].encoding = file->encoding;
  t_user_path_show(*this, path);
  list_changed = 1;
  fMain->user_word_list_changed = 0;
  QStringList items = file->items;
  // Marks are counted on the lines as read, before the prefix below is added.
  const int marked = f_marked_count(items);
  // In maintenance a plain text file becomes a list of unmarked items.
  if (mainte && path.endsWith(QLatin1String(".txt")))
    for (QString& item : items) item.prepend(QStringLiteral("  "));
  lbLevel4->clear();
  lbLevel4->addItems(items);
  s_counters_show(*this, marked, static_cast<int>(items.size()));
}

// The outcome is not needed here, since t_user_save reports a failed write itself.
void TfTutor::b_saveClick() { t_user_save(*this); }
