// The registration as the import drives it: a check of the form's pair that writes nothing, the
// registration itself, and the undo of a whole import.
#pragma once

#include <QByteArray>
#include <QString>

class TfMain;

// Why the registration would refuse the pair of the form, in the words it shows a user; empty
// when it takes it. Shows nothing and writes nothing.
QString f_entry_refusal(TfMain& f);

// Files the pair of the form in the current dictionary without questions; the word lists change
// in memory only. False when it failed.
bool f_entry_register(TfMain& f);

// Everything an import changes, kept from its start (with the new dictionary current) until it
// completes: the word-list files of the current dictionary, which the import writes once at the
// end. What it cannot put back is named by f_rollback.
class ImportTransaction {
 public:
  explicit ImportTransaction(TfMain& f);
  ImportTransaction(const ImportTransaction&) = delete;
  ImportTransaction& operator=(const ImportTransaction&) = delete;

  // Writes the current dictionary's word lists; false when a file could not be written.
  bool f_commit_lists();
  // Puts back what the import changed; the file that failed, as the text to show.
  QString f_rollback();

 private:
  struct Kept {
    bool existed = false;
    QByteArray bytes;
  };
  TfMain& f_;
  Kept lists_[2];
  QString failed_;
};
