// An open descriptor, closed with the object: a folder's, to work relative to it, or a file's, to
// look at it. Here, below the file layer, so that the placing holds its own the same way.
#pragma once

#include <utility>

namespace platform {

class FolderFd {
 public:
  FolderFd() = default;
  // `fd` < 0: none, `error` saying why.
  FolderFd(int fd, int error) : fd_(fd), error_(error) {}
  ~FolderFd();
  FolderFd(FolderFd&& other) noexcept;
  FolderFd& operator=(FolderFd&& other) noexcept;
  FolderFd(const FolderFd&) = delete;
  FolderFd& operator=(const FolderFd&) = delete;

  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int error() const { return error_; }
  // The descriptor, no longer closed with the object (handed to fdopendir, say).
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
