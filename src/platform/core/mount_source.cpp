#include "platform/core/mount_source.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

// False with errno set when the kernel does not tell the mount (older than 5.8).
bool f_looked(int fd, struct statx& stx) {
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &stx) != 0) return false;
  if ((stx.stx_mask & STATX_MNT_ID) != 0) return true;
  errno = ENOSYS;
  return false;
}

}  // namespace

MountSource f_mount_source(int root, const MountLine& self, const MountTable& table) {
  MountSource source;
  struct statx at {};
  if (!f_looked(root, at)) {
    source.error = errno;
    return source;
  }
  if (self.root == "/") return source;
  int error = 0;
  for (const MountLine& m : table.lines) {
    if (m.id == self.id || m.device != self.device || m.root == self.root ||
        !f_at_or_below(self.root, m.root))
      continue;
    const std::string below = m.root == "/" ? self.root : self.root.substr(m.root.size());
    const std::string path = m.point == "/" ? below : m.point + below;
    FolderFd found(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), 0);
    struct statx stx {};
    if (!found.ok() || !f_looked(found.get(), stx)) {
      // Not there: a mount on the way shows another folder.
      if (errno != ENOENT && errno != ENOTDIR && error == 0) error = errno;
      continue;
    }
    // Another mount on the way (the mount itself, bound onto its own source, or one over a folder
    // above it), or a folder renamed since: not the source, or not seen through the mount whose
    // ".." leads above it.
    if (stx.stx_dev_major != at.stx_dev_major || stx.stx_dev_minor != at.stx_dev_minor ||
        stx.stx_ino != at.stx_ino || stx.stx_mnt_id != m.id)
      continue;
    source.folders.push_back(std::move(found));
  }
  source.unreached = error;
  source.hidden = source.folders.empty() && error == 0;
  return source;
}

}  // namespace platform
