#include "userdic/exchange_import.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <cerrno>
#include <limits>
#include <optional>

#include "data/dic_attr_line.h"
#include "data/lang_msg.h"
#include "data/text_helpers.h"
#include "data/time_stamp.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/file_hooks.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_manage.h"
#include "userdic/exchange_check.h"
#include "userdic/exchange_entry.h"
#include "userdic/exchange_format.h"
#include "userdic/exchange_listing.h"
#include "userdic/exchange_reader.h"
#include "userdic/exchange_replay.h"
#include "userdic/progress_window.h"
#include "userdic/user_operation.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

namespace {

enum class Mode { Import, Check, Pseudo };

Mode f_mode(const TfMain& f) {
  if (f.rbImportCheck1->isChecked()) return Mode::Check;
  if (f.rbImportCheck2->isChecked()) return Mode::Pseudo;
  return Mode::Import;
}

void s_msg(const TfMain& f, const QString& english, const QString& japanese) {
  data::f_lang_msg(f.st, 0, english, QString(), japanese, QString());
}

void s_not_import_file(const TfMain& f, const ExchangeFault& fault) {
  const auto why = [&](const QString& text) { return fault.isEmpty() ? QString() : "\r\n(" + text + u')'; };
  s_msg(f, QStringLiteral("Selected file is not a import file of Brenvik.") + why(fault.en),
        QStringLiteral("選択されたファイルはBrenvikのインポートファイルではありません。") + why(fault.jp));
}

// Closes the import file on every way out of the import.
class ImportFileGuard {
 public:
  explicit ImportFileGuard(TfMain& f) : f_(f) {}
  ~ImportFileGuard() { f_.st.exchange_file.close(); }
  ImportFileGuard(const ImportFileGuard&) = delete;
  ImportFileGuard& operator=(const ImportFileGuard&) = delete;

