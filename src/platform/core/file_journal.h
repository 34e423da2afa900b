// An undo journal for a group of file changes: before a file changes for the first time, a copy
// of it (or a note that it did not exist) goes into the journal folder and is made durable, and
// only then may the change go ahead. Rolling back puts every file back in place (same inode, so
// open handles of readers stay valid) and drops the journal; committing syncs the changed files
// and drops it. A journal found at start-up belongs to an interrupted run: f_recover rolls it back.
//
// A file whose first change starts at or past its end (an append) is kept by its length instead of
// a copy: cutting it back to that length puts it back. The journal asks the file layer to tell it
// of every later change below that length (file_hooks.h); the first such change turns the note
// into a copy of the file's first `length` bytes, taken before that change. So a file is kept by
// its length only while nothing but appends changed it.
//
// The journal guards the files of the folder that holds the journal folder, and only those whose
// bare names the caller's filter accepts; a change of any other file is refused. Its list names
// files by bare name and never follows a symlink, so a list, whatever it holds, can put back or
// delete only guarded files of that folder. Copies are named by the journal, "1", "2", ... for the
// list's lines in order.
//
// The list, "list" in the journal folder, one line per file in UTF-8:
//   name TAB kept TAB size TAB digest TAB line-digest LF
// kept is 1 (a copy), 0 (the file did not exist) or L (kept by its length). For 1, size and digest
// (SHA-256, lower-case hex) describe the copy; for 0 they are "0" and "-"; for L, size is the
// length and digest that of the file's last (up to) 4096 bytes before it, which must still be
// there when the file is cut back. line-digest is the SHA-256 of the line up to its last TAB. A
// line counts only with its LF: its copy was synced, and the journal folder with it, before the
// line was written, and the line is synced before the file changes. Recovery checks every line,
// every copy and every file kept by its length before it puts anything back, and puts nothing back
// when one fails.
//
// While begun, the journal is the file layer's change observer (file_hooks.h): it learns of every
// change and of every failed write, flush, close or open for writing.
//
// The folder is reached as platform::f_folder_open reaches it (locked_folder.h): in the folder
// locked, through its own descriptor, so that every copy, sync, put-back and removal of the journal
// lands there. The caller may pass a check that the path still leads to the folder the journal was
// begun in; it is asked before each change, each sync and drop of a commit
// and each rollback. Once it fails, the journal writes and removes nothing more (a journal already
// made stays in the folder it was begun in, for that folder's next start) and refuses every change.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>

#include "platform/core/file_hooks.h"

namespace platform {

// True for the bare file names a journal may guard.
using GuardedNames = std::function<bool(const QString& name)>;
// True while the guarded folder's path still leads to the folder the journal was begun in.
using FolderKept = std::function<bool()>;

// Sync watcher (tests): called with each descriptor the journal is about to sync (a copy, the
// list, a folder, a changed file at the commit or a file put back), so that a test can tell what
// was synced when. nullptr removes it.
using SyncWatcher = void (*)(int fd);
void s_set_sync_watcher(SyncWatcher watcher);

// What f_recover found.
enum class JournalFault {
  None,
  Unreadable,   // the journal folder or its list cannot be read, or is not a plain folder or file
  Damaged,      // a line is not one the journal writes (or from an older format)
  NotGuarded,   // a line names a file the journal does not guard
  NotRegular,   // a line names a file that is a symlink, a folder or another non-regular file
  CopyDamaged,  // a line's copy is missing, not a regular file, or differs in size or digest
  KeptChanged,  // a file kept by its length is shorter, or its last bytes before it differ
  PutBack,      // a file could not be put back or deleted
  Dropped,      // the files are back, but the journal could not be removed
  FolderLost,   // the path leads to another folder now: nothing was touched
};

struct JournalRecovery {
  enum class Outcome {
    None,     // no journal
    PutBack,  // an interrupted run's changes were put back, the journal dropped
    Refused,  // the journal is wrong: nothing was put back, it is kept
    Failed,   // putting back failed part-way: the journal is kept for the next try
  };
  Outcome outcome = Outcome::None;
  JournalFault fault = JournalFault::None;
  int line = 0;  // the line of the list at fault, from 1; 0 when no one line is

