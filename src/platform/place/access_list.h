// A file's POSIX access list, as the system applies it, and the access a lock file in a folder
// (nelvo's, the updater's) must grant. The list is read through libacl; a file without one (or on a file
// system that keeps none) has the three entries of its mode. Permission bits are those of the mode: 4 read, 2
// write, 1 search or run.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <QList>
#include <vector>

namespace platform {

struct AccessEntry {
  enum class Kind { Owner, User, OwningGroup, Group, Mask, Other };
  Kind kind = Kind::Other;
  qint64 id = -1;  // the user or group of a User or Group entry; -1 for the others
  int permissions = 0;
  bool operator==(const AccessEntry&) const = default;
};

// Sorted by kind, then id, so that two lists that grant alike compare equal.
using AccessList = std::vector<AccessEntry>;

// The access list of the file or folder open as `fd`, of status `st`.
AccessList f_access_list(int fd, const struct stat& st);
// As f_access_list, but a list that cannot be read is told: 0 and the list in `list`, or the
// error. A file system that keeps no lists has the three entries of the mode.
int f_access_list_read(int fd, const struct stat& st, AccessList& list);

// Whether the list has only the three entries of a mode (owner, owning group, others).
bool f_access_list_minimal(const AccessList& list);
// The permission bits that grant what a list of three entries grants; for a longer one, the
// owning group's entry as the mask lets it, which grants no more than the list.
mode_t f_list_mode(const AccessList& list);

// The permission bits of a file whose list is `list`: the group's are the mask where it has one.
mode_t f_list_bits(const AccessList& list);

// The list that lets each user and group do what `old`, the list of a file of status `was`, let
// them, on a file now of the owner and group of `now`: the old owner and the old group become
// named entries with what they had; the new group has what the old list gave it (its named entry,
// else the others' entry); each entry has what the old mask let it, and the mask is what the
// entries need. `old` itself where neither changed; three entries where those grant alike.
AccessList f_access_kept(const AccessList& old, const struct stat& was, const struct stat& now);

// What a file may grant a group that is not the one it was given to: `list` with its owning
// group's entry granting no more than its others' entry. A mask stays, and so do named entries.
AccessList f_owning_group_narrowed(const AccessList& list);

// Whether the list of the file of status `st` grants all of `wanted` to a process of file system
// user `uid` in group `gid` with the supplementary groups `groups`, in the kernel's order: owner,
// named user, groups (masked), others. Says nothing of root, who is let in any case.
bool f_access_grants(const AccessList& list, const struct stat& st, qint64 uid, qint64 gid,
                     const QList<qint64>& groups, int wanted);

// What the lock file of status `file` must grant in the folder whose list is `folder_list`, of
// status `folder`: reading and writing to everyone the folder lets write, and nothing to anyone
// else. The file's owner is always let (it made the file in the folder, or it owns the folder);
// every other entry of the folder is kept with read-write or nothing, so that one who may not
// write the folder is not let through a group or the others either. The folder's owner and group,
// where the file has others, become named entries.
AccessList f_lock_grants(const AccessList& folder_list, const struct stat& folder, const struct stat& file);

// Whether `have` lets anyone open the file whom `wanted` does not let write: a file that grants
// more than the folder calls for.
bool f_grants_beyond(const AccessList& have, const AccessList& wanted);

// Gives the file open as `fd`, whose list is `have`, the list `wanted`; 0, or the error (EPERM
// for another's file, EOPNOTSUPP where the file system keeps no lists, ENOSYS where it keeps no
// modes). A list of three entries goes by the mode alone where the file has no other.
int f_access_list_give(int fd, const AccessList& have, const AccessList& wanted);

// Gives the lock file open as `fd`, of status `file`, what f_lock_grants says the folder open as
// `folder_fd`, of status `folder`, calls for; 0, or the error as f_access_list_give tells it. The
// access a new lock file is made with (FileRights::access), and one found is given. Where the file
// system keeps no lists, the mode that grants no more.
int f_lock_grants_give(int fd, const struct stat& file, int folder_fd, const struct stat& folder);

}  // namespace platform
