// One update run at a time on an installation. Two runs at once would each take the other's
// temporary files for a killed run's leftovers and remove them under it.
//
// The lock is a file of the updater's own in the installation folder, "nelvo.update-lock", held
// with flock(2) for the life of the object and removed as it ends. The kernel drops the lock when
// the process ends, however it ends, so a file a killed run left blocks nothing, and the next run
// locks it again. Everyone who may write the installation's files may open it, and nobody else:
// it is the folder's owner's and group's, as far as the process may give it away, and grants
// reading and writing to whom the folder's access list (masked) lets write the folder, as nelvo's
// lock file does (platform/place/access_list.h). It is made whole under a temporary name before it has its
// own, so no kill leaves it with another owner or mode; one found narrower (as an earlier updater made it) is
// widened as far as this process may, once emptied; one that also has another name is left as it is.
// The installation folder itself is not locked: nelvo holds that lock while it runs, and an update
// does not wait for nelvo to end.
#pragma once

#include <QByteArray>

class TRunLock {
 public:
  enum class State {
    Held,      // this run holds the lock until the object goes
    Busy,      // another run holds it (also one this run may not open)
    Failed,    // the lock file could not be made or locked
    NotFile,   // something other than a regular file is under the lock's name: nothing is done to it
    Unopened,  // a lock file nobody holds is there that this run may not open (another user's); it stays
    Unseen,    // such a file, and whether a process holds it cannot be told (platform/place/lock_seen.h)
  };

  // Tries the lock of the installation folder `install_dir`, without waiting.
  explicit TRunLock(const QByteArray& install_dir);
  ~TRunLock();
  TRunLock(const TRunLock&) = delete;
  TRunLock& operator=(const TRunLock&) = delete;

  State state() const { return state_; }
  // The lock file's path.
  const QByteArray& path() const { return path_; }

 private:
  QByteArray path_;
  int folder_fd_ = -1;
  int fd_ = -1;
  State state_ = State::Failed;
};
