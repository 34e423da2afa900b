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

// Whether something other than a regular file is under the name (a link, a folder, a pipe, a
// socket): the updater never made it, and neither opens nor removes it.
bool f_not_a_file(const QByteArray& path) {
  struct stat st;
  return lstat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool f_still_named(int fd, const QByteArray& path) {
  struct stat held;
  struct stat named;
  return fstat(fd, &held) == 0 && lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

TRunLock::TRunLock(const QByteArray& install_dir) : path_(install_dir + "/" + c_lock_name) {
  for (int i = 0; i < c_lock_tries; ++i) {
    if (f_not_a_file(path_)) {
      state_ = State::NotFile;
      return;
    }
    const int fd = open(path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
      // Put there since the look above.
      if (f_not_a_file(path_)) state_ = State::NotFile;
      return;
    }
    struct stat st;
    const bool stated = fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
      if (stated) state_ = State::NotFile;
      close(fd);
      return;
    }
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
