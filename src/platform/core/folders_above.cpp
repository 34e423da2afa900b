#include "platform/core/folders_above.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <set>

#include "platform/core/locked_folder.h"
#include "platform/core/mount_source.h"

namespace platform {

namespace {

struct Looked {
  FileId id;
  std::uint64_t mount = 0;
  bool mount_root = false;
};

bool f_look(int fd, Looked& looked) {
  struct statx stx {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &stx) != 0) return false;
  looked.id = {makedev(stx.stx_dev_major, stx.stx_dev_minor), stx.stx_ino};
  looked.mount = (stx.stx_mask & STATX_MNT_ID) != 0 ? stx.stx_mnt_id : 0;
  // A kernel that does not tell a mount's root (older than 5.8) is walked as ".." leads.
  looked.mount_root = (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                      (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  return true;
}

class Walk {
 public:
  explicit Walk(std::optional<dev_t> device) : device_(device) {}

  // Up from the folder open as `from`, itself included when `with_from`.
  void s_up(int from, bool with_from);

  FoldersAbove above;
  // Sources of mounts crossed, whose ways up are still to walk.
  std::vector<FolderFd> sources;

 private:
  const std::optional<dev_t> device_;
  std::set<std::uint64_t> crossed_;
};

void Walk::s_up(int from, bool with_from) {
  Looked looked;
  if (!f_look(from, looked)) {
    above.error = errno;
    return;
  }
  if (with_from) above.folders.push_back(looked.id);
  FolderFd held;
  int at = from;
  for (;;) {
    // A path-only descriptor: looking ".." up takes no right to read a folder.
    FolderFd up(::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC), 0);
    Looked next;
    const bool looked_up = up.ok() && f_look(up.get(), next);
    // The root is its own "..".
    const bool root = looked_up && next.id == looked.id;
    // The mounts are read only where ".." leaves a mount's root on the device, or would: a Save
    // elsewhere costs nothing more.
    if (!root && looked.mount_root && device_ && looked.id.first == *device_ &&
        crossed_.insert(looked.mount).second) {
      MountSource source = f_mount_source(at);
      if (source.error != 0) {
        above.error = source.error;
        return;
      }
      if (source.folder.ok()) sources.push_back(std::move(source.folder));
    }
    if (!looked_up || root) return;
    above.folders.push_back(next.id);
    held = std::move(up);
    at = held.get();
    looked = next;
  }
}

}  // namespace

FoldersAbove f_folders_above(int folder, std::optional<dev_t> device) {
  Walk walk(device);
  walk.s_up(folder, true);
  while (walk.above.error == 0 && !walk.sources.empty()) {
    const FolderFd source = std::move(walk.sources.back());
    walk.sources.pop_back();
    // The source is the mount's root, counted already.
    walk.s_up(source.get(), false);
  }
  return std::move(walk.above);
}

}  // namespace platform