 private:
  TfMain& f_;
};

// The import file's size, when the data layer's readers can reach all of it: they hold offsets in
// an int, and the sums of an offset and a length must fit too. -1 otherwise.
qint64 f_readable_size(const ExchangeReader& file) {
  return file.size() <= std::numeric_limits<int>::max() / 2 ? file.size() : -1;
}

// The system's error of the import file's failed read. A file cut short or grown while the import
// reads it gave no error of its own: it is told as a file the disk could not give whole.
int f_replay_read_error(const TfMain& f) {
  const int error = f.st.exchange_file.read_error();
  return error != 0 ? error : EIO;
}

void s_cannot_open(const QString& path) {
  platform::dialogs().message(QStringLiteral("s_dic_import: File ") + path +
                              QStringLiteral(" cannot be opened."));
}

// A writer version with a character other than a digit counts as the provisional version.
QString f_writer_version(const TfMain& f, const QString& version) {
  return f_ver_stamp_whole(version) ? version : f.lbOldVersion->text();
}

// False when this program is older than the file's writer (the user is told).
bool f_version_check(const TfMain& f, const QString& version) {
  const QString own = f_ver_stamp();
  if (!(own < version)) return true;
  s_msg(f,
        QStringLiteral("Brenvik version (") + own +
            QStringLiteral(") is older than User dictionary version (") + version +
            QStringLiteral("). It is impossible to import. Please version up your Brenvik."),
        QStringLiteral("Brenvikのバージョン(") + own + QStringLiteral(")がユーザ辞書のバージョン(") +
            version +
            QStringLiteral(")より古いためインポートできません。Brenvikをバージョンアップしてください。"));
  return false;
}

// Asks about the first catalogue dictionary of the same identity; false unless the user goes on.
bool f_identity_check(const TfMain& f, const ExchangeHeader& h) {
  for (int row = 0; row < f.lb_dic_num->count(); ++row) {
    const QString line = f.lb_dic_num->item(row)->text();
    if (line.mid(data::kDicIdentityPos - 1, data::kDicIdentityLength) != h.identity) continue;
    const QString name = row < f.lb_dic_name->count() ? f.lb_dic_name->item(row)->text() : QString();
    const QString file_stamp = data::f_stamp_disp(h.stamp);
    const QString own_stamp = data::f_stamp_disp(line.mid(data::kDicStampPos - 1, 14));
    QString english, japanese;
    if (file_stamp == own_stamp) {
      english = QStringLiteral("The same dictionary(") + name +
                QStringLiteral(") is already registered. Are you sure to register?");
      japanese = QStringLiteral("同じユーザ辞書(") + name +
                 QStringLiteral(")が既に登録されています。インポートを実行しますか?");
    } else {
      const bool newer = file_stamp < own_stamp;
      english = QStringLiteral("The same dictionary(") + name +
                (newer ? QStringLiteral(") with newer update(") : QStringLiteral(") with older update(")) +
                own_stamp + QStringLiteral(") than this(") + file_stamp +
                QStringLiteral(") is already registered. Are you sure to register?");
      japanese = QStringLiteral("同じユーザ辞書(") + name + QStringLiteral(")で更新日時(") + file_stamp +
                 (newer ? QStringLiteral(")の新しいもの(") : QStringLiteral(")の古いもの(")) + own_stamp +
                 QStringLiteral(")が既に登録されています。インポートを実行しますか?");
    }
    return data::f_lang_msg(f.st, 1, english, QStringLiteral("User Dictionary Import"), japanese,
                            QStringLiteral("ユーザ辞書のインポート")) == platform::kAnswerYes;
  }
  return true;
}

void s_memo_append(TfMain& f, const QString& text) { f.Memo2->setPlainText(f.Memo2->toPlainText() + text); }

// Registration saves no word list while it is alive.
class WordListSaveDeferral {
 public:
  explicit WordListSaveDeferral(TfMain& f) : f_(f) {
    f_.word_list_save_deferred = true;
    f_.word_keys_deferred.clear();
    for (int i = 0; i < f_.lb_user_word_ndx->count(); ++i)
      f_.word_keys_deferred.insert(f_.lb_user_word_ndx->item(i)->text());
  }
  ~WordListSaveDeferral() {
    f_.word_list_save_deferred = false;
    f_.word_keys_deferred.clear();
  }
  WordListSaveDeferral(const WordListSaveDeferral&) = delete;
  WordListSaveDeferral& operator=(const WordListSaveDeferral&) = delete;

