// One running nelvo per installation. The first start holds an exclusive lock on the
// installation folder itself (flock on the folder, so no file is made for it) for its whole life;
// the kernel drops the lock when the process ends, however it ends, so a killed or crashed copy
// blocks nothing. Every spelling of one folder (a trailing "/", a symlink) is one lock.
#pragma once

#include <QString>

namespace platform {

class InstanceLock {
 public:
  enum class State {
    None,    // no folder named, or it cannot be opened: there is nothing to guard
    Held,    // this process holds the folder's lock, until the object goes
    Busy,    // another process holds it
    Failed,  // the folder opened but could not be locked; error() says why
  };

  // Tries the lock of `folder`, without waiting.
  explicit InstanceLock(const QString& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // The name of the holder's call server (instance_call.h): one per folder and user, whatever
  // the spelling; empty with None.
  const QString& server_name() const { return server_name_; }
  // The system's text for the failure of Failed; empty otherwise.
  const QString& error() const { return error_; }

 private:
  int fd_ = -1;  // the folder, open while the lock is held; not inherited by started programs
  State state_ = State::None;
  QString server_name_;
  QString error_;
};

}  // namespace platform
