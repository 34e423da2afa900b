// What leads up from a folder: the folder and each folder above it, as ".." leads from one to the
// next (across the top of a mount, to the folder it is mounted on), up to the root. Unlike a
// listing from the top, this reaches a folder however deep it lies and through a folder that
// cannot be listed, since ".." asks only the right to pass through.
#pragma once

#include <vector>

#include "platform/core/file_id.h"

namespace platform {

// The folder open as `folder` first, then each folder above it. Ends early at a folder whose ".."
// cannot be looked up (one its user may not pass through): what lies above it is not told.
std::vector<FileId> f_folders_above(int folder);

}  // namespace platform
