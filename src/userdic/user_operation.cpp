#include "userdic/user_operation.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "data/descriptions.h"
#include "data/file_kinds.h"
#include "data/file_slots.h"
#include "data/folder_guard.h"
#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/core/binary_file.h"
#include "platform/core/dialogs.h"
#include "platform/core/error_text.h"
#include "platform/core/file_journal.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_manage.h"
#include "userdic/user_files_seen.h"
#include "userdic/user_records.h"
#include "userdic/word_lists.h"

struct UserFilesKnown {
  // The tables as the disk showed them when they were last found sound, or when an operation that
  // found them sound had committed; empty when not known to be sound (at first, after a refusal
  // or a rollback).
  userdic::UserFilesSeen sound_seen;
  // The description indexes of the last operation that left the tables sound, and the tables as it
  // left them: the next operation on the same tables need not read every description again.
  std::shared_ptr<data::DscIndexes> dsc_indexes;
  userdic::UserFilesSeen dsc_seen;
};

namespace {

using platform::JournalFault;
using platform::JournalRecovery;

// The system's reason for a failure, to follow what failed: ": <reason>" in English, "(<reason>)"
// in Japanese; empty when it is not known (an injected fault).
struct FailureReason {
  QString en;
  QString jp;
};

FailureReason f_failure_reason(int error) {
  if (error == 0) return {};
  return {": " + platform::f_error_text_en(error), "(" + platform::f_error_text_jp(error) + ")"};
}

// Once an operation has failed, the reports of the functions that meet the failure are held
// back: the operation tells it once, naming the file, when it has put the files back.
class FailureTeller : public platform::Dialogs {
 public:
  // `answer_no`: once failed, a question is answered No without being asked, as the work that asks
  // it reads nothing it could go on from.
  explicit FailureTeller(std::function<bool()> failed, bool answer_no = false)
      : failed_(std::move(failed)), previous_(&platform::dialogs()), answer_no_(answer_no) {
    platform::set_dialogs(this);
  }
  ~FailureTeller() override { platform::set_dialogs(previous_); }
  FailureTeller(const FailureTeller&) = delete;
  FailureTeller& operator=(const FailureTeller&) = delete;

  void message(const QString& text) override {
    if (!failed_()) previous_->message(text);
  }
  int question(const QString& title, const QString& text) override {
    return answer_no_ && failed_() ? platform::kAnswerNo : previous_->question(title, text);
  }
  int question_cancel(const QString& title, const QString& text) override {
    return answer_no_ && failed_() ? platform::kAnswerCancel : previous_->question_cancel(title, text);
  }
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& default_text) override {
    return previous_->input(caption, prompt, default_text);
  }
  QString open_file(const QString& caption, const QString& folder, const QString& filter) override {
    return previous_->open_file(caption, folder, filter);
  }
  QString save_file(const QString& caption, const QString& folder, const QString& filter) override {
    return previous_->save_file(caption, folder, filter);
  }
  void s_save_written(const QString& path) override { previous_->s_save_written(path); }

 private:
  std::function<bool()> failed_;
  platform::Dialogs* previous_;
  bool answer_no_;
};

// Work that changes no user file, outside an operation: notes the first user file that could not
// be opened, or dictionary file that could not be read. What the work found after it could be
// "not found" only because of it.
class UnchangingWatch : public platform::ChangeObserver {
 public:
  explicit UnchangingWatch(QString data_folder) : data_folder_(std::move(data_folder)) {
    platform::s_set_change_observer(this);
  }
  ~UnchangingWatch() override { platform::s_set_change_observer(nullptr); }
  UnchangingWatch(const UnchangingWatch&) = delete;
  UnchangingWatch& operator=(const UnchangingWatch&) = delete;

  bool f_before_change(const QString&) override { return true; }
  void s_change_failed(const QString&) override {}
  void s_read_failed(const QString& path, int error) override { s_note(path, error, false); }
  bool f_open_failed(const QString& path, int error) override {
    const QFileInfo info(path);
    if (QDir(info.path()) != QDir(data_folder_) || !f_user_file_name(info.fileName())) return false;
    s_note(path, error, true);
    return true;
  }

  bool failed() const { return !path_.isEmpty(); }
  // The one message of the failure, in both languages.
  userdic::UnreadableText f_text() const {
    return open_ ? userdic::f_unopenable_text(path_, error_) : userdic::f_unreadable_text(path_, error_);
  }

