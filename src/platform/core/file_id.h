// A file or folder as the kernel knows it whatever name leads to it: its device and inode.
#pragma once

#include <sys/stat.h>

#include <utility>

namespace platform {

using FileId = std::pair<dev_t, ino_t>;

// From stat, fstat or fstatat.
inline FileId f_file_id(const struct stat& st) { return {st.st_dev, st.st_ino}; }

}  // namespace platform
