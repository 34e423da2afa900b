#include "platform/core/folders_above.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/locked_folder.h"

namespace platform {

std::vector<FileId> f_folders_above(int folder) {
  std::vector<FileId> above;
  struct stat st {};
  if (::fstat(folder, &st) != 0) return above;
  above.push_back(f_file_id(st));
  // A path-only descriptor: looking ".." up takes no right to read a folder.
  FolderFd current(::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC), 0);
  while (current.ok() && ::fstat(current.get(), &st) == 0) {
    // The root is its own "..".
    if (f_file_id(st) == above.back()) break;
    above.push_back(f_file_id(st));
    current = FolderFd(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC), 0);
  }
  return above;
}

}  // namespace platform