 private:
  TfMain& f_;
};

// Files every entry in the current dictionary, each checked against the files as the entries
// before it left them and before anything of it is written: an entry the registration refuses
// (a duplicate of an earlier one, a translation number past 255, ...) writes nothing and is named
// in the returned list. False at the first failed write: the import stops there.
bool f_entries_register(TfMain& f, ExchangeReader& file, const QString& path, const ExchangeDir& dir,
                        int count, const UserFileOperation& op, QStringList& refused) {
  WordListSaveDeferral deferral(f);
  const ProgressShown progress(data::f_lang_text(f.st, QStringLiteral("User Dictionary Import"),
                                                 QStringLiteral("ユーザ辞書のインポート")),
                               count);
  std::optional<PairDescriptions> descriptions;
  for (int k = 0; k < count && op.f_healthy(); ++k) {
    s_progress_step(k + 1, count);
    descriptions = s_exchange_replay(f, file, dir, k, false);
    // An entry read wrong is not filed: the import stops and is undone, and the operation tells
    // the failed read once, naming the file, with how the user dictionaries were left.
    if (f_replay_read_failed(f, file)) {
      platform::s_report_read_failed(path, f_replay_read_error(f));
      return false;
    }
    bool filed = false;
    QString reason = f_entry_file(f, *descriptions, filed);
    // A refusal the checks did not foresee wrote nothing either: the entry is left out all the same.
    if (reason.isEmpty() && !filed && op.f_healthy())
      reason = data::f_lang_text(f.st, QStringLiteral("refused"), QStringLiteral("登録できません"));
    if (!reason.isEmpty() && op.f_healthy())
      refused << QString::number(k + 1) + QStringLiteral(": ") + f.e_new_word_ru->text() +
                     QStringLiteral(" / ") + f.e_new_word_jp->text() + QStringLiteral(" - ") + reason;
  }
  // The form shows the last entry replayed, its descriptions too.
  if (descriptions) s_replay_memos(f, *descriptions);
  return op.f_healthy();
}

// The exchange file as the import reads it.
struct ImportFile {
  explicit ImportFile(platform::BinaryFile& file) : reader(file) {}
  ExchangeReader reader;
  ExchangeHeader h;
  ExchangeDir dir{};
  ExchangeFault fault;  // only the data check goes on with a damaged file
  int count = 0;        // of translations to replay
};

// Reads the open import file and runs every check and question before anything changes: false
// when the import stops there (the user was told why, or said no).
bool f_import_file_checked(TfMain& f, Mode mode, const QString& path, ImportFile& file) {
  ExchangeReader& reader = file.reader;
  // A read that fails is told as the file that cannot be read, whatever check it came in.
  const auto unread = [&] {
    if (reader.f_read_failed()) s_cannot_open(path);
    return reader.f_read_failed();
  };
  if (f_readable_size(reader) < 0) {
    s_cannot_open(path);
    return false;
  }
  ExchangeHeader& h = file.h;
  if (!f_exchange_header_read(reader, h)) {
    if (!unread())
      s_not_import_file(f, {QStringLiteral("the file ends inside its header"),
                            QStringLiteral("ファイルがヘッダの途中で終わっています")});
    return false;
  }
  h.version = f_writer_version(f, h.version);
  if (h.lock != 0 && h.lock != 1) {
    s_not_import_file(f, {});
    return false;
  }
  if (const ExchangeFault fault = f_exchange_header_fault(h); !fault.isEmpty()) {
    s_not_import_file(f, fault);
    return false;
  }
  if (!f_exchange_dir_read(reader, h.size, file.dir)) {
    if (!unread())
      s_not_import_file(f, {QStringLiteral("the file ends inside its directory"),
                            QStringLiteral("ファイルがディレクトリの途中で終わっています")});
    return false;
  }
  // A damaged file is still listed by the data check: the listing shows where it is damaged.
  file.fault = f_exchange_fault(reader, h, file.dir, f.st.user_entry_base, f.st.user_phrase_base);
  if (unread()) return false;
  if (!file.fault.isEmpty() && mode != Mode::Check) {
    s_not_import_file(f, file.fault);
    return false;
  }
  if (!f_version_check(f, h.version)) return false;
  // Damaged user tables would refuse every entry after the new dictionary is made: the import is
  // refused whole instead, before any question about the file's identity, with registration's check.
  if (mode == Mode::Import && !f_user_files_sound_once(f)) return false;
  if (!f_identity_check(f, h)) return false;
  const qint64 stored_count = reader.f_be_at(file.dir[2 * kX03 + 1], 4, reader.size());
  if (unread()) return false;
  file.count = file.fault.isEmpty() ? static_cast<int>(stored_count) : 0;
  return file.count > 0 || !file.fault.isEmpty();
}

// Import mode, as one user-file operation from the file's read on: the checks, the new catalogue
// row, the registrations, the word lists written once and the catalogue. When any of it fails
// every user file is put back and the dictionary that was current stays current.
bool s_import_run(TfMain& f, const QString& path) {
  const int before_row = f.lb_dic_name->currentRow();
  const int row = f.lb_dic_num->count();
  bool completed = false;
  QStringList refused;
  QString lock;
  {
    UserFileOperation op(f);
    if (!op.ok()) return false;
    const bool written = op.f_run([&] {
      if (!f_progress_ready(f.st)) return false;
      ImportFile file(f.st.exchange_file);
      if (!f_import_file_checked(f, Mode::Import, path, file)) return false;
      const ExchangeHeader& h = file.h;
      QStringList numbers;
      for (int i = 0; i < f.lb_dic_num->count(); ++i) numbers << f.lb_dic_num->item(i)->text();
      const int dic_no = data::f_new_dic_no(numbers, f.lb_dic_num->count());
      lock = h.owner == f.user_name ? QStringLiteral("0") : QString::number(h.lock);
      const QString name = f_exchange_name_clean(h.name);
      s_exchange_readers_set(f, file.dir);
      f.user_dic_no = dic_no;
      s_dic_row(f, row, name, lock, h.stamp, h.identity, file.count, h.owner);
      if (!f_entries_register(f, file.reader, path, file.dir, file.count, op, refused)) return false;
      // The word count is what was filed, not what the file claims.
      const QString line =
          data::f_dic_attr_line(dic_no, lock, h.stamp, h.identity, f.lb_user_word->count(), h.owner);
      f.lb_dic_num->item(row)->setText(line);
      s_dic_label(f, name, line);
      return s_word_list_save(f) && s_dic_list_save(f);
    });
    completed = written && op.f_complete();
  }  // an import that did not complete is put back here, the lists read again
  if (!completed) {
    // The rollback read the catalogue again; a failure before the first change did not.
    while (f.lb_dic_num->count() > row) delete f.lb_dic_num->takeItem(row);
    while (f.lb_dic_name->count() > row) delete f.lb_dic_name->takeItem(row);
    if (before_row >= 0 && before_row < f.lb_dic_name->count()) f.lb_dic_name->set_item_index(before_row);
    s_dic_select(f);
    s_word_list_load(f);
    return false;
  }
  f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.ts_word_list), true);
  s_dic_lock(f, lock);
  if (!refused.isEmpty())
    s_msg(f,
          QStringLiteral("These entries cannot be registered and are left out:\r\n") + refused.join("\r\n"),
          QStringLiteral("次の項目は登録できないため、インポートしません:\r\n") + refused.join("\r\n"));
  return true;
}