  // Every file is as it was before the journal began: nothing to put back, or all put back.
  bool f_files_back() const { return outcome == Outcome::None || outcome == Outcome::PutBack; }
};

class FileJournal : public ChangeObserver {
 public:
  FileJournal(QString folder, GuardedNames guarded, FolderKept kept = {});
  ~FileJournal() override;
  FileJournal(const FileJournal&) = delete;
  FileJournal& operator=(const FileJournal&) = delete;

  // Starts recording. False when the folder still holds a journal (see f_recover) or cannot be
  // made as a plain folder; nothing is recorded then.
  bool f_begin();
  bool active() const { return active_; }

  bool f_before_change(const QString& path) override;
  std::int64_t f_before_change_from(const QString& path, std::int64_t from) override;
  void s_change_failed(const QString& path) override;
  void s_write_failed(const QString& path, int error) override;
  void s_read_failed(const QString& path, int error) override;
  // Only a user file's failed open fails the change.
  bool f_open_failed(const QString& path, int error) override;

  // A change failed or could not be journalled since f_begin; the first file that failed.
  bool failed() const { return !failed_path_.isEmpty(); }
  const QString& failed_path() const { return failed_path_; }
  // The first failure was the copy of failed_path() the journal keeps before the file's first
  // change: that file was never changed.
  bool copy_failed() const { return copy_failed_; }
  // The first failure was a read of failed_path(), with this system error; 0 when it was not.
  int read_error() const { return read_error_; }
  // The first failure was the open of failed_path().
  bool open_failed() const { return open_failed_; }
  // The system's reason for the first failure, 0 when it is not known (an injected fault).
  int error() const { return error_; }
  // Asks the folder check now, as before a write of changes already journalled: false once it
  // has failed, which fails the journal.
  bool f_folder_kept();
  // Files whose changes stay in memory until a write-back that asks f_folder_kept first
  // (FileHold): once journalled, a change of one of them is not checked again.
  void s_changes_held(const QStringList& paths);
  // The folder check failed: nothing was written or removed since.
  bool folder_lost() const { return folder_lost_; }
  // The files changed so far, in the order of their first change.
  const QStringList& changed() const { return paths_; }

  // Syncs every changed file, then drops the journal. False when a sync failed or the journal
  // could not be dropped; the journal is still there then and f_rollback can follow.
  bool f_commit();
  // Puts every changed file back and drops the journal, as f_recover does and with its result.
  // Unless f_files_back(), the journal stays for the next start, which finds it the same way; so
  // it does when the folder check fails (Failed, FolderLost).
  JournalRecovery f_rollback();

  static JournalRecovery f_recover(const QString& folder, const GuardedNames& guarded);

 private:
  void s_end();
  void s_copy_failed(const QString& path, int error);
  QString f_guarded_name(const QString& path) const;
  // Writes the line of `path`, and its copy: for a first change (`copied` -1) the file is kept by
  // its length when `from` is at or past its end, else copied whole; a file kept by its length
  // until now is copied up to that length (`copied`). The length below which a change must be
  // told again (0 for a copy), or -1 when it failed.
  std::int64_t f_journal(const QString& path, std::int64_t from, std::int64_t copied);

  QString folder_;          // the journal folder, with its trailing "/"
  QString guarded_folder_;  // the folder that holds it, without
  GuardedNames guarded_;
  FolderKept kept_;
  // Standard containers: memory running out in an insert is thrown to the operation, which tells it;
  // the toolkit's own hash ends the program there.
  std::set<QString> held_;
  QStringList paths_;
  std::map<QString, std::int64_t> kept_length_;  // each journalled file: its length, 0 for a copy
  QString failed_path_;
  int lines_ = 0;
  QByteArray list_;  // the lines written so far
  bool list_in_doubt_ = false;  // a line may be torn: no further line may follow it
  QString made_path_;           // the first file a line notes as not existing
  bool copy_failed_ = false;
  int read_error_ = 0;
  bool open_failed_ = false;
  int error_ = 0;
  bool folder_lost_ = false;
  bool active_ = false;
};

}  // namespace platform
