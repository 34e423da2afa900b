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
  Walk(InstallMounts& mounts, std::optional<dev_t> device) : mounts_(mounts), device_(device) {}

  // Up from the folder open as `from`, itself included when `with_from`.
  void s_up(int from, bool with_from);

  FoldersAbove above;
  // Sources of mounts crossed, whose ways up are still to walk.
  std::vector<FolderFd> sources;

 private:
  // The source of the mount whose root, open as `at`, was looked at as `looked`, as far as it may
  // show the installation.
  void s_source(int at, const Looked& looked);

  InstallMounts& mounts_;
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
    // The top is its own ".." in its own mount; a mount's root bound onto a folder below itself is
    // its own ".." too, but in the mount above.
    const bool root = looked_up && next.id == looked.id && next.mount == looked.mount;
    if (!root && looked.mount_root && crossed_.insert(looked.mount).second) {
      s_source(at, looked);
      if (above.error != 0) return;
    }
    if (!looked_up || root) return;
    above.folders.push_back(next.id);
    held = std::move(up);
    at = held.get();
    looked = next;
  }
}

void Walk::s_source(int at, const Looked& looked) {
  const MountTable& table = mounts_.f_table();
  // Without the table (no /proc), only a mount on the installation's own device is taken for one
  // that may show it.
  if (table.error != 0) {
    if (device_ && looked.id.first == *device_) above.error = table.error;
    return;
  }
  const MountLine* self = table.f_line(looked.mount);
  // Gone since it was looked at: what it showed is not known.
  if (self == nullptr) {
    above.error = ENOENT;
    return;
  }
  if (!mounts_.f_device_shown(self->device)) return;
  MountSource source = f_mount_source(at, *self, table);
  if (source.error != 0) {
    above.error = source.error;
    return;
  }
  // The table's paths tell what no way up could: where the source lies on its file system.
  if (source.hidden || source.unreached != 0) {
    const InstallMounts::Held held = mounts_.f_holds(self->device, self->root);
    above.inside = above.inside || held.held;
    if (!held.held) above.error = held.error;
  }
  for (FolderFd& folder : source.folders) sources.push_back(std::move(folder));
}

}  // namespace

FoldersAbove f_folders_above(int folder, InstallMounts& mounts, std::optional<dev_t> device) {
  Walk walk(mounts, device);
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
