// The calling thread as a test user while the object lives: its user, group and other groups,
// and so without the superuser's way past file permissions, as the kernel treats that user's own
// program. Only this thread changes (the test program has threads that keep root); root's saved
// user id stays, so the thread becomes root again with the object's end. Takes root.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <vector>

#include "common/test_users.h"

namespace testing_support {

class ThreadUser {
 public:
  explicit ThreadUser(const TestUser& as) {
    if (::geteuid() != 0 || ::getresuid(&uid_[0], &uid_[1], &uid_[2]) != 0 ||
        ::getresgid(&gid_[0], &gid_[1], &gid_[2]) != 0)
      return;
    const int count = ::getgroups(0, nullptr);
    groups_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    if (count < 0 || ::getgroups(count, groups_.data()) != count) return;
    // System calls of their own: the C library's would change every thread. Saved ids stay root's.
    became_ = ::syscall(SYS_setgroups, as.groups.size(), as.groups.data()) == 0 &&
              ::syscall(SYS_setresgid, as.gid, as.gid, -1) == 0 &&
              ::syscall(SYS_setresuid, as.uid, as.uid, -1) == 0;
    if (!became_) s_back();
  }
  ~ThreadUser() {
    if (became_) s_back();
  }
  ThreadUser(const ThreadUser&) = delete;
  ThreadUser& operator=(const ThreadUser&) = delete;

  bool ok() const { return became_; }

 private:
  void s_back() {
    ::syscall(SYS_setresuid, uid_[0], uid_[1], uid_[2]);
    ::syscall(SYS_setresgid, gid_[0], gid_[1], gid_[2]);
    ::syscall(SYS_setgroups, groups_.size(), groups_.data());
  }

  uid_t uid_[3] = {};
  gid_t gid_[3] = {};
  std::vector<gid_t> groups_;
  bool became_ = false;
};

}  // namespace testing_support
