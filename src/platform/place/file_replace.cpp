#include "platform/place/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/place/folder_fd.h"

namespace platform {

namespace {

constexpr char kAccessList[] = "system.posix_acl_access";
// A new file has the rights the kernel gives any new file of this process.
constexpr mode_t kNewFileMode = 0666;
// A file that replaces another grants no one else anything until it has the old one's rights.
constexpr mode_t kReplacingMode = S_IRUSR | S_IWUSR;
constexpr int kOldOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The regular file a name held, open, and its status as the descriptor shows it; no descriptor
// when the name holds no regular file, and the error when it could not be opened.
struct OldFile {
  FolderFd fd;
  struct stat st {};
};

// The regular file `name` holds, opened to read its access list: fgetxattr takes no path-only
// descriptor, and /proc, which would lend one a path, may be missing. Read-only where the user may
// read it, else write-only: a Save needs the right to write anyway, so one of the two opens. Not
// following a link, which the rename replaces, nor waiting on a FIFO put there meanwhile.
OldFile f_old_open(int folder, const QByteArray& name) {
  OldFile old;
  if (::fstatat(folder, name.constData(), &old.st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st.st_mode))
    return old;
  int fd = ::openat(folder, name.constData(), O_RDONLY | kOldOpenFlags);
  if (fd < 0 && errno == EACCES) fd = ::openat(folder, name.constData(), O_WRONLY | kOldOpenFlags);
  if (fd < 0) {
    // Gone, or replaced by a link, meanwhile: nothing to keep.
    if (errno != ENOENT && errno != ELOOP) old.fd = FolderFd(-1, errno);
    return old;
  }
  FolderFd held(fd, 0);
  if (::fstat(fd, &old.st) != 0)
    old.fd = FolderFd(-1, errno);
  else if (S_ISREG(old.st.st_mode))
    old.fd = std::move(held);
  return old;
}

// The access list of the file open as `from` given to the file open as `to`, or none where it has
// none; false, errno set, when it cannot be read or given.
bool s_access_list_copy(int from, int to) {
  QByteArray list;
  for (;;) {
    const ssize_t size = ::fgetxattr(from, kAccessList, nullptr, 0);
    if (size < 0 && errno != ENODATA && errno != EOPNOTSUPP) return false;
    if (size < 0) return ::fremovexattr(to, kAccessList) == 0 || errno == ENODATA || errno == EOPNOTSUPP;
    list.resize(size);
    const ssize_t got = ::fgetxattr(from, kAccessList, list.data(), list.size());
    if (got >= 0) {
      list.resize(got);
      break;
    }
    if (errno != ERANGE) return false;
  }
  return ::fsetxattr(to, kAccessList, list.constData(), list.size(), 0) == 0;
}

// The old file's mode for the new file of status `now`: a set-id bit runs the file with the rights
// of its owner or group, so it stays only where that owner or group is the new file's too.
mode_t f_kept_mode(const struct stat& old, const struct stat& now) {
  mode_t mode = old.st_mode & 07777;
  if (now.st_uid != old.st_uid) mode &= ~(S_ISUID | S_ISGID);
  if (now.st_gid != old.st_gid) mode &= ~S_ISGID;
  return mode;
}

// Gives the new file open as `fd` what it keeps of `old` (file_replace.h), in that order: a change
// of owner or group clears set-id bits, and an access list sets the permission bits. False, errno
// set, on a failure the kernel did not mean as "not this process's to give".
bool s_kept_give(int fd, const OldFile& old) {
  if (const int error = f_fd_owner_give(fd, {old.st.st_uid, old.st.st_gid})) {
    errno = error;
    return false;
  }
  if (!s_access_list_copy(old.fd.get(), fd)) return false;
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  return ::fchmod(fd, f_kept_mode(old.st, now)) == 0 || f_rights_refused(errno);
}

}  // namespace

Replaced f_file_replaced(int folder, const QByteArray& name, const QByteArray& bytes, const PlaceMark& mark,
                         const PlaceGate& gate, const ReplaceCheck& before_rename) {
  const OldFile old = f_old_open(folder, name);
  if (old.fd.error() != 0) return {false, old.fd.error()};
  const bool replaces = old.fd.ok();
  QByteArray temp;
  // The word alone, and no target's name before it: a name short enough to fit beside any name.
  const int fd = f_temp_create(folder, QByteArray(), mark, replaces ? kReplacingMode : kNewFileMode, temp);
  if (fd < 0) return {false, errno};
  // The first step that fails, and the gate's or the system's reason when there is one.
  int error = 0;
  const auto step = [&](PlaceStep at, const auto& call) {
    error = gate ? gate(at, name) : 0;
    if (error != 0) return false;
    errno = 0;
    if (call()) return true;
    error = errno;
    return false;
  };
  bool ok = step(PlaceStep::Write, [&] {
    return f_fd_write_all(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
           (!replaces || s_kept_give(fd, old));
  });
  ok = ok && step(PlaceStep::Flush, [&] { return g_place_fsync(fd) == 0; });
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok && before_rename) {
    error = before_rename();
    ok = error == 0;
  }
  bool renaming = false;
  ok = ok && step(PlaceStep::Rename, [&] {
         renaming = true;
         return ::renameat(folder, temp.constData(), folder, name.constData()) == 0;
       });
  if (!ok) {
    ::unlinkat(folder, temp.constData(), 0);
    Replaced failed{false, error};
    failed.rename_refused = renaming;
    return failed;
  }
  // The new name on the disk; a file system that cannot sync folders has it all the same.
  g_place_fsync(folder);
  return {true, 0};
}

}  // namespace platform
