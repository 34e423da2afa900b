#include "userdic/dic_manage.h"

#include <QUuid>
#include <cerrno>

#include "data/dic_attr_line.h"
#include "data/file_slots.h"
#include "data/lang_msg.h"
#include "data/text_helpers.h"
#include "data/time_stamp.h"
#include "mainwin/tf_main.h"
#include "platform/core/file_hooks.h"
#include "platform/core/locked_folder.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/pair_tables.h"
#include "userdic/progress_window.h"
#include "userdic/user_name.h"
#include "userdic/user_operation.h"
#include "userdic/user_records.h"
#include "userdic/word_delete.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

using userdic::PairTables;

namespace {

constexpr int kMaxDicName = 255;
constexpr int kNameTries = 10;

bool f_yes(TfMain& f, const QString& english, const QString& english_title, const QString& japanese,
           const QString& japanese_title) {
  return data::f_lang_msg(f.st, 1, english, english_title, japanese, japanese_title) == 6;
}

QStringList f_items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

// Unique across installations: the creation time and 100 random bits.
QString f_new_identity() {
  return (data::f_time_stamp() + QUuid::createUuid().toString(QUuid::Id128).toUpper())
      .left(data::kDicIdentityLength);
}

void s_word_list_tab_show(TfMain& f, bool shown) {
  f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.ts_word_list), shown);
}

// No current dictionary any more.
void s_no_dictionary(TfMain& f) {
  f.l_user_dic_name->clear();
  f.user_dic_no = 0;
  s_dic_lock(f, QStringLiteral("0"));
}

// Deletes the pairs, the word lists and the catalogue row r of m rows of the dictionary, and makes
// the row that takes its place current; the catalogue is saved by the caller. False when something
// failed on the way.
bool f_dic_contents_del(TfMain& f, int r, int m, const UserFileOperation& op) {
  s_word_list_load(f);
  const int c = f.lb_user_word->count();
  if (c > 0) {
    s_progress_open(data::f_lang_text(f.st, QStringLiteral("User Dictionary Deletion"),
                                      QStringLiteral("ユーザ辞書の削除")),
                    c);
    // Every pair in list order, as one deletion after another would take them, with the tables
    // held in memory and written once: on disk each deletion would move the rest of each table.
    PairTables tables(f.st, QStringLiteral("s_word_del"));
    for (int i = 1; i <= c; ++i) {
      s_progress_step(i, c);
      const QString key = f.lb_user_word_ndx->item(i - 1)->text();
      s_pair_refs_del(f, tables, key.left(9).toInt(), key.mid(9, 3).toInt());
    }
    f.lb_user_word->clear();
    f.lb_user_word_ndx->clear();
    tables.s_write();
    s_dic_touch(f, 1);
  }
  if (!op.f_healthy()) return false;
  for (int flag : {0, 1}) {
    const QString path = f_uwl_name(f, flag);
    if (!platform::f_announce_change(path)) continue;
    const int error = platform::f_file_remove(path);
    if (error != 0 && error != ENOENT) platform::s_report_change_failed(path);
  }
  delete f.lb_dic_name->takeItem(r);
  if (r < f.lb_dic_num->count()) delete f.lb_dic_num->takeItem(r);
  const int row = std::min(r, m - 2);
  if (row < 0) {
    s_no_dictionary(f);
    data::s_file_reset_all(f.st);
  } else {
    f.lb_dic_name->set_item_index(row);
    const QString line = row < f.lb_dic_num->count() ? f.lb_dic_num->item(row)->text() : QString();
    f.user_dic_no = line.left(3).trimmed().toInt();
    s_dic_lock(f, line.mid(3, 1));
    s_dic_label(f, f.lb_dic_name->item(row)->text(), line);
  }
  f.l_user_dic->setText(QString::number(f.user_dic_no));
  return true;
}

}  // namespace

void b_dic_addClick(TfMain& f) {
  if (!f_dic_list_changeable(f)) return;
  if (!s_user_name_chk(f)) return;
  if (!f_yes(f, QStringLiteral("Do you add new User Dictionary?"),
             QStringLiteral("New User Dictionary Addition"), QStringLiteral("ユーザ辞書を新規追加しますか?"),
             QStringLiteral("ユーザ辞書の追加")))
    return;
  const int n = f.lb_dic_num->count();
  const int number = data::f_new_dic_no(f_items(*f.lb_dic_num), n);
  QString name = QStringLiteral("user dictionary ") + QString::number(number);
  for (int tries = 0; tries < kNameTries; ++tries) {
    name = data::f_lang_input(f.st, name, QStringLiteral("User Dictionary Name"),
                              QStringLiteral("Input User Dictionary Name!"), QStringLiteral("ユーザ辞書名"),
                              QStringLiteral("ユーザ辞書名を入力してください"));
    if (!name.isEmpty()) break;
  }
  if (name.size() > kMaxDicName) name.truncate(kMaxDicName);
  // The operation starts on the dictionary that was current, so that a rollback returns to it.
  UserFileOperation op(f);
  if (!op.ok()) return;
  op.f_run([&] {
    f.user_dic_no = number;
    s_dic_lock(f, QStringLiteral("0"));
    s_word_list_tab_show(f, true);
    s_dic_row(f, n, name, QStringLiteral("0"), data::f_time_stamp(), f_new_identity(), 0, f.user_name);
    return s_dic_list_save(f);
  });
  op.f_complete();
}

