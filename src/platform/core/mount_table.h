// The mounts this process sees, as the kernel tells them in /proc/self/mountinfo: each mount's id,
// its parent's, its file system's device, the folder of that file system it shows (its root) and
// where it shows it (its mount point). Paths are the kernel's own, a folder's name now.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct MountLine {
  unsigned long long id = 0;
  unsigned long long parent = 0;
  std::string device;  // "major:minor" of the file system
  std::string root;    // the folder of the file system shown at the mount point
  std::string point;
};

struct MountTable {
  std::vector<MountLine> lines;
  // The system's reason when the table could not be read (no /proc); then `lines` is empty.
  int error = 0;

  // The mount of id `id`; null when there is none (gone since it was looked at).
  const MountLine* f_line(unsigned long long id) const;
};

MountTable f_mount_table_read();

// Whether `path` is `folder` or lies below it, both as the table gives paths.
bool f_at_or_below(const std::string& path, const std::string& folder);

}  // namespace platform
