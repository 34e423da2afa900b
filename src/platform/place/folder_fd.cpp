/*
 * Closes the owned descriptor with the object; a move hands it over, leaving the source at -1 with
 * error 0, so exactly one object closes it.
 */
#include "platform/place/folder_fd.h"

#include <unistd.h>

namespace platform {

FolderFd::~FolderFd() {
  if (fd_ >= 0) ::close(fd_);
}

FolderFd::FolderFd(FolderFd&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::exchange(other.error_, 0)) {}

FolderFd& FolderFd::operator=(FolderFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::exchange(other.error_, 0);
  }
  return *this;
}

}  // namespace platform
