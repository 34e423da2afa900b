// One update run at a time on an installation. Two runs at once would each take the other's
// temporary files for a killed run's leftovers and remove them under it.
//
// The lock is a file of the updater's own in the installation folder, "nelvo.update-lock", held
// with flock(2) for the life of the object and removed as it ends. The kernel drops the lock when
// the process ends, however it ends, so a file a killed run left blocks nothing. It is the
// folder's owner's and group's, as far as the process may give it away, so that the owner's own
// runs can open what a killed run of the superuser left. The installation folder itself is not
// locked: nelvo holds that lock while it runs, and an update does not wait for nelvo to end.
#pragma once

#include <QByteArray>

class TRunLock {
 public:
  enum class State {
    Held,      // this run holds the lock until the object goes
    Busy,      // another run holds it
    Failed,    // the lock file could not be made or locked
    NotFile,   // something other than a regular file is under the lock's name: nothing is done to it
    Unopened,  // a lock file is there that this run may not open (another user's); it stays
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
  int fd_ = -1;
  State state_ = State::Failed;
};