 private:
  void s_note(const QString& path, int error, bool open) {
    if (failed()) return;
    path_ = path;
    error_ = error;
    open_ = open;
  }

  QString data_folder_;
  QString path_;
  int error_ = 0;
  bool open_ = false;
};

// The operation in progress, shared by nested scopes.
struct Running {
  std::unique_ptr<platform::FileJournal> journal;
  std::unique_ptr<FailureTeller> teller;
  // The user tables in memory and the standard files kept mapped, for the whole operation: an
  // import's entries each search and extend dozens of tables.
  std::unique_ptr<platform::FileHold> hold;
  int depth = 0;
  bool spoiled = false;
  bool out_of_memory = false;  // memory ran out in the operation
  bool sound = false;          // the tables passed the soundness check in this operation
};

Running running;

// Counted for the handlers' guard (handler_guard.h): whether an operation of the handler kept its
// change, and whether memory running out was told already.
long long commits = 0;
long long memory_told = 0;

// What a window's operations know of the user tables.
UserFilesKnown& f_known(TfMain& f) {
  if (!f.user_files_known) f.user_files_known = std::make_shared<UserFilesKnown>();
  return *f.user_files_known;
}

// The tables show on the disk what they showed when last known sound.
bool f_sound_as_seen(TfMain& f) {
  const userdic::UserFilesSeen& seen = f_known(f).sound_seen;
  return !seen.empty() && userdic::f_user_files_seen(f.st) == seen;
}

// Gives the living description keep the index of the last operation that left the tables sound,
// when the disk shows them as it left them.
void s_dsc_indexes_give(TfMain& f) {
  const UserFilesKnown& known = f_known(f);
  if (known.dsc_indexes && userdic::f_user_files_seen(f.st) == known.dsc_seen)
    data::s_dsc_indexes_resume(f.st, known.dsc_indexes);
}

// `seen`, the tables found sound, to remember; none when it could not tell a later change.
userdic::UserFilesSeen f_seen_kept(const userdic::UserFilesSeen& seen) {
  if (!userdic::f_seen_shows_changes(seen) || !userdic::f_seen_settled(seen)) return {};
  return seen;
}

bool f_running_failed() { return running.spoiled || (running.journal && running.journal->failed()); }

QString f_journal_folder(const TfMain& f) { return f.st.data_folder() + QStringLiteral("undo/"); }

void s_message(TfMain& f, const QString& english, const QString& japanese) {
  data::f_lang_msg(f.st, 0, english, {}, japanese, {});
}

const QString kMemoryEn = QStringLiteral("Memory ran out: the operation could not be completed. ");
const QString kMemoryJp = QStringLiteral("メモリが不足したため、操作を完了できませんでした。");

// Memory ran out; `en` and `jp` say how the user files were left.
void s_memory_message(TfMain& f, const QString& en, const QString& jp) {
  s_message(f, kMemoryEn + en, kMemoryJp + jp);
}

// Closes every slot that holds a user file, so that no buffered write lands after a rollback or
// misses the sync of a commit.
void s_user_slots_close(TfMain& f) {
  for (int slot = 0; slot < data::kSlotCount; ++slot) {
    const int twin = data::kSlotTwin[slot];
    if (twin != data::kNoTwin && f.st.slot[slot].is_open() &&
        f.st.slot[slot].path() == f.st.user_file_path[twin])
      data::s_fp_chg(f.st, f.st.file_path[slot]);
  }
}

// After a rollback the lists in memory show what the files no longer hold: read them again, and
// keep the current dictionary.
void s_lists_reload(TfMain& f) {
  const int current = f.user_dic_no;
  s_dic_list_load(f);
  int row = -1;
  for (int r = 0; r < f.lb_dic_num->count(); ++r)
    if (f.lb_dic_num->item(r)->text().left(3).trimmed().toInt() == current) row = r;
  if (row >= 0 && row < f.lb_dic_name->count()) {
    f.lb_dic_name->set_item_index(row);
    s_dic_select(f);
  }
  s_word_list_load(f);
}

// What is wrong with a journal this program would not have written, in both languages.
struct JournalFaultText {
  QString en;
  QString jp;
};

