/*
 * Keeps, for the whole process, the locked folder's device and inode, an optional lock-kept
 * callback, and a descriptor opened on the folder's path while it still matched that identity.
 * f_folder_open sends the locked path, and paths below it, through that descriptor, opening each
 * part with openat and O_NOFOLLOW and refusing "..". Every other path is opened directly. The path
 * form of s_locked_folder_set first calls the identity form, which closes any earlier descriptor
 * and clears the path.
 */
#include "platform/core/locked_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <utility>

namespace platform {

namespace {

// O_DIRECTORY makes a non-folder fail with ENOTDIR, and O_CLOEXEC keeps the descriptor out of
// executed children.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::optional<FolderIdentity> locked;
std::function<bool()> keeper;
// The locked folder's path as the lock gave it, and the folder open: -1 with a path when the path
// led elsewhere already when start-up opened it. No path: files are written by their paths.
QString locked_path;
int locked_fd = -1;

FolderIdentity f_identity_of(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

void s_locked_fd_close() {
  if (locked_fd >= 0) ::close(locked_fd);
  locked_fd = -1;
  locked_path.clear();
}

FolderFd f_failed(int error) { return FolderFd(-1, error); }

// `rest` (folders below the locked folder, "/" between them) from the locked folder's descriptor,
// never through a link.
FolderFd f_below_locked(const QString& rest) {
  // Reached only with a path set, so -1 means the path no longer led to the locked folder at
  // start-up.
  if (locked_fd < 0) return f_failed(ENOENT);
  // Works on a duplicate so that each step may close what it came from while the held descriptor
  // stays open.
  int fd = ::fcntl(locked_fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return f_failed(errno);
  for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String("..")) {
      ::close(fd);
      return f_failed(EACCES);
    }
    const int next = ::openat(fd, QFile::encodeName(part).constData(), kFolderFlags | O_NOFOLLOW);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (next < 0) return f_failed(error);
    fd = next;
  }
  return FolderFd(fd, 0);
}

}  // namespace

void s_locked_folder_set(const QString& path, const FolderIdentity& identity, std::function<bool()> lock_kept) {
  s_locked_folder_set(identity, std::move(lock_kept));
  locked_path = QDir::cleanPath(path);
  const int fd = ::open(QFile::encodeName(locked_path).constData(), kFolderFlags);
  struct stat st {};
  // The descriptor itself is checked, so no later lookup of the path matters. On a mismatch
  // locked_fd stays -1 while locked_path is kept, and paths below it then fail with ENOENT.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && f_identity_of(st) == identity) {
    locked_fd = fd;
    return;
  }
  if (fd >= 0) ::close(fd);
}

void s_locked_folder_set(const FolderIdentity& identity, std::function<bool()> lock_kept) {
  s_locked_fd_close();
  locked = identity;
  keeper = std::move(lock_kept);
}

void s_locked_folder_forget() {
  s_locked_fd_close();
  locked.reset();
  keeper = nullptr;
}

bool f_locked_folder_at(const QString& path) {
  if (!locked) return true;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return f_identity_of(st) == *locked;
}

bool f_folder_lock_kept() { return !keeper || keeper(); }

FolderFd f_folder_open(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  if (locked && !locked_path.isEmpty()) {
    if (clean == locked_path) return f_below_locked(QString());
    // The closing "/" keeps "/a/bc" from counting as below "/a/b". cleanPath leaves "/" as the
    // only path that already ends in one.
    const QString prefix = locked_path.endsWith(QLatin1Char('/')) ? locked_path : locked_path + QLatin1Char('/');
    if (clean.startsWith(prefix)) return f_below_locked(clean.mid(prefix.size()));
  }
  const int fd = ::open(QFile::encodeName(clean).constData(), kFolderFlags);
  return fd >= 0 ? FolderFd(fd, 0) : f_failed(errno);
}

FolderFile f_folder_file(const QString& path) {
  const QFileInfo info(path);
  return {f_folder_open(info.path()), QFile::encodeName(info.fileName())};
}

int f_file_remove(const QString& path) {
  const FolderFile file = f_folder_file(path);
  if (!file.folder.ok()) return file.folder.error();
  return ::unlinkat(file.folder.get(), file.name.constData(), 0) == 0 ? 0 : errno;
}

}  // namespace platform