void b_dic_delClick(TfMain& f) {
  const int r = f.lb_dic_name->currentRow();
  const int m = f.lb_dic_name->count();
  if (r < 0 || r >= m || !f_dic_list_changeable(f)) return;
  const QString name = f.lb_dic_name->item(r)->text();
  if (!f_yes(f, QStringLiteral("Do you delete User Dictionary (") + name + QStringLiteral(")?"),
             QStringLiteral("User Dictionary Deletion"),
             QStringLiteral("ユーザ辞書(") + name + QStringLiteral(")を削除しますか?"),
             QStringLiteral("ユーザ辞書の削除")))
    return;
  // Its pairs are deleted by the word keys of its list: a list not read whole would leave some.
  s_word_list_load(f);
  if (!f_word_list_changeable(f)) return;
  UserFileOperation op(f);
  if (!op.ok()) return;
  const UserDicEdit edit(f);
  // The catalogue without the row is part of the deletion: when it cannot be written, nothing
  // of the deletion stays.
  const bool deleted = op.f_run([&] {
    return f_progress_ready(f.st) && f_user_files_sound_once(f) && f_dic_contents_del(f, r, m, op) &&
           s_dic_list_save(f);
  });
  s_progress_close();
  if (deleted) op.f_complete();
}

void b_dic_editClick(TfMain& f) {
  if (f.lb_dic_name->count() == 0 || !f_dic_list_changeable(f)) return;
  UserFileOperation op(f);
  if (!op.ok()) return;
  op.f_run([&] {
    const int row = f.lb_dic_name->currentRow();
    if (row >= 0) {
      const QString name =
          data::f_lang_input(f.st, f.lb_dic_name->item(row)->text(), QStringLiteral("User Dictionary Name"),
                             QStringLiteral("Input User Dictionary Name"), QStringLiteral("ユーザ辞書名"),
                             QStringLiteral("ユーザ辞書の名称を入力してください。"));
      if (!name.isEmpty()) {
        f.lb_dic_name->item(row)->setText(name);
        s_dic_label(f, name, row < f.lb_dic_num->count() ? f.lb_dic_num->item(row)->text() : QString());
      }
    }
    return s_dic_list_save(f);
  });
  op.f_complete();
}

void b_ud_resetClick(TfMain& f) {
  if (!f_dic_list_changeable(f)) return;
  if (!f_yes(f, QStringLiteral("Do you delete all registered User's Dictionaries?"),
             QStringLiteral("User's Dictionaries All Clear"),
             QStringLiteral("登録されている全てのユーザ辞書を削除します。よろしいですか?"),
             QStringLiteral("ユーザ辞書の全クリア")))
    return;
  UserFileOperation op(f);
  if (!op.ok()) return;
  op.f_run([&] {
    f.lb_dic_name->clear();
    f.lb_dic_num->clear();
    data::s_file_reset_all(f.st);
    s_no_dictionary(f);
    f.l_user_dic->setText(QStringLiteral("0"));
    return s_dic_list_save(f);
  });
  op.f_complete();
}

void s_dic_select(TfMain& f) {
  if (f.lb_dic_name->count() == 0) {
    s_word_list_tab_show(f, false);
    return;
  }
  const int row = f.lb_dic_name->currentRow();
  if (row < 0 || row >= f.lb_dic_num->count()) return;
  const QString line = f.lb_dic_num->item(row)->text();
  f.user_dic_no = line.left(3).trimmed().toInt();
  s_dic_lock(f, line.mid(3, 1));
  s_dic_label(f, f.lb_dic_name->item(row)->text(), line);
  f.l_user_dic->setText(QString::number(f.user_dic_no));
  // The menu hides the tab while no dictionary is current; a double click then shows the page,
  // and a current page without its tab is drawn as a torn caption above the tab bar.
  s_word_list_tab_show(f, true);
}

void lb_dic_nameClick(TfMain& f) { s_dic_select(f); }

void lb_dic_nameDblClick(TfMain& f) {
  if (f.lb_dic_name->currentRow() < 0) return;
  s_dic_select(f);
  f.PageControl1->setCurrentWidget(f.ts_word_list);
  s_dic_page(f);
}

void PageControl1Change(TfMain& f) { s_dic_page(f); }

void s_dic_page(TfMain& f) {
  if (f.PageControl1->currentWidget() != f.ts_word_list) {
    s_word_list_save(f);
    return;
  }
  if (f.user_dic_no == 0) {
    for (QPushButton* b : {f.b_word_add, f.b_word_edit, f.b_word_del}) b->setEnabled(false);
    f.lb_user_word->clear();
    return;
  }
  const bool editable = f.b_dic_edit->isEnabled();
  f.b_word_add->setEnabled(editable);
  f.b_word_del->setEnabled(editable);
  if (editable) f.b_word_edit->setEnabled(true);
  s_word_list_load(f);
  if (f.lb_user_word->count() == 0) {
    f.b_word_edit->setEnabled(false);
    f.b_word_del->setEnabled(false);
  } else {
    f.lb_user_word->set_item_index(0);
  }
}