JournalFaultText f_journal_fault_text(const TfMain& f, const JournalRecovery& r) {
  const QString folder = f_journal_folder(f);
  const QString list = folder + QStringLiteral("list");
  JournalFaultText t{QStringLiteral("line %1 of the journal %2 ").arg(r.line).arg(list),
                     QStringLiteral("記録%1の%2行目").arg(list).arg(r.line)};
  switch (r.fault) {
    case JournalFault::Damaged:
      t.en += QStringLiteral("is damaged");
      t.jp += QStringLiteral("が壊れています");
      break;
    case JournalFault::NotGuarded:
      t.en += QStringLiteral("names a file that is not a user file");
      t.jp += QStringLiteral("がユーザファイル以外のファイルを指しています");
      break;
    case JournalFault::NotRegular:
      t.en += QStringLiteral("names a user file that is a link, a folder or another kind of file");
      t.jp += QStringLiteral("が指すユーザファイルがリンク、フォルダなど通常のファイルではありません");
      break;
    case JournalFault::CopyDamaged:
      t.en += QStringLiteral("names a copy that is missing or damaged");
      t.jp += QStringLiteral("のコピーが見つからないか壊れています");
      break;
    case JournalFault::KeptChanged:
      t.en += QStringLiteral(
          "names a user file that is now shorter than the length it keeps, or whose bytes "
          "before that length changed");
      t.jp += QStringLiteral(
          "が指すユーザファイルが記録された長さより短いか、その長さまでの内容が変わっています");
      break;
    default:
      t.en = "the journal in " + folder + " cannot be read";
      t.jp = "フォルダ" + folder + "の記録を読めません";
      break;
  }
  return t;
}

}  // namespace

bool f_user_files_sound_once(TfMain& f) {
  if (running.depth > 0 && running.sound) return true;
  // Within an operation the disk shows the tables as they were before its first change only.
  const bool unchanged = running.depth == 0 || running.journal->changed().isEmpty();
  // Taken before the check reads: a change while it reads shows at the next look.
  const userdic::UserFilesSeen seen = userdic::f_user_files_seen(f.st);
  userdic::UserFilesSeen& sound_seen = f_known(f).sound_seen;
  // A table that cannot be opened or read is told so, never as damaged.
  const bool sound = (unchanged && !sound_seen.empty() && seen == sound_seen) ||
                     f_run_unchanging(f, [&f] { return userdic::f_user_files_sound(f.st); });
  if (unchanged) sound_seen = sound ? f_seen_kept(seen) : userdic::UserFilesSeen{};
  if (running.depth > 0) running.sound = sound;
  return sound;
}

namespace {

// Whether the data folder is a link to a folder elsewhere: nelvo writes only below the folder it
// locked, never through a link, since another installation's copy could write the folder the link
// leads to at the same time. Said so, in place of a journal that cannot be reached there.
bool f_data_folder_linked(TfMain& f) {
  const QString data = QDir::cleanPath(f.st.data_folder());
  if (!QFileInfo(data).isSymLink()) return false;
  s_message(f,
            "The user dictionaries cannot be changed: the data folder " + data +
                " is a link to a folder elsewhere, and nelvo writes only into the installation folder "
                "it locked. Put the folder itself in place of the link.",
            "データフォルダ" + data +
                "は別の場所にあるフォルダへのリンクです。nelvoはロックしたインストールフォルダの中にしか書き"
                "込まない"
                "ため、ユーザ辞書は変更できません。リンクの代わりにフォルダ自体を置いてください。");
  return true;
}

}  // namespace

UserFileOperation::UserFileOperation(TfMain& f)
    : f_(f), steps_at_start_(platform::f_step_total()), dic_no_at_start_(f.user_dic_no) {
  if (running.depth > 0) {
    ++running.depth;
    ok_ = true;
    return;
  }
  try {
    s_start();
  } catch (const std::bad_alloc&) {
    // Nothing was changed yet: what the start set up goes, and the operation does not start.
    ok_ = false;
    outermost_ = false;
    dsc_keep_.reset();
    running.hold.reset();
    running.teller.reset();
    running.journal.reset();
    running.depth = 0;
    ++memory_told;
    s_memory_message(f, QStringLiteral("The user dictionaries were not changed."),
                     QStringLiteral("ユーザ辞書は変更されていません。"));
  }
}