// The data check and the pseudo import: they change no user file.
bool f_import_look(TfMain& f, Mode mode, const QString& path) {
  ImportFile file(f.st.exchange_file);
  if (!f_import_file_checked(f, mode, path, file)) return false;
  if (mode == Mode::Check) {
    const QString listing = f_exchange_listing(f.st, file.reader, file.dir);
    if (file.reader.f_read_failed()) {
      s_cannot_open(path);
      return false;
    }
    s_memo_append(f, f_exchange_dir_lines(file.dir));
    s_memo_append(f, QStringLiteral("\r\n") + listing);
    return true;
  }
  s_exchange_readers_set(f, file.dir);
  for (int k = 0; k < file.count; ++k) {
    s_exchange_replay(f, file.reader, file.dir, k);
    if (f_replay_read_failed(f, file.reader)) {
      s_cannot_open(path);
      return false;
    }
  }
  return true;
}

}  // namespace

void s_dic_import(TfMain& f) {
  // Only the import proper writes; it adds a dictionary, which a blocked catalogue refuses.
  if (f_mode(f) == Mode::Import && !f_dic_list_changeable(f)) return;
  if (data::f_lang_msg(f.st, 1, QStringLiteral("Do you import new User Dictionary?"),
                       QStringLiteral("New User Dictionary Import"),
                       QStringLiteral("ユーザ辞書をインポートしますか?"),
                       QStringLiteral("ユーザ辞書のインポート")) != platform::kAnswerYes)
    return;
  const QString chosen = platform::dialogs().open_file(
      QString(), QString(), QStringLiteral("Brenvik User Dictionary File (*.vud)|*.vud"));
  if (chosen.isEmpty()) return;
  f.Memo1->setPlainText(chosen);
  const QString path = f.Memo1->toPlainText().trimmed();
  ImportFileGuard guard(f);
  if (!f_exchange_open(f.st.exchange_file, path)) {
    s_cannot_open(path);
    return;
  }
  const Mode mode = f_mode(f);
  const bool done = mode == Mode::Import ? s_import_run(f, path)
                                         : f_run_unchanging(f, [&] { return f_import_look(f, mode, path); });
  if (done) s_msg(f, QStringLiteral("Import has completed."), QStringLiteral("インポートが完了しました。"));
}

void b_dic_importClick(TfMain& f) {
  const UserDicEdit edit(f);
  s_dic_import(f);
}
