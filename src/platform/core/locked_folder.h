// The installation folder this copy holds the lock of, known by its device and inode. A copy
// works on its folder by path; once that folder is moved and something else takes its place (a
// backup restored, a link to another folder), the same path leads into a folder the copy did not
// lock, perhaps one that another copy runs on. So a change of the installation's files first asks
// whether its path still leads to the folder locked.
#pragma once

#include <QString>
#include <functional>

namespace platform {

struct FolderIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FolderIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// Set once by start-up, right after the lock is held. `lock_kept`, when given, tells whether the
// lock file in the folder is still the one held, making it again where that can be done soundly
// (InstanceLock::f_file_kept); the folder's lock holds no longer when it says no.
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

}  // namespace platform
