#include "platform/place/file_kept.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/place/access_list.h"
#include "platform/place/file_place.h"

namespace platform {

namespace {

// A new file has the rights the kernel gives any new file of this process.
constexpr mode_t kNewFileMode = 0666;
// A file that replaces another grants no one else anything until it has the old one's rights.
constexpr mode_t kReplacingMode = S_IRUSR | S_IWUSR;
constexpr int kOldOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The old file's mode for the new file of status `now`, whose list is `list`: a set-id bit runs
// the file with the rights of its owner or group, so it stays only where that owner or group is
// the new file's too. The permission bits are those of the list.
mode_t f_kept_mode(const struct stat& old, const struct stat& now, const AccessList& list) {
  mode_t mode = old.st_mode & 07000;
  if (now.st_uid != old.st_uid) mode &= ~(S_ISUID | S_ISGID);
  if (now.st_gid != old.st_gid) mode &= ~S_ISGID;
  return mode | f_list_bits(list);
}

}  // namespace

KeptFrom f_kept_from(int folder, const QByteArray& name) {
  KeptFrom old;
  if (::fstatat(folder, name.constData(), &old.st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) old.fd = FolderFd(-1, errno);
    return old;
  }
  if (!S_ISREG(old.st.st_mode)) return old;
  // Read-only where the user may read it, else write-only: fgetxattr takes no path-only
  // descriptor, and a Save needs the right to write anyway, so one of the two opens. Not waiting
  // on a FIFO put there meanwhile.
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

mode_t f_kept_create_mode(const KeptFrom& old) { return old.fd.ok() ? kReplacingMode : kNewFileMode; }

KeptGiven f_kept_give(int fd, const KeptFrom& old) {
  if (!old.fd.ok()) return {};
  const OwnerGiven owner = f_fd_owner_given(fd, {old.st.st_uid, old.st.st_gid});
  if (owner.error != 0) return {owner.error};
  struct stat now {};
  AccessList was;
  AccessList have;
  if (::fstat(fd, &now) != 0) return {errno};
  if (const int error = f_access_list_read(old.fd.get(), old.st, was)) return {error};
  if (const int error = f_access_list_read(fd, now, have)) return {error};
  // Where the file system keeps no owners there are none to keep, and a group that is not the old
  // one gets no more than others had; elsewhere everyone keeps what they had, by name.
  AccessList list = was;
  if (!owner.unkept)
    list = f_access_kept(was, old.st, now);
  else if (now.st_gid != old.st.st_gid)
    list = f_owning_group_narrowed(was);
  // Two lists of a mode's three entries: the mode alone gives it. A list that cannot be given
  // (a file system that keeps none, a namespace that cannot name its users) fails the Save.
  if (!f_access_list_minimal(list) || !f_access_list_minimal(have))
    if (const int error = f_access_list_give(fd, have, list)) return {error, true};
  if (::fchmod(fd, f_kept_mode(old.st, now, list)) != 0 && !f_rights_refused(errno)) return {errno};
  return {};
}

}  // namespace platform
