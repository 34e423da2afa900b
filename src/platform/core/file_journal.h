// An undo journal for a group of file changes: before a file changes for the first time, a copy
// of it (or a note that it did not exist) goes into the journal folder and is synced, and only
// then may the change go ahead. Rolling back puts every file back in place (same inode, so open
// handles of readers stay valid) and drops the journal; committing syncs the changed files and
// drops it. A journal found at start-up belongs to an interrupted run: f_recover rolls it back.
//
// While begun, the journal is the file layer's change observer (file_hooks.h): it learns of every
// change and of every failed write, flush, close or open for writing.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/file_hooks.h"

namespace platform {

class FileJournal : public ChangeObserver {
 public:
  explicit FileJournal(const QString& folder);
  ~FileJournal() override;
  FileJournal(const FileJournal&) = delete;
  FileJournal& operator=(const FileJournal&) = delete;

  // Starts recording. False when the folder still holds a journal (see f_recover) or cannot be
  // made; nothing is recorded then.
  bool f_begin();
  bool active() const { return active_; }

  bool f_before_change(const QString& path) override;
  void s_change_failed(const QString& path) override;

  // A change failed or could not be journalled since f_begin; the first file that failed.
  bool failed() const { return !failed_path_.isEmpty(); }
  const QString& failed_path() const { return failed_path_; }
  // The files changed so far, in the order of their first change.
  const QStringList& changed() const { return paths_; }

  // Syncs every changed file, then drops the journal. False when a sync failed or the journal
  // could not be dropped; the journal is still there then and f_rollback can follow.
  bool f_commit();
  // Puts every changed file back and drops the journal. False when a file could not be put back:
  // the journal stays for the next start.
  bool f_rollback();

  // 0: no journal in `folder`; 1: an interrupted run's changes were put back; -1: a journal is
  // there but could not be rolled back (it is kept).
  static int f_recover(const QString& folder);

 private:
  void s_end();

  QString folder_;
  QStringList paths_;
  QString failed_path_;
  int copies_ = 0;
  bool active_ = false;
};

}  // namespace platform