void UserFileOperation::s_start() {
  TfMain& f = f_;
  // Not even the journal goes into a folder this copy did not lock.
  if (!data::f_install_kept(f.st)) return;
  if (f_data_folder_linked(f)) return;
  // Asked again before each write: a box or a long run may leave the folder replaced meanwhile.
  running.journal = std::make_unique<platform::FileJournal>(
      f_journal_folder(f), f_user_file_name, [&st = f.st] { return data::f_install_kept(st); });
  running.spoiled = false;
  running.out_of_memory = false;
  running.sound = f_sound_as_seen(f);
  if (!running.journal->f_begin()) {
    running.journal.reset();
    s_message(f,
              "The user dictionaries cannot be changed: an interrupted change could not be undone (folder " +
                  f_journal_folder(f) + ").",
              "中断されたユーザ辞書の変更を元に戻せないため、ユーザ辞書は変更できません。(" +
                  f_journal_folder(f) + ")");
    return;
  }
  running.teller = std::make_unique<FailureTeller>(f_running_failed);
  QStringList held(f.st.user_file_path.begin(), f.st.user_file_path.end());
  QStringList kept(f.st.file_path.begin(), f.st.file_path.end());
  running.hold = std::make_unique<platform::FileHold>(held, kept);
  running.journal->s_changes_held(held);
  running.depth = 1;
  outermost_ = true;
  ok_ = true;
  dsc_keep_ = std::make_unique<data::DscIndexKeep>(f.st);
  s_dsc_indexes_give(f);
}

void s_descriptions_resume(TfMain& f) {
  // Within an operation its outermost has given the keep what there was to give.
  if (running.depth == 0) s_dsc_indexes_give(f);
}

UserFileOperation::~UserFileOperation() {
  if (!ok_ || done_) return;
  // Left by memory running out outside f_run: it fails as in f_run.
  if (std::uncaught_exceptions() > uncaught_at_start_) {
    running.spoiled = true;
    running.out_of_memory = true;
  }
  if (!outermost_) {
    // A refusal that wrote nothing leaves the enclosing operation whole.
    if (platform::f_step_total() != steps_at_start_ || !f_healthy()) running.spoiled = true;
    --running.depth;
    return;
  }
  s_fail();
}

bool UserFileOperation::f_healthy() const {
  return ok_ && !running.spoiled && running.journal && !running.journal->failed();
}

bool UserFileOperation::f_complete() {
  if (!ok_ || done_) return false;
  try {
    return f_keep();
  } catch (const std::bad_alloc&) {
    running.spoiled = true;
    running.out_of_memory = true;
    if (!outermost_) return false;
    s_fail();
    return false;
  }
}

bool UserFileOperation::f_keep() {
  done_ = true;
  if (!outermost_) {
    --running.depth;
    const bool healthy = f_healthy();
    if (!healthy) running.spoiled = true;
    return healthy;
  }
  // A stamp or word count changed by the operation goes with it: a later rollback reads the
  // catalogue back from its files.
  if (f_.catalogue_touched && f_healthy()) s_dic_list_save(f_);
  s_user_slots_close(f_);
  if (f_healthy() && running.journal->f_folder_kept() && running.hold->f_write_back() && f_healthy() &&
      running.journal->f_commit()) {
    // Tables found sound and changed only by this operation's own writes are still sound.
    UserFilesKnown& known = f_known(f_);
    try {
      known.sound_seen =
          running.sound ? f_seen_kept(userdic::f_user_files_seen(f_.st)) : userdic::UserFilesSeen{};
      known.dsc_indexes = known.sound_seen.empty() ? nullptr : data::f_dsc_indexes_now(f_.st);
      known.dsc_seen = known.sound_seen;
    } catch (const std::bad_alloc&) {
      // The change is kept all the same; the next operation reads the tables again.
      known = UserFilesKnown{};
    }
    running.hold.reset();
    running.teller.reset();
    running.journal.reset();
    running.depth = 0;
    dsc_keep_.reset();
    ++commits;
    return true;
  }
  s_fail();
  return false;
}

bool UserFileOperation::f_run(const std::function<bool()>& body) {
  if (!ok_ || done_) return false;
  try {
    return body();
  } catch (const std::bad_alloc&) {
    running.spoiled = true;
    running.out_of_memory = true;
    return false;
  }
}

struct UnchangingReads::Watched {
  std::optional<UnchangingWatch> watch;
  std::optional<FailureTeller> teller;
};

