// Where the installation lies in the mounts this process sees: the folder of its file system that
// the installation folder is (the root of its mount and its path below the mount point), and the
// folders that the mounts inside it show, each on its file system. Read from the kernel's table of
// mounts at the first need only: a Save whose way up crosses no mount reads nothing more.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/core/mount_table.h"

namespace platform {

class InstallMounts {
 public:
  // `installation`, an absolute path.
  explicit InstallMounts(const QString& installation) : installation_(installation) {}

  const MountTable& f_table();

  // Whether a mount of the file system `device` may show a folder of the installation: the
  // installation's own file system and that of each mount inside it; any, when where the
  // installation lies cannot be told.
  bool f_device_shown(const std::string& device);

  struct Held {
    bool held = false;
    // Why it cannot be told (where the installation lies is not known); 0 when it can.
    int error = 0;
  };
  // Whether the folder `root` of the file system `device`, as the table names it, lies at or below
  // the installation folder or a folder that a mount inside it shows.
  Held f_holds(const std::string& device, const std::string& root);

 private:
  struct Place {
    std::string device;
    std::string root;
  };
  void s_read();

  const QString installation_;
  bool read_ = false;
  MountTable table_;
  std::vector<Place> places_;
  int unknown_ = 0;  // why the installation folder's own place is not known
};

}  // namespace platform
