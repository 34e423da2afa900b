/*
 * Keeps the catalogue of user dictionaries in two list widgets that correspond row for row:
 * lb_dic_name holds the names and lb_dic_num holds the attribute lines. Both are loaded from and
 * saved to a pair of line files. A fault found while loading sets catalogue_blocked, which stops
 * every save and makes f_dic_list_changeable refuse. s_dic_touch sets catalogue_touched, and a
 * successful save clears it.
 */
#include "userdic/dic_catalogue.h"

#include <algorithm>

#include "data/dic_attr_line.h"
#include "data/lang_msg.h"
#include "data/time_stamp.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "userdic/line_files.h"
#include "userdic/user_operation.h"
#include "userdic/word_lists.h"

namespace {

// Example: "Main" with "1" gives "Main (1 item)", and with "3" gives "Main (3 items)".
QString f_name_label(const QString& name, const QString& count_text) {
  return name + QStringLiteral(" (") + count_text +
         (count_text == QLatin1String("1") ? QStringLiteral(" item)") : QStringLiteral(" items)"));
}

QStringList f_items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

void s_put_row(QListWidget& list, int row, const QString& text) {
  // A row at or past the end is appended, so a row beyond the end lands at the end.
  if (row >= list.count())
    list.addItem(text);
  else
    list.item(row)->setText(text);
}

}  // namespace

void s_dic_list_load(TfMain& f) {
  f.lb_dic_name->clear();
  f.lb_dic_num->clear();
  const LinePair pair = f_line_pair_load(f, f.catalogue_name_path, f.catalogue_attr_path);
  const LinePairFault fault = f_line_pair_fault(pair);
  // The message is shown only for the first fault, which also blocks the catalogue.
  if (fault != LinePairFault::None && !f.catalogue_blocked) {
    f.catalogue_blocked = true;
    s_line_pair_fault_msg(f, pair, fault);
  }
  // Unreadable leaves both lists empty. Other faults still show the lines but skip the per-file
  // messages below.
  if (fault == LinePairFault::Unreadable) return;
  f.lb_dic_name->addItems(pair.first.lines);
  f.lb_dic_num->addItems(pair.second.lines);
  if (fault != LinePairFault::None) return;
  // Without a fault, each file that was simply missing is still reported in a message of its own.
  for (const LineFile* file : {&pair.first, &pair.second})
    if (file->state == platform::FileRead::Missing)
      platform::dialogs().message(QStringLiteral("File ") + file->path +
                                  QStringLiteral(" cannot be opened."));
}

bool s_dic_list_save(TfMain& f) {
  if (f.catalogue_blocked) return false;
  // Journalled even on its own: a run killed between the two renames is undone at the next start.
  UserFileOperation op(f);
  if (!op.ok()) return false;
  QString failed;
  // f_run fails either when the lambda returns false, with failed set to the path, or on its own
  // with failed empty; the second case gets no message here.
  if (!op.f_run([&] {
        failed = f_line_pair_save(f, f.catalogue_name_path, f_items(*f.lb_dic_name), f.catalogue_attr_path,
                                  f_items(*f.lb_dic_num));
        return failed.isEmpty();
      })) {
    if (!failed.isEmpty())
      platform::dialogs().message(QStringLiteral("s_dic_list_save: File ") + failed +
                                  QStringLiteral(" cannot be opened."));
    return false;
  }
  // The touched flag is cleared before f_complete, whose result is returned.
  f.catalogue_touched = false;
  return op.f_complete();
}

bool f_dic_list_changeable(TfMain& f) {
  if (!f.catalogue_blocked) return true;
  data::f_lang_msg(f.st, 0,
                   QStringLiteral("The user dictionary list could not be read at start-up. User dictionaries "
                                  "cannot be added, renamed or deleted until it can be read."),
                   QString(),
                   QStringLiteral("起動時にユーザ辞書リストを読み込めませんでした。読み込めるようになるまで"
                                  "ユーザ辞書の追加・名称編集・削除はできません。"),
                   QString());
  return false;
}

void s_dic_row(TfMain& f, int row, const QString& name, const QString& lock, const QString& stamp,
               const QString& identity, int word_count, const QString& owner) {
  // The attribute line is built from the current user_dic_no. Both widgets are written before the
  // row is selected, so the row exists when it is selected.
  const QString line = data::f_dic_attr_line(f.user_dic_no, lock, stamp, identity, word_count, owner);
  s_put_row(*f.lb_dic_num, row, line);
  s_put_row(*f.lb_dic_name, row, name);
  f.lb_dic_name->set_item_index(row);
  // l_user_dic shows the first three characters of the line.
  f.l_user_dic->setText(line.left(3));
  s_dic_label(f, name, line);
  f.lb_user_word->clear();
  f.lb_user_word_ndx->clear();
  s_word_list_save(f);
}

void s_dic_touch(TfMain& f, int flag) {
  if (flag != 1) return;
  const int row = f.lb_dic_name->currentRow();
  if (f.lb_dic_name->count() == 0 || row < 0 || row >= f.lb_dic_num->count()) return;
  const QString old_line = f.lb_dic_num->item(row)->text();
  // The character at kDicDigitsPos, counted from 1, holds how many digits the word count has. A
  // non-digit gives -1, which is taken as 0.
  const int digits =
      old_line.size() >= data::kDicDigitsPos ? old_line.at(data::kDicDigitsPos - 1).digitValue() : 0;
  const QString count = QString::number(f.lb_user_word->count());
  // The line is rebuilt from the part up to kDicLockPos, a new time stamp, the identity field, the
  // digit count of the new word count, the count itself, and then everything after the old count.
  // Example: 42 words are written as "242".
  const QString line = old_line.left(data::kDicLockPos) + data::f_time_stamp() +
                       old_line.mid(data::kDicIdentityPos - 1, data::kDicIdentityLength) +
                       QString::number(count.size()) + count +
                       old_line.mid(data::kDicDigitsPos + std::max(digits, 0));
  f.lb_dic_num->item(row)->setText(line);
  s_dic_label(f, f.lb_dic_name->item(row)->text(), line);
  f.catalogue_touched = true;
}

void s_dic_label(TfMain& f, const QString& name, const QString& line) {
  f.l_user_dic_name->setText(f_name_label(name, data::f_dic_count_text(line)));
}

// Any lock text other than "1" leaves editing enabled.
void s_dic_lock(TfMain& f, const QString& lock) { f.b_dic_edit->setEnabled(lock != QLatin1String("1")); }
