// Two hooks in the file layer, both seen by every BinaryFile and every whole-file text rewrite.
//
// Fault injection (tests): s_fault_arm(n) makes the nth write, flush or rename from now on fail
// (n = 0 only counts); f_fault_steps() tells how many were counted since arming, so a test can
// learn how many steps an operation takes and then fail each in turn, and f_fault_steps_preparing()
// which of them the observer took while preparing a change. A failed write writes nothing. Text
// rewrites count one write, one flush and one rename per file.
//
// Change observer: while one is installed, the file layer announces each file before its first
// change (open "wb"/"ab", the first write of a file opened "rb+", a rewrite) and reports every
// failed open for writing, write, flush or close, with the system's reason where there is one, and
// every failed open or read of a dictionary file (opened "rb" or "rb+"; a file from outside, opened
// "r", is its reader's to tell). An observer that refuses a change makes that
// open or write fail. A write announces where it starts: the observer may answer that changes at
// or past an offset need no further word, and then each change below it is announced again, as
// the write that makes it comes. The user-file journal is the one observer.
//
// A group of changes stops at its first failure: once a change has failed (or been refused)
// while an observer is installed, every later announcement, write, flush and rename fails at once,
// without touching the disk, until the observer is removed or replaced. So a failed operation
// writes nothing more before it is put back, as on a full disk where every later write fails too.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

enum class FileStep { Write, Flush, Rename };

void s_fault_arm(int n);
void s_fault_disarm();
int f_fault_steps();
// One entry per step counted since arming, in order: the file whose announced change the observer
// was preparing when the step came (the journal keeping its copy of that file), or empty for a
// step of a change itself.
QStringList f_fault_steps_preparing();
// Steps counted since the program started, armed or not: tells whether anything was written
// between two points.
long long f_step_total();
// For the file layer: counts one step; true when this one is to fail (armed, or stopped).
bool f_fault_step(FileStep step);

// Read fault (tests): every read of the file `path` through the file layer fails with the system
// error `error` (EIO, as a failing disk answers) until it is set again; an empty path clears it.
// Reads are no steps: arming and counting leave them alone.
void s_read_fault_set(const QString& path, int error);
// For the file layer: the error a read of `path` is to fail with, 0 when none.
int f_read_fault(const QString& path);

// Memory fault (tests): s_memory_fault_arm(n) makes the nth growth of a file held in memory from
// now on (a whole read, a write, an insert, the text of a whole-file rewrite) fail as when memory
// runs out, with std::bad_alloc; n = 0 only counts. f_memory_growths() tells how many were counted
// since arming.
void s_memory_fault_arm(int n);
void s_memory_fault_disarm();
int f_memory_growths();
// For the file layer: counts one growth; throws std::bad_alloc when it is the one to fail.
void s_memory_growth();

// Step watcher (tests): called with every step the file layer counts, just before it is taken, so
// that a test can stop a process there (a child killed at a rewrite's rename). nullptr removes it.
using StepWatcher = void (*)(FileStep step);
void s_set_step_watcher(StepWatcher watcher);

class ChangeObserver {
 public:
  virtual ~ChangeObserver() = default;
  // False refuses the change, which may touch any byte of the file.
  virtual bool f_before_change(const QString& path) = 0;
  // A change that leaves every byte below `from` as it is. The offset below which a later change
  // of the file must be announced again (0: none need be), or -1 to refuse this one.
  virtual std::int64_t f_before_change_from(const QString& path, std::int64_t from) {
    (void)from;
    return f_before_change(path) ? 0 : -1;
  }
  virtual void s_change_failed(const QString& path) = 0;
  // A write, flush, close or rename of the file failed with the system's `error` (0 when it is
  // not known, as for an injected fault).
  virtual void s_write_failed(const QString& path, int error) {
    (void)error;
    s_change_failed(path);
  }
  // A file being changed could not be read (the system's `error`): the change fails as a failed
  // write does.
  virtual void s_read_failed(const QString& path, int error) {
    (void)error;
    s_change_failed(path);
  }
  // A file of the dictionary could not be opened (the system's `error`). True when that fails the
  // change, as a failed read does (what it would go on from could be wrong); false when the file
  // is none the observer guards.
  virtual bool f_open_failed(const QString& path, int error) {
    s_read_failed(path, error);
    return true;
  }
};

// nullptr removes the observer. The caller keeps it alive while installed.
void s_set_change_observer(ChangeObserver* observer);
ChangeObserver* f_change_observer();

// For the file layer: true when a change of any byte of the file may go ahead (always, without an
// observer).
bool f_announce_change(const QString& path);
// For the file layer, before a change that leaves the bytes below `from` as they are: -1 when it
// may not go ahead; otherwise the offset below which a later change must be announced again.
std::int64_t f_announce_change_from(const QString& path, std::int64_t from);
// For the file layer: a change of the file failed, with the system's `error` (0: not known).
void s_report_change_failed(const QString& path, int error = 0);
// For the file layer: a read of a dictionary file failed with the system's `error`.
void s_report_read_failed(const QString& path, int error);
// For the file layer: a dictionary file could not be opened ("rb", "rb+"), with the system's `error`.
void s_report_open_failed(const QString& path, int error);

}  // namespace platform
