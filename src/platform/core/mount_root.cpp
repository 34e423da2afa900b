#include "platform/core/mount_root.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

MountRoot f_mount_root(int folder, const char* name) {
  struct statx stx {};
  // Asks for no field: the attributes come with every answer.
  if (::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, 0, &stx) != 0) return MountRoot::Unknown;
  if ((stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0) return MountRoot::Unknown;
  return (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0 ? MountRoot::Yes : MountRoot::No;
}

}  // namespace platform
