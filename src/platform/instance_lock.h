// One running nelvo per installation. The first start holds an exclusive lock on the
// installation folder itself (flock on the folder, so no file is made for it) for its whole life;
// the kernel drops the lock when the process ends, however it ends, so a killed or crashed copy
// blocks nothing. Every spelling of one folder (a trailing "/", a symlink) is one lock.
//
// A folder replaced under a running copy (moved aside and restored from a backup) is a new
// folder to the lock, though the running copy still writes by its path. So the holder also holds
// a socket name made from the folder's resolved path, and a start that finds that name held does
// not run beside its holder. Each name listens for a later start's call (instance_call.h).
#pragma once

#include <QString>
#include <vector>

namespace platform {

class InstanceLock {
 public:
  enum class State {
    None,      // no folder named, or it cannot be opened: there is nothing to guard
    Held,      // this process holds the folder's lock and its path's name, until the object goes
    Busy,      // another process holds the folder's lock; holder() tells which
    PathBusy,  // the folder is free, but another process holds its path's name: a copy running
               // on the folder that was at this path before, or someone who took the name first
    Failed,    // the folder opened but could not be locked; error() says why
  };

  // Tries the lock of `folder`, without waiting.
  explicit InstanceLock(const QString& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // With Busy: the holder's process, as the kernel's lock table tells it; 0 when it cannot.
  qint64 holder() const { return holder_; }
  // With Busy and PathBusy: the name through which a later start calls the running copy (the
  // folder's with Busy, the path's with PathBusy); empty otherwise.
  const QString& call_name() const { return call_name_; }
  // With Held: the sockets listening on the held names, for the call server to take calls on;
  // a name that another process had taken first is missing.
  const std::vector<int>& listeners() const { return listeners_; }
  // With Held: why a later start cannot reach this copy by the folder's name, when it cannot.
  const QString& warning() const { return warning_; }
  // The system's text for the failure of Failed; empty otherwise.
  const QString& error() const { return error_; }

 private:
  void s_release();

  int fd_ = -1;  // the folder, open while the lock is held; not inherited by started programs
  State state_ = State::None;
  qint64 holder_ = 0;
  QString call_name_;
  std::vector<int> listeners_;
  QString warning_;
  QString error_;
};

// The call names of the folder at `folder`: its own, from its device and inode, and its path's,
// from its resolved path; both empty when it cannot be opened.
struct InstanceNames {
  QString folder;
  QString path;
};
InstanceNames f_instance_names(const QString& folder);

}  // namespace platform
