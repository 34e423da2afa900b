// Who holds an installation's lock, as the system tells it: the kernel names the process, /proc
// its user, the user database that user's name.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace platform {

// The process holding a write lock that keeps one from being taken on the file open as `fd`, as the
// kernel tells it; 0 when none does or it cannot be told (a lock of an open file, not of a
// process, has none).
qint64 f_lock_holder(int fd);

// The effective user of process `pid`; -1 when it is gone.
qint64 f_process_user(qint64 pid);

// The login name of user `uid`, or its number when the user database has none.
QString f_user_name(qint64 uid);

}  // namespace platform
