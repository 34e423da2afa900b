// Who holds an installation's lock, as the system tells it: the kernel's lock table names the
// process, /proc its user, the user database that user's name.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace platform {

// The process holding an exclusive flock on the file open as `fd`; 0 when none does, when it
// cannot be told (f_lock_holder_in), or when the lock table cannot be read. The table names a
// file by the device of its file system's mount, which is not always the device stat gives (a
// folder in a btrfs subvolume has one of its own).
qint64 f_lock_holder(int fd);

// The process that `locks` (the text of /proc/locks) names as holding an exclusive flock on the
// file of `device` and `inode`; 0 when it names none, or more than one (the device and inode of
// folders in two btrfs subvolumes may be the same).
qint64 f_lock_holder_in(const QByteArray& locks, dev_t device, ino_t inode);

// The device that `mountinfo` (the text of /proc/<pid>/mountinfo) gives the mount `mount_id`;
// 0 when no line is that mount's.
dev_t f_mount_device(const QByteArray& mountinfo, quint64 mount_id);

// The effective user of process `pid`; -1 when it is gone.
qint64 f_process_user(qint64 pid);

// The login name of user `uid`, or its number when the user database has none.
QString f_user_name(qint64 uid);

}  // namespace platform
