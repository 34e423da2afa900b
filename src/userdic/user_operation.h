// One change of the user files (register, overwrite, delete a pair, add, rename, delete or clear
// dictionaries, an import): it is kept whole, or every file it touched is put back as it was.
//
//   UserFileOperation op(f);
//   if (!op.ok()) return;              // could not start; a message was shown
//   if (!op.f_run([&] {
//         ... checks that may refuse (write nothing) ...
//         ... writes ...
//       })) return;                    // failed or refused: files put back
//   if (!op.f_complete()) return;      // failed: files put back, the failed file named
//   ... "completed" message ...
//
// Every operation runs its reads and writes through f_run, where memory running out is caught: it
// then fails as a failed write does, with its own message. So does memory running out in the
// operation's start (then it does not start, ok() false, and says so), in f_complete before its
// change is kept, or anywhere between the two (the operation is left by the exception).
//
// Before a file changes for the first time in the operation, a copy of it goes into the journal
// folder "undo/" of the data folder (file_journal.h); a file only appended to (the text files of
// descriptions, texts, readings and words, as a registration changes them) is kept by its length. The outermost holds the user files in memory
// (FileHold, binary_file.h): the tables are read once, searched and changed there, and every
// changed file is written to the disk once, by f_complete, before the journal lets the change
// stand; a failed operation writes none of what was held. What it holds: the user files the
// operation opened, each whole. Operations nest: an inner one joins the
// outermost, which alone commits or puts back. An inner one that ends without completing after it
// changed something spoils the outermost (it puts everything back at its end); one that changed
// nothing (a refusal) does not. A journal left by a killed run is rolled back at the next start.
//
// Each write to the disk first asks whether the installation folder's path still leads to the
// folder locked (data/folder_guard.h): the journal's copies, a rewrite, the write-back, the commit
// and a rollback. A box left open or a long import lets the folder be replaced meanwhile. Once it
// has been, the operation writes and removes nothing more, fails with the folder's one message,
// and leaves its journal in the folder locked, whose next start puts the files back.
//
// One failure, one message: the first failed write, or a user file that cannot be opened or read,
// stops the operation (the file layer fails every later write, file_hooks.h), the messages that
// functions would show about the failure while the operation runs are held back, and the outermost
// operation tells it once, naming the file and the system's reason where there is one.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>

class TfMain;

namespace data {
class DscIndexKeep;
}

// True for the bare names of the user files in the data folder: those of the user file path
// table, the catalogue's two and the word lists' of any dictionary number. The journal guards
// these and no other file.
bool f_user_file_name(const QString& name);

class UserFileOperation {
 public:
  explicit UserFileOperation(TfMain& f);
  ~UserFileOperation();
  UserFileOperation(const UserFileOperation&) = delete;
  UserFileOperation& operator=(const UserFileOperation&) = delete;

  // False when no change may be made (a message was shown).
  bool ok() const { return ok_; }
  // True when no write of the operation has failed so far.
  bool f_healthy() const;

  // The outermost: keeps every change and returns true when all of them were written; otherwise
  // puts every touched file back, reloads the word lists, tells the user which file failed and
  // returns false. An inner one: false when something has failed so far (the outermost reports).
  bool f_complete();

  // Runs `body`, the operation's reads and writes, and returns what it returns. Memory running out
  // in it (std::bad_alloc) fails the operation as a failed write does: the outermost puts every
  // file back and says that memory ran out. False then.
  bool f_run(const std::function<bool()>& body);

 private:
  // The outermost's start: the journal begun, the files held. May run out of memory.
  void s_start();
  // f_complete, but for memory running out.
  bool f_keep();
  void s_fail();

  TfMain& f_;
  bool ok_ = false;
  bool outermost_ = false;
  bool done_ = false;
  long long steps_at_start_ = 0;
  int dic_no_at_start_ = 0;  // current again after a rollback, when the catalogue still has it
  int uncaught_at_start_ = std::uncaught_exceptions();
  // The outermost's: the registrations of an import look up their descriptions in one index.
  std::unique_ptr<data::DscIndexKeep> dsc_keep_;
};

// Runs `body`, work that changes no user file (the import's data check, a registration's checks,
// an export's reads): memory running out in it is told as in an operation, and so is a user file
// that could not be opened or a dictionary file that could not be read ("File X cannot be opened:
// <reason>." / "... cannot be read: <reason>."), whatever `body` returns: false then. After such a
// failure the body's own messages are held back and its questions answered No. Within an operation,
// whose runner and journal tell what fails, it only runs `body`.
bool f_run_unchanging(TfMain& f, const std::function<bool()>& body);

// The watch of f_run_unchanging for the span of a scope, for work that cannot be one call:
//
//   UnchangingReads reads(f);
//   ... reads ...
//   if (!reads.f_ok()) return;         // a user file failed: its message was shown
class UnchangingReads {
 public:
  explicit UnchangingReads(TfMain& f);
  ~UnchangingReads();
  UnchangingReads(const UnchangingReads&) = delete;
  UnchangingReads& operator=(const UnchangingReads&) = delete;

  // Ends the watch: true when nothing failed; otherwise tells the failure and returns false.
  bool f_ok();

 private:
  struct Watched;
  TfMain& f_;
  std::unique_ptr<Watched> watched_;
};

// For the handlers' guard (handler_guard.h). Operations that kept their change, and times that
// memory running out was told, since the program started.
long long f_operations_kept();
long long f_memory_failures_told();
// Tells that memory ran out outside an operation's runner, in its words: the user dictionaries
// were not changed, or, when an operation kept its change since f_operations_kept() gave
// `kept_before`, that that change is kept.
void s_memory_out_tell(TfMain& f, long long kept_before);

// `f_user_files_sound` (user_records.h), read once per operation: once the tables passed it in
// the running operation, its own writes keep them sound, so the pairs of an import or of a
// dictionary deletion do not read every table again. Nor is it read again while the disk shows
// every table as it was when last found sound, or as an operation that found them sound left it
// (user_files_seen.h): one registration after another reads the tables once. After a refusal or a
// rollback, and whenever a table shows a change this copy did not make, the tables are read again;
// on a file system whose stat need not show a change in place (FAT, FUSE, a network's), always.
bool f_user_files_sound_once(TfMain& f);

// Gives the description lookup's keep just made (data::DscIndexKeep) the index of the last
// operation that left the tables sound, when the disk shows the tables as it left them.
void s_descriptions_resume(TfMain& f);

// At start-up, before the user files are read: puts back the files of an operation that an
// earlier run did not finish, and says so; then removes what a rewrite of a user file killed
// part-way left beside it (text_file.h). When the files cannot be put back, or the journal is not
// one this program wrote for its user files (then nothing is put back), the journal stays, the
// user is told once which line of it is wrong, nothing of the data folder is removed, and every
// later operation refuses to start.
void s_user_files_recover(TfMain& f);
