// Who holds an installation's lock, as the system tells it: the kernel's lock table names the
// process, /proc its user, the user database that user's name.
#pragma once

#include <sys/types.h>

#include <QString>

namespace platform {

// The process holding an exclusive flock on the file of `device` and `inode`; 0 when none does
// or the lock table cannot be read.
qint64 f_lock_holder(dev_t device, ino_t inode);

// The effective user of process `pid`; -1 when it is gone.
qint64 f_process_user(qint64 pid);

// The login name of user `uid`, or its number when the user database has none.
QString f_user_name(qint64 uid);

}  // namespace platform
