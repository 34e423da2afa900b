// Whether a name is the root of a mount: a file or folder mounted there, a bind mount among them.
// A bind mount of a file shows the file under a second name while its link count stays 1.
#pragma once

namespace platform {

enum class MountRoot {
  No,
  Yes,
  Unknown,  // the kernel does not tell it (older than 5.8) or the name cannot be looked at
};

// The name `name` in the folder open as `folder`, a link itself and never what it leads to.
MountRoot f_mount_root(int folder, const char* name);

}  // namespace platform
