// Where a bind mount's folder comes from, as the kernel records it: the folder of its file system
// that the mount shows at its root (the root field of /proc/self/mountinfo). Walking up by ".."
// from a mount's root leads to the folder it is mounted on, never to the folders above its
// source; those are reached here through another mount of the same file system that this process
// sees and that shows more of it (the installation's own mount, say).
#pragma once

#include "platform/core/locked_folder.h"

namespace platform {

struct MountSource {
  // The mount's source folder (O_PATH), reached through a mount that shows the folders above it,
  // checked to be the same folder as the mount's root and to lie in that mount. None when the
  // mount shows its file system from the top, or when no mount this process sees shows the
  // folder with anything above it: then no folder of this process's view lies above it.
  FolderFd folder;
  // The system's reason when the source cannot be told: mountinfo unreadable, the mount not in
  // it, or the folder not reached where a mount shows it (a folder on the way its user may not
  // pass through). Then what lies above the mount's root is unknown.
  int error = 0;
};

// The source of the mount whose root is the folder open as `root`.
MountSource f_mount_source(int root);

}  // namespace platform