UnchangingReads::UnchangingReads(TfMain& f) : f_(f) {
  // Within an operation, its own runner and journal tell what fails; within another watch, that
  // one does.
  if (running.depth > 0 || platform::f_change_observer() != nullptr) return;
  watched_ = std::make_unique<Watched>();
  watched_->watch.emplace(f.st.data_folder());
  watched_->teller.emplace([w = watched_.get()] { return w->watch->failed(); }, true);
}

UnchangingReads::~UnchangingReads() = default;

bool UnchangingReads::f_ok() {
  if (!watched_) return true;
  const bool failed = watched_->watch->failed();
  const userdic::UnreadableText t = failed ? watched_->watch->f_text() : userdic::UnreadableText{};
  watched_.reset();
  if (failed) s_message(f_, t.en, t.jp);
  return !failed;
}

bool f_run_unchanging(TfMain& f, const std::function<bool()>& body) {
  if (running.depth > 0) return body();
  const long long commits_before = commits;
  UnchangingReads reads(f);
  bool done = false;
  try {
    done = body();
  } catch (const std::bad_alloc&) {
    s_memory_out_tell(f, commits_before);
    return false;
  }
  return reads.f_ok() && done;
}

long long f_operations_kept() { return commits; }

long long f_memory_failures_told() { return memory_told; }

void s_memory_out_tell(TfMain& f, long long kept_before) {
  ++memory_told;
  if (commits == kept_before)
    s_memory_message(f, QStringLiteral("The user dictionaries were not changed."),
                     QStringLiteral("ユーザ辞書は変更されていません。"));
  else
    s_memory_message(f, QStringLiteral("The change saved before it is kept in the user dictionaries."),
                     QStringLiteral("それまでに保存した変更はユーザ辞書に残っています。"));
}

void UserFileOperation::s_fail() {
  done_ = true;
  f_known(f_) = UserFilesKnown{};
  s_user_slots_close(f_);
  // What was not written yet goes; what was goes back from the journal.
  running.hold.reset();
  running.teller.reset();
  const QString path = running.journal->failed() ? running.journal->failed_path() : QString();
  const bool copy_failed = running.journal->copy_failed();
  const int read_error = running.journal->read_error();
  const bool open_failed = running.journal->open_failed();
  const int error = running.journal->error();
  const FailureReason reason = f_failure_reason(error);
  const bool changed = !running.journal->changed().isEmpty();
  const bool out_of_memory = running.out_of_memory;
  JournalRecovery back;
  try {
    back = running.journal->f_rollback();
  } catch (const std::bad_alloc&) {
    // Memory ran out while the files went back: the journal stays, for the next start.
    back.outcome = JournalRecovery::Outcome::Failed;
    back.fault = JournalFault::PutBack;
  }
  const bool restored = back.f_files_back();
  dsc_keep_.reset();
  running.journal.reset();
  running.depth = 0;
  running.spoiled = false;
  running.out_of_memory = false;
  // The folder's message has been shown. The lists stay as they are: the path leads to another
  // folder's, and the folder locked keeps its journal for its own next start.
  if (back.fault == platform::JournalFault::FolderLost) return;
  if (changed || !path.isEmpty() || out_of_memory) {
    f_.user_dic_no = dic_no_at_start_;
    // What the reading finds wrong in files that could not all be put back is the failure this
    // operation tells below, once; what it finds in files put back is told as it comes.
    const FailureTeller quiet([restored] { return !restored; });
    try {
      s_lists_reload(f_);
    } catch (const std::bad_alloc&) {
      // The lists in memory may show what the files no longer hold: nothing is saved from them
      // until the next start reads them.
      f_.catalogue_blocked = true;
      f_.word_lists_blocked.insert(f_.user_dic_no);
    }
  }
  if (path.isEmpty() && !changed && !out_of_memory && restored)
    return;  // a refusal: its own message was shown
  const userdic::UnreadableText unwritable = userdic::f_unwritable_text(path, error);
  QString en_file = unwritable.en + " ";
  QString jp_file = unwritable.jp;
  if (out_of_memory) {
    ++memory_told;
    en_file = kMemoryEn;
    jp_file = kMemoryJp;
  } else if ((read_error != 0 || open_failed) && !path.isEmpty()) {
    // As the check before an operation tells a file the disk cannot read.
    const userdic::UnreadableText t =
        open_failed ? userdic::f_unopenable_text(path, error) : userdic::f_unreadable_text(path, read_error);
    en_file = t.en;
    jp_file = t.jp;
    if (!changed && restored) {
      s_message(f_, en_file, jp_file);
      return;
    }
    en_file += u' ';
  } else if (path.isEmpty()) {
    en_file = QStringLiteral("The operation could not be completed. ");
    jp_file = QStringLiteral("操作を完了できませんでした。");
  } else if (copy_failed) {
    en_file = "The change could not be prepared: no copy of file " + path + " could be kept" + reason.en +
              ". The file was not changed. ";
    jp_file = "変更を準備できませんでした。ファイル" + path + "のコピーを保存できませんでした。" + reason.jp +
              "このファイルは変更されていません。";
  }
  if (restored) {
    s_message(f_, en_file + "The user dictionaries are left as they were before this operation.",
              jp_file + "ユーザ辞書はこの操作の前の状態のままです。");
  } else if (back.outcome == JournalRecovery::Outcome::Refused) {
    // The next start finds the same journal and refuses it for the same line.
    const QString folder = f_journal_folder(f_);
    const JournalFaultText t = f_journal_fault_text(f_, back);
    s_message(
        f_,
        en_file + "The files this operation changed could not be put back: " + t.en +
            ". Nothing was put back; the next start will refuse this journal too and name this line. The "
            "user dictionaries cannot be changed while the folder " +
            folder + " holds this journal.",
        jp_file + "この操作で変更したファイルを元に戻せません。" + t.jp +
            "。何も元に戻していません。次回起動時もこの記録は拒否され、この行が示されます。フォルダ" +
            folder + "にこの記録がある間はユーザ辞書は変更できません。");
  } else {
    s_message(f_, en_file + "The user dictionaries could not be put back; they will be at the next start.",
              jp_file + "ユーザ辞書を元に戻せませんでした。次回起動時に元に戻します。");
  }
}

