// One running nelvo per installation. The first start holds a write lock on the installation's
// lock file, nelvo.lock in its folder, for its whole life. A write lock takes a descriptor open for
// writing, and only those who may write the folder may open that file at all (it grants nothing to
// anyone else, not even reading, as a read lock would block the write lock as well; the folder's
// access list, masked, says who may, access_list.h): so a user who
// can only read the installation can neither hold its lock nor keep its owner from taking it,
// whatever else of it that user opens or locks, while two users who may both write a shared
// installation still exclude each other; on a file system that keeps no modes (FAT), where every
// user has the same access to the whole folder, the file is taken as it is. nelvo never renames
// or removes the file.
//
// The lock is a lock of the open file (fcntl, F_OFD_SETLK), not of the process: no other descriptor
// of the file, opened and closed anywhere in the process (a file dialog or a type lookup showing
// the folder does so), drops it; the kernel drops it when the process ends, however it ends, and
// no started program inherits it. The kernel does not name such a lock's process, so the holder
// writes its number into the file, and a later start believes that number only when the system
// confirms it (instance_holder.h). Only who may write the folder now holds the lock or counts as a
// copy: a start that may not write it does not run, whoever owns the lock file; a read lock, or a
// write lock of a process that may not write the folder, is never a copy (a process of the
// starting user counts as one where that user may write the folder, or a copy of it listens on the
// folder's name), and the start says so and who may remove the file. Owning the lock file grants
// nothing: one made by a user who may not write the folder now (taken off its access list, or out
// of its group) is given to the folder's owner and group by a start that holds the lock and may
// give it away (root's), and refused to any other, as one that user could still open. Only a start
// that holds the lock changes the file (its owner, group and access) or removes what killed starts
// left beside it, and it empties a file found before any such change: whoever may write the
// folder may have moved any file there, and what it held reaches no one it lets in. A file with
// another name (a hard link) is never changed or locked; a second name that a start killed while
// making the file left is no other name. A lock file removed under its holder, or another file
// put in its place, is taken again by it unless another process holds it (f_file_kept).
//
// Every spelling of one folder (a trailing "/", a symlink) is one lock, and the holder works on the
// folder it locked, by the path the kernel gives for it then, so that a link re-pointed later sends
// none of its files elsewhere.
//
// A folder replaced under a running copy (moved aside and restored from a backup, or a link put
// in its place) is a new folder to the lock, though the running copy still writes by its path. So
// the holder also holds a socket name made from that path, and one made from the spelling it was
// started by, and a start that finds one of its own held by a process of its user does not run
// beside it. Every name carries the user's number, and a name of this user that is held counts as
// a copy's unless the system tells that its holder is another user's, or, where it cannot tell,
// the holder takes no call (a copy listens as soon as it binds): another user's process that takes
// a name first neither stops a start nor answers for a copy. Another user's copy is told by the
// lock, and named by the process the system shows holding it or by the folder's own name of that
// user held by that user's process. Each name listens for a later start's call (instance_call.h).
#pragma once

#include <sys/stat.h>

#include <QString>
#include <vector>

#include "platform/core/locked_folder.h"

namespace platform {

// The call names of this user for a folder: its own, from its device and inode; its path's, from
// its resolved path; its spelling's, from the spelling with every folder above its last step
// resolved as the system resolves them, the last step as spelt (the same as the path's when no
// link is that step).
struct InstanceNames {
  QString folder;
  QString path;
  QString spelling;
};

class InstanceLock {
 public:
  enum class State {
    None,      // no folder named, or none there: there is nothing to guard
    Held,      // this process holds the folder's lock and the names it could take, until the
               // object goes
    Busy,      // another process holds the folder's lock; holder() tells which
    PathBusy,  // the folder is free, but a process of this user, or one whose user cannot be
               // told, holds the name of its path or of its spelling: a copy running on the
               // folder that was there before
    Stray,     // no copy holds the folder, but a read lock, or a write lock of a process that cannot
               // be told on a file that others could open, holds its lock file: error() says which,
               // remedy() who may remove the file
    Failed,    // the folder or its lock file cannot be opened or locked, this user may not write the
               // folder, or a process of a user who may not write it holds the lock; error() says why
  };

  // Tries the lock of the folder spelt `folder`, without waiting.
  explicit InstanceLock(const QString& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // The folder to work on: with Held, the locked folder's path as the kernel gave it when it was
  // opened (no link in it); otherwise the spelling as given.
  const QString& folder() const { return folder_; }
  // With Busy: the holder's process, as the kernel tells it; 0 when it cannot.
  // With PathBusy: the process that holds the name; 0 when it cannot be asked (it takes no
  // connection, or its queue is full).
  qint64 holder() const { return holder_; }
  // With Busy: the holder's user, as the system tells it (the user of the process named, or the
  // user whose process holds that user's own name of the folder); -1 when it cannot be told.
  qint64 holder_user() const { return holder_user_; }
  // With Busy and PathBusy: the name through which a later start calls the running copy (the
  // folder's with Busy, the held path name with PathBusy); empty otherwise.
  const QString& call_name() const { return call_name_; }
  // With Held: the sockets listening on the held names, for the call server to take calls on;
  // a name that another process had taken first, or that could not be bound, is missing.
  const std::vector<int>& listeners() const { return listeners_; }
  // With Held: why a later start cannot reach this copy by the folder's name, when it cannot.
  const QString& warning() const { return warning_; }
  // With Failed: what is missing, for a message after the folder's path; with Stray: what holds
  // the lock file; empty otherwise.
  const QString& error() const { return error_; }
  // With Stray: the lock file to remove.
  const QString& lock_file() const { return lock_file_; }
  // With Stray: to remove the lock file and start again, where this start may; else who may.
  const QString& remedy() const { return remedy_; }
  // With Held: the locked folder's device and inode, from its open descriptor; zero otherwise.
  FolderIdentity identity() const;
  // With Held: whether the lock file in the folder is still the one locked. One removed is made
  // again and locked, and another one put in its place is locked, unless another process holds
  // it; then this copy holds no lock of the folder any more and must write nothing into it. True
  // without a lock.
  bool f_file_kept();

 private:
  void s_lock_take(int folder_fd, const struct stat& folder);
  // Tells who holds the lock file open as `fd` that this start could not lock: Busy, Stray, or
  // Failed; `write_refused` is why this start may not write the folder (0: it may).
  void s_holder_take(int fd, const struct stat& file, int folder_fd, const struct stat& folder,
                     const QString& shown, int write_refused);
  void s_names_take(const InstanceNames& names, const QString& spelling);
  void s_release();

  int folder_fd_ = -1;  // the folder, open while the lock is held; not inherited by started programs
  int lock_fd_ = -1;    // its lock file, open for writing and locked while held
  State state_ = State::None;
  QString folder_;
  qint64 holder_ = 0;
  qint64 holder_user_ = -1;
  QString call_name_;
  std::vector<int> listeners_;
  QString warning_;
  QString error_;
  QString lock_file_;
  QString remedy_;
};

// The names of the folder spelt `folder`; all empty when it is no folder.
InstanceNames f_instance_names(const QString& folder);

}  // namespace platform
