// Who holds an installation's lock, as the system tells it: the kernel names a record lock's
// process; a lock of an open file has none, so its holder writes its process number into the lock
// file, and that number counts only once the system shows that process holding the lock (its
// open files in /proc, where this user may read them); anyone who may write the file could have
// written any number there. /proc tells a process's user and groups, the user database that
// user's name, and whether a process may open a file for writing is what the file's mode and
// access list grant those.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <QList>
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

// A process's users and groups, read at once from /proc.
struct ProcessCredentials {
  bool alive = false;  // it ran when asked
  qint64 uid = -1;     // effective user
  qint64 fsuid = -1;   // the user and groups its file access goes by
  qint64 fsgid = -1;
  QList<qint64> groups;  // supplementary groups
};
ProcessCredentials f_process_credentials(qint64 pid);

// The user `uid` as a process of it starts: its own group and the groups the user database gives
// it; not alive when the database has no such user.
ProcessCredentials f_user_credentials(qint64 uid);

// Whether the system lets a process of `who` open the file or folder open as `fd` for writing:
// by its mode and, where it has one, its access list, in the kernel's order; root always may. Says
// nothing of a file system that does not go by modes (a FUSE driver may let everyone write).
bool f_may_write(const ProcessCredentials& who, int fd);

// Whether a process of `who` may write into the folder open as `folder_fd`: the kernel's answer
// where this process may take another's credentials to ask it (root), else f_may_write's.
bool f_may_write_folder(const ProcessCredentials& who, int folder_fd);

// Whether the system decides access to the file open as `fd` by its mode and access list: not on
// a FUSE file system mounted without "default_permissions", whose driver decides alone (fusefat
// shows every file as its mounter's 0700 and lets everyone write).
bool f_modes_decide(int fd);

// The login name of user `uid`, or its number when the user database has none.
QString f_user_name(qint64 uid);

}  // namespace platform
