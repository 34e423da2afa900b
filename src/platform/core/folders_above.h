// What leads up from a folder: the folder and each folder above it, as ".." leads from one to the
// next (across the top of a mount, to the folder it is mounted on), up to the root. Unlike a
// listing from the top, this reaches a folder however deep it lies and through a folder that
// cannot be listed, since ".." asks only the right to pass through. A bind mount's root on a file
// system that may show the installation is followed up from its source as well (mount_source.h):
// the folders above what it shows are not on the way up from the folder it is mounted on. The top
// is told by the mount: a folder whose ".." is itself in the same mount.
#pragma once

#include <sys/types.h>

#include <optional>
#include <vector>

#include "platform/core/file_id.h"
#include "platform/core/install_mounts.h"

namespace platform {

struct FoldersAbove {
  // The folder first, then the folders above it, then those above each mount's source.
  std::vector<FileId> folders;
  // A mount's source that no mount shows, or not every mount that may, lies, by the table of
  // mounts, at or below the installation folder or a folder a mount inside it shows.
  bool inside = false;
  // The system's reason when what lies above is not known: the folder cannot be looked at, or a
  // mount's source on the device cannot be told. Then `folders` is not all there is.
  int error = 0;
};

// From the folder open as `folder`. A way up ends early at a folder whose ".." cannot be looked up
// (one its user may not pass through): what lies above it is not told. The sources of the mounts
// whose roots are crossed are looked for where `mounts` may show the installation; where the
// table of mounts cannot be read, on the installation's device `device` alone (none without one).
FoldersAbove f_folders_above(int folder, InstallMounts& mounts, std::optional<dev_t> device);

}  // namespace platform
