// The installation folder this copy holds the lock of, known by its device and inode. A copy
// works on its folder by path; once that folder is moved and something else takes its place (a
// backup restored, a link to another folder), the same path leads into a folder the copy did not
// lock, perhaps one that another copy runs on. So a change of the installation's files first asks
// whether its path still leads to the folder locked.
#pragma once

#include <QString>

namespace platform {

struct FolderIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FolderIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// Set once by start-up, right after the lock is held.
void s_locked_folder_set(const FolderIdentity& identity);
// Back to none known (tests).
void s_locked_folder_forget();

// Whether `path` leads to the locked folder now (links followed). True when no locked folder is
// known, as in a run that took no lock (tests that drive handlers, the benchmarks); false when
// nothing is there.
bool f_locked_folder_at(const QString& path);

}  // namespace platform
