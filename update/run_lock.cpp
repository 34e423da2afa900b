#include "run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

const QByteArray c_lock_name = "nelvo.update-lock";
// A run that ends removes the file; one that opened it just before may lock a file no longer
// under the name, and tries again on the new one.
constexpr int c_lock_tries = 10;

bool f_still_named(int fd, const QByteArray& path) {
  struct stat held;
  struct stat named;
  return fstat(fd, &held) == 0 && lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

TRunLock::TRunLock(const QByteArray& install_dir) : path_(install_dir + "/" + c_lock_name) {
  for (int i = 0; i < c_lock_tries; ++i) {
    const int fd = open(path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) state_ = State::Busy;
      close(fd);
      return;
    }
    if (f_still_named(fd, path_)) {
      fd_ = fd;
      state_ = State::Held;
      return;
    }
    close(fd);
  }
}

TRunLock::~TRunLock() {
  if (fd_ < 0) return;
  // Removed while still held, so that no run locks the file on its way out.
  unlink(path_.constData());
  close(fd_);
}
