// Whether a process holds a lock on a lock file this process may not open, and so cannot try
// (nelvo's own, the updater's run lock).
// The kernel lists every lock in /proc/locks by the device of the file system's super block and
// the inode; stat gives a file in a btrfs subvolume (or on an overlay) a device of its own, so the
// file is looked for under both devices, its mount's as /proc/self/mountinfo gives it and its own.
// Under the mount's device every subvolume and snapshot has files of the same inode numbers: a
// process listed there holds this file only when its open files show it.
// /proc/locks shows only the locks of processes in this run's process namespace, so a process that
// cannot see every process can never tell that nobody holds the file.
#pragma once

#include <sys/stat.h>

#include <QByteArray>

namespace platform {

enum class LockSeen {
  Held,  // a process holds a lock on it
  Free,  // nobody does: every process is seen, and none holds it
  // Whether a process holds it cannot be told: this process cannot see every process, or one
  // holds a file of its inode number in a file system of subvolumes (btrfs) and this process may
  // not look into its files to tell whether it is this one.
  Unseen,
};

// The lock file `name` in the folder open as `folder_fd`, of status `file` (not followed).
LockSeen f_lock_seen(int folder_fd, const QByteArray& name, const struct stat& file);

}  // namespace platform
