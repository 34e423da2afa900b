// The installation folder this copy holds the lock of, known by its device and inode, and held
// open. A copy reads its folder by path; once that folder is moved and something else takes its
// place (a backup restored, a link to another folder, a bind mount), the same path leads into a
// folder the copy did not lock, perhaps one that another copy runs on. So a change of the
// installation's files first asks whether its path still leads to the folder locked, and every
// write, rename, removal and sync in it goes through the folder's own descriptor: a folder
// replaced after the check, while a write or a sync takes its time, gets none of it.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>

#include "platform/place/folder_fd.h"

namespace platform {

struct FolderIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FolderIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// Set once by start-up, right after the lock is held: the folder at `path` (as the kernel gave it
// to the lock) is opened, and must be the folder `identity` names; one replaced in between counts
// as replaced from the start. `lock_kept`, when given, tells whether the lock file in the folder
// is still the one held, making it again where that can be done soundly
// (InstanceLock::f_file_kept); the folder's lock holds no longer when it says no.
void s_locked_folder_set(const QString& path, const FolderIdentity& identity,
                         std::function<bool()> lock_kept = {});
// As above without the folder's path (tests of the checks alone): files are written by their paths.
void s_locked_folder_set(const FolderIdentity& identity, std::function<bool()> lock_kept = {});
// Back to none known (tests).
void s_locked_folder_forget();

// Whether `path` leads to the locked folder now (links followed). True when no locked folder is
// known, as in a run that took no lock (tests that drive handlers, the benchmarks); false when
// nothing is there.
bool f_locked_folder_at(const QString& path);

// Whether this copy still holds the lock of its folder: the lock file there is the one locked, or
// one it could make again and lock. True when no lock is known.
bool f_folder_lock_kept();

// The folder `folder`, open (O_RDONLY|O_DIRECTORY) to write into it relative to the descriptor.
// The locked folder itself, and a folder below its path, are reached from the locked folder's own
// descriptor, each folder below it without following a link (the data folder "voice/" is the
// locked folder's own, never one elsewhere). Any other folder (one the user chose in a dialog),
// and every folder while no locked folder is known, is opened by its path. Fails with the
// system's error, ENOENT for a locked folder replaced before start-up held it.
FolderFd f_folder_open(const QString& folder);

// A file as the calls relative to a folder name it: its folder open as f_folder_open opens it, and
// its bare name (encoded for the C library).
struct FolderFile {
  FolderFd folder;
  QByteArray name;
};
FolderFile f_folder_file(const QString& path);

// Removes the file `path` (not a folder; a link itself, not what it leads to) through its folder
// as f_folder_file opens it. 0, or the system's error (ENOENT: nothing was there).
int f_file_remove(const QString& path);

}  // namespace platform
