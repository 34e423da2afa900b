/*
 * Keeps the current user dictionary's two parallel word lists, display lines and 12-digit keys, in
 * step with their two files. Loading reads both files as a pair. A fault puts the dictionary
 * number into word_lists_blocked for the rest of the run, and saving and every change check that
 * block first. Saving runs inside a UserFileOperation so that both files are replaced together.
 * Sorting glues each key and line behind its sort text, sorts the glued strings and splits them
 * back apart.
 */
#include "userdic/word_lists.h"

#include <algorithm>

#include "data/lang_msg.h"
#include "data/text_code.h"
#include "data/text_helpers.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "userdic/line_files.h"
#include "userdic/user_operation.h"

namespace {

// These markers separate the sort text, key and line inside one glued string. Splitting uses the
// first occurrence of each marker.
const QString kMark1 = QStringLiteral(">>>1<<<");
const QString kMark2 = QStringLiteral(">>>2<<<");

QStringList f_items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

// Code units compared as unsigned numbers, a proper prefix first: QString's own order.
bool f_less(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }

}  // namespace

QString f_uwl_name(const TfMain& f, int flag) {
  return f.user_word_list_folder + f_uwl_file_name(f.user_dic_no, flag);
}

// For example, dic_no 7 with flag 1 gives "uwn007.mp3".
QString f_uwl_file_name(int dic_no, int flag) {
  return (flag != 0 ? QStringLiteral("uwn") : QStringLiteral("uwl")) +
         (QStringLiteral("000") + QString::number(dic_no)).right(3) + QStringLiteral(".mp3");
}

void s_word_list_load(TfMain& f) {
  f.lb_user_word->clear();
  f.lb_user_word_ndx->clear();
  const LinePair pair = f_line_pair_load(f, f_uwl_name(f, 0), f_uwl_name(f, 1));
  const LinePairFault fault = f_line_pair_fault(pair);
  // The number stays in the set, so reloading the same dictionary later shows no second message.
  if (fault != LinePairFault::None && f.word_lists_blocked.count(f.user_dic_no) == 0) {
    f.word_lists_blocked.insert(f.user_dic_no);
    s_line_pair_fault_msg(f, pair, fault);
  }
  // Files with different line counts still fill the lists; only an unreadable file leaves them
  // empty.
  if (fault == LinePairFault::Unreadable) return;
  f.lb_user_word->addItems(pair.first.lines);
  f.lb_user_word_ndx->addItems(pair.second.lines);
}

bool f_word_list_blocked(const TfMain& f) { return f.word_lists_blocked.count(f.user_dic_no) > 0; }

bool s_word_list_save(TfMain& f) {
  if (f_word_list_blocked(f)) return false;
  // Journalled even on its own (a sort saved when the page changes): a run killed between the two
  // renames is undone at the next start, so row k of one file never meets row k of another order.
  UserFileOperation op(f);
  if (!op.ok()) return false;
  // failed holds the path that could not be written. It stays empty when the operation failed for
  // another reason, and then no message is shown here.
  QString failed;
  if (op.f_run([&] {
        failed = f_line_pair_save(f, f_uwl_name(f, 0), f_items(*f.lb_user_word), f_uwl_name(f, 1),
                                  f_items(*f.lb_user_word_ndx));
        return failed.isEmpty();
      }))
    return op.f_complete();
  if (!failed.isEmpty())
    platform::dialogs().message(QStringLiteral("s_word_list_save: File ") + failed +
                                QStringLiteral(" cannot be opened."));
  return false;
}

bool f_word_list_changeable(TfMain& f) {
  if (!f_word_list_blocked(f)) return true;
  data::f_lang_msg(f.st, 0,
                   QStringLiteral("The word list of this user dictionary could not be read. Its words "
                                  "cannot be added, changed or deleted until it can be read."),
                   QString(),
                   QStringLiteral("このユーザ辞書の単語リストを読み込めませんでした。読み込めるようになるまで"
                                  "単語の登録・編集・削除はできません。"),
                   QString());
  return false;
}

void s_word_sort(TfMain& f, int order) {
  // Only rows present in both lists take part, so extra rows of a longer list keep their places.
  const int n = std::min(f.lb_user_word->count(), f.lb_user_word_ndx->count());
  QStringList glued;
  for (int k = 0; k < n; ++k) {
    const QString line = f.lb_user_word->item(k)->text();
    QString sort_text;
    if (order == 1) {
      sort_text = data::f_ru_key(f.st, line);
    } else {
      // Order 2 sorts by the text between the first "[" and the first "]", for example the reading
      // of "дом / 家 [いえ]".
      const int open = data::f_pos(f.st, line, QStringLiteral("["));
      const int close = data::f_pos(f.st, line, QStringLiteral("]"));
      sort_text = data::f_copy(f.st, line, open + 1, close - open - 1);
    }
    // A space and then the key follow the sort text, so equal sort texts fall back to comparing
    // their keys.
    glued << sort_text + QStringLiteral(" ") + kMark1 + f.lb_user_word_ndx->item(k)->text() + kMark2 + line;
  }
  // Stable, as the straight insertion it replaces: equal texts keep their order.
  std::stable_sort(glued.begin(), glued.end(), f_less);
  for (int k = 0; k < n; ++k) {
    const QString& text = glued[k];
    const qsizetype p1 = text.indexOf(kMark1);
    const qsizetype p2 = text.indexOf(kMark2);
    // The line is everything after the first kMark2, and the key is what lies between the two
    // markers.
    f.lb_user_word->item(k)->setText(text.mid(p2 + kMark2.size()));
    f.lb_user_word_ndx->item(k)->setText(text.mid(p1 + kMark1.size(), p2 - p1 - kMark1.size()));
  }
}

void b_dic_sort_rClick(TfMain& f) { s_word_sort(f, 1); }

void b_dic_sort_jClick(TfMain& f) { s_word_sort(f, 2); }
