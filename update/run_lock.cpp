#include "run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "folder_path.h"
#include "platform/place/file_place.h"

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

// A lock file is there, and the run was refused it.
bool f_refused(int error, const QByteArray& path) {
  struct stat st;
  return (error == EACCES || error == EPERM) && lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The owner and group of the folder `folder`; nothing when it cannot be told.
std::optional<platform::FileOwner> f_folder_owner(const QByteArray& folder) {
  struct stat st;
  if (stat(folder.constData(), &st) != 0) return std::nullopt;
  return platform::FileOwner{st.st_uid, st.st_gid};
}

bool f_still_named(int fd, const QByteArray& path) {
  struct stat held;
  struct stat named;
  return fstat(fd, &held) == 0 && lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

TRunLock::TRunLock(const QByteArray& install_dir) : path_(f_folder_file(install_dir, c_lock_name)) {
  const std::optional<platform::FileOwner> owner = f_folder_owner(install_dir);
  if (!owner) return;
  for (int i = 0; i < c_lock_tries; ++i) {
    if (f_not_a_file(path_)) {
      state_ = State::NotFile;
      return;
    }
    const int fd = open(path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
      const int error = errno;
      // Put there since the look above.
      if (f_not_a_file(path_)) state_ = State::NotFile;
      if (f_refused(error, path_)) state_ = State::Unopened;
      return;
    }
    struct stat st;
    const bool stated = fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
      if (stated) state_ = State::NotFile;
      close(fd);
      return;
    }
    // Before the lock, so that a run killed while it holds the lock leaves a file its owner can open.
    if (!platform::s_fd_owner_set(fd, owner)) {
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
