#include "run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "file_step_hook.h"
#include "folder_path.h"
#include "own_files.h"
#include "platform/place/access_list.h"
#include "platform/place/file_new.h"
#include "platform/place/lock_seen.h"

namespace {

const QByteArray c_lock_name = "nelvo.update-lock";
// A run that ends removes the file; one that opened it just before may lock a file no longer
// under the name, and tries again on the new one.
constexpr int c_lock_tries = 10;
constexpr int c_open_flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Gives a lock file found in place, open as `fd`, the folder's owner and group and what the
// folder's access list (masked) grants those who may write it, as far as this process may: a file
// an earlier updater made 0600, or one a run killed before it could give it away, is then open to
// the others again. Whoever may write the installation's files may then open the lock, and nobody
// else may; the group's right is the list's group entry, not the mode's group bits (the mask).
// Whoever may write the folder may have put any file there, another user's closed to everyone
// else among them: it is emptied first, and one that cannot be, or that has another name (another
// file, whose content is not the run's to drop), is given to no one. The lock's file holds nothing.
void s_found_lock_share(int fd, int folder_fd, const struct stat& folder) {
  struct stat file;
  if (fstat(fd, &file) != 0 || file.st_nlink != 1 || ftruncate(fd, 0) != 0) return;
  if ((file.st_uid != folder.st_uid || file.st_gid != folder.st_gid) &&
      fchown(fd, folder.st_uid, folder.st_gid) != 0)
    (void)fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
  if (fstat(fd, &file) != 0) return;
  (void)platform::f_lock_grants_give(fd, file, folder_fd, folder);
}

TRunLock::State f_unopened_state(platform::LockSeen seen) {
  switch (seen) {
    case platform::LockSeen::Held:
      return TRunLock::State::Busy;
    case platform::LockSeen::Free:
      return TRunLock::State::Unopened;
    case platform::LockSeen::Unseen:
      break;
  }
  return TRunLock::State::Unseen;
}

}  // namespace

TRunLock::TRunLock(const QByteArray& install_dir) : path_(f_folder_file(install_dir, c_lock_name)) {
  const int folder = open(install_dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  struct stat folder_st;
  if (fstat(folder, &folder_st) != 0) {
    close(folder);
    return;
  }
  platform::FileRights rights;
  rights.owner = platform::FileOwner{folder_st.st_uid, folder_st.st_gid};
  rights.access = [folder, &folder_st](int fd, const struct stat& file) {
    return platform::f_lock_grants_give(fd, file, folder, folder_st);
  };
  for (int i = 0; i < c_lock_tries && state_ == State::Failed; ++i) {
    int fd = openat(folder, c_lock_name.constData(), c_open_flags);
    const int error = fd < 0 ? errno : 0;
    struct stat st;
    if (fd < 0 && error == ENOENT) {
      // Made whole before it has its name: no kill leaves a lock file the others cannot open.
      const platform::FileMade made =
          platform::f_file_made_whole(folder, c_lock_name, rights, c_own_mark, g_file_step_hook);
      // Another run's file under the name first, or its holder took this run's temporary away.
      if (made.error == EEXIST || made.error == ENOENT) continue;
      if (made.fd < 0) break;
      fd = made.fd;
    } else if (fd < 0) {
      // Never followed, opened or removed: a link, a folder, a pipe or socket put there.
      if (fstatat(folder, c_lock_name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) continue;
        break;
      }
      if (!S_ISREG(st.st_mode))
        state_ = State::NotFile;
      else if (error == EACCES || error == EPERM)
        state_ = f_unopened_state(platform::f_lock_seen(folder, c_lock_name, st));
      break;
    }
    const bool stated = fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
      if (stated) state_ = State::NotFile;
      close(fd);
      break;
    }
    // Before the lock, so that a run killed while it holds the lock leaves a file the others open.
    s_found_lock_share(fd, folder, folder_st);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) state_ = State::Busy;
      close(fd);
      break;
    }
    struct stat named;
    if (fstatat(folder, c_lock_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == st.st_dev && named.st_ino == st.st_ino) {
      fd_ = fd;
      folder_fd_ = folder;
      state_ = State::Held;
      // A temporary name a killed run left for the lock file: the holder alone removes it.
      s_own_leftovers_remove(install_dir, {c_lock_name});
      return;
    }
    close(fd);
  }
  close(folder);
}

TRunLock::~TRunLock() {
  if (fd_ < 0) return;
  // Removed while still held, so that no run locks the file on its way out. In a folder with the
  // sticky bit, a lock file of another user's stays, and the next run locks it again.
  unlinkat(folder_fd_, c_lock_name.constData(), 0);
  close(fd_);
  close(folder_fd_);
}
