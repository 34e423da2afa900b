// Where a bind mount's folder comes from, as the kernel records it: the folder of its file system
// that the mount shows at its root (the root field of /proc/self/mountinfo). Walking up by ".."
// from a mount's root leads to the folder it is mounted on, never to the folders above its
// source; those are reached here through each other mount of the same file system that this
// process sees and that shows more of it (the installation's own mount, say).
#pragma once

#include <vector>

#include "platform/core/locked_folder.h"
#include "platform/core/mount_table.h"

namespace platform {

struct MountSource {
  // The mount's source folder (O_PATH), once through each mount that shows the folders above it,
  // checked to be the same folder as the mount's root. None when the mount shows its file system
  // from the top.
  std::vector<FolderFd> folders;
  // No mount shows the source: a mount on its way hides it (the mount itself, bound onto its own
  // source; a private /tmp bound from a folder of the /tmp it covers; a folder shown again over a
  // home of its own). What lies above it is told only by the table's paths.
  bool hidden = false;
  // The system's reason when the mount's root cannot be looked at: then nothing is known.
  int error = 0;
  // The system's reason when a mount that may show the source could not be looked through (a
  // folder on the way its user may not pass through): the ways up through it are not walked, and
  // what lies above the source there is told only by the table's paths. `folders` holds the ways
  // that were reached.
  int unreached = 0;
};

// The source of the mount `self` of `table`, whose root is the folder open as `root`.
MountSource f_mount_source(int root, const MountLine& self, const MountTable& table);

}  // namespace platform
