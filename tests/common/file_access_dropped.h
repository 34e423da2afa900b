// The calling thread without the superuser's way past file permissions while the object lives:
// a folder without write permission refuses it with EACCES, as it refuses any user. Only this
// thread's capabilities change (the test program has threads that keep theirs); they come back
// with the object. Does nothing for a process that is not root, which has no such way anyway.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

class FileAccessDropped {
 public:
  FileAccessDropped() {
    if (::geteuid() != 0 || !f_caps(false, header_, saved_)) return;
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      dropped[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = f_caps(true, header_, dropped);
  }
  ~FileAccessDropped() {
    if (dropped_) f_caps(true, header_, saved_);
  }
  FileAccessDropped(const FileAccessDropped&) = delete;
  FileAccessDropped& operator=(const FileAccessDropped&) = delete;

  // False for root when the capabilities could not be dropped.
  bool ok() const { return ::geteuid() != 0 || dropped_; }

 private:
  // capget or capset of the calling thread (pid 0).
  static bool f_caps(bool set, __user_cap_header_struct& header, __user_cap_data_struct* data) {
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
  }

  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

}  // namespace testing_support