bool f_user_file_name(const QString& name) {
  for (const std::string_view base : data::kUserFiles)
    if (name == data::f_file_name(base)) return true;
  if (name == data::f_file_name(data::kCatalogueNames) ||
      name == data::f_file_name(data::kCatalogueAttributes))
    return true;
  bool number = false;
  const int dic_no = name.mid(3, 3).toInt(&number);
  return number && (name == f_uwl_file_name(dic_no, 0) || name == f_uwl_file_name(dic_no, 1));
}

namespace {

// A journal this program would not have written, found at start-up.
void s_journal_refused_msg(TfMain& f, const JournalRecovery& r) {
  const QString folder = f_journal_folder(f);
  const JournalFaultText t = f_journal_fault_text(f, r);
  s_message(f,
            "An interrupted change of the user dictionaries cannot be undone: " + t.en +
                ". Nothing was put back. The user dictionaries cannot be changed while the folder " + folder +
                " holds this journal.",
            "中断されたユーザ辞書の変更を元に戻せません。" + t.jp + "。何も元に戻していません。フォルダ" +
                folder + "にこの記録がある間はユーザ辞書は変更できません。");
}

}  // namespace

void s_user_files_recover(TfMain& f) {
  if (f_data_folder_linked(f)) return;
  const JournalRecovery r = platform::FileJournal::f_recover(f_journal_folder(f), f_user_file_name);
  // A journal that stays keeps the installation as the interrupted run left it. The top folder
  // holds the histories and the pages, rewritten the same way.
  if (r.f_files_back()) {
    platform::s_rewrite_leftovers_drop(f.st.data_folder());
    platform::s_rewrite_leftovers_drop(f.st.install_folder);
  }
  switch (r.outcome) {
    case JournalRecovery::Outcome::None:
      return;
    case JournalRecovery::Outcome::PutBack:
      s_message(f,
                "The last change of the user dictionaries was interrupted; the user dictionaries are back as "
                "they were before it.",
                "前回のユーザ辞書の変更が中断されたため、ユーザ辞書を変更前の状態に戻しました。");
      return;
    case JournalRecovery::Outcome::Refused:
      s_journal_refused_msg(f, r);
      return;
    case JournalRecovery::Outcome::Failed:
      s_message(f,
                "An interrupted change of the user dictionaries could not be undone (folder " +
                    f_journal_folder(f) + "). The user dictionaries cannot be changed until it can.",
                "中断されたユーザ辞書の変更を元に戻せませんでした。(" + f_journal_folder(f) +
                    ")元に戻せるまでユーザ辞書は変更できません。");
      return;
  }
}
