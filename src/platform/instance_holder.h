// Who holds an installation's lock, as the system tells it: the kernel names a record lock's
// process; a lock of an open file has none, so its holder writes its process number into the lock
// file, and that number counts only once the system shows that process holding the lock (its
// open files in /proc, where this user may read them), or, where it may not, once it is a live
// process of a user who may write the lock file. /proc tells a process's user, the user database
// that user's name.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace platform {

// A lock that keeps a whole-file write lock from being taken on a file.
struct LockHolder {
  bool held = false;   // some process holds one
  bool write = false;  // it is a write lock (a read lock otherwise)
  qint64 pid = 0;      // its process; 0 when it cannot be told
};

// The lock that keeps one from being taken on the file open as `fd`, whose holder may have
// written its number at the file's start.
LockHolder f_lock_holder(int fd);

// Writes this process's number at the start of the file open as `fd`, which it has just locked;
// whether it could.
bool f_lock_holder_write(int fd);

// The effective user of process `pid`; -1 when it is gone.
qint64 f_process_user(qint64 pid);

// Whether process `pid` may write into a folder or file of status `st`, by its file system user
// and groups; false when it is gone.
bool f_process_may_write(qint64 pid, const struct stat& st);

// The login name of user `uid`, or its number when the user database has none.
QString f_user_name(qint64 uid);

}  // namespace platform
