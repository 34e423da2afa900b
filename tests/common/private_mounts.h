// The calling thread in a mount namespace of its own while the object lives, every mount in it
// private: what a test mounts there (over /tmp, over a home) is seen by no other process, and goes
// with the namespace. The thread must be the main one for /proc/self/mountinfo to tell its mounts.
// Takes root.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstring>

namespace testing_support {

class PrivateMounts {
 public:
  PrivateMounts() : before_(::open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC)) {
    if (before_ < 0 || ::unshare(CLONE_NEWNS) != 0) {
      why_not_ = QString("a mount namespace of its own: ") + std::strerror(errno);
      return;
    }
    entered_ = true;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      why_not_ = QString("mounts made private: ") + std::strerror(errno);
  }
  ~PrivateMounts() {
    // The namespace goes with its last user; its mounts with it.
    if (entered_) ::setns(before_, CLONE_NEWNS);
    if (before_ >= 0) ::close(before_);
  }
  PrivateMounts(const PrivateMounts&) = delete;
  PrivateMounts& operator=(const PrivateMounts&) = delete;

  // Empty when in a namespace of its own, else why not.
  const QString& why_not() const { return why_not_; }

 private:
  int before_;
  bool entered_ = false;
  QString why_not_;
};

}  // namespace testing_support
