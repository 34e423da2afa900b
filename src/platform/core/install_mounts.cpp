/*
 * Answers, from one lazy read of the mount table, which file systems and which of their folders
 * may show the installation. Each method calls s_read first, which fills places_ once: the
 * installation's own folder as a path on its file system, plus the root of each mount at or below
 * it. A failure sets unknown_: then f_device_shown accepts every device and f_holds reports that
 * error.
 */
#include "platform/core/install_mounts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace platform {

const MountTable& InstallMounts::f_table() {
  s_read();
  return table_;
}

bool InstallMounts::f_device_shown(const std::string& device) {
  s_read();
  if (unknown_ != 0) return true;
  for (const Place& place : places_)
    if (place.device == device) return true;
  return false;
}

InstallMounts::Held InstallMounts::f_holds(const std::string& device, const std::string& root) {
  s_read();
  for (const Place& place : places_)
    if (place.device == device && f_at_or_below(root, place.root)) return {true, 0};
  return {false, unknown_};
}

void InstallMounts::s_read() {
  // Read once only: a failed read is not retried.
  if (read_) return;
  read_ = true;
  table_ = f_mount_table_read();
  unknown_ = table_.error;
  if (unknown_ != 0) return;
  // The path as the kernel gives it, as the table names mount points.
  const std::string folder = QFile::encodeName(QFileInfo(installation_).canonicalFilePath()).toStdString();
  struct statx stx {};
  if (folder.empty() || ::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &stx) != 0) {
    unknown_ = folder.empty() ? ENOENT : errno;
    return;
  }
  // A kernel older than 5.8 does not tell the mount.
  if ((stx.stx_mask & STATX_MNT_ID) == 0) {
    unknown_ = ENOSYS;
    return;
  }
  const MountLine* own = table_.f_line(stx.stx_mnt_id);
  if (own == nullptr || !f_at_or_below(folder, own->point)) {
    unknown_ = ENOENT;
    return;
  }
  // "" or "/…" below a mount point other than "/".
  const std::string below = own->point == "/" ? folder : folder.substr(own->point.size());
  places_.push_back({own->device, own->root == "/" ? (below.empty() ? own->root : below)
                                  : below == "/"   ? own->root
                                                   : own->root + below});
  for (const MountLine& m : table_.lines)
    if (f_at_or_below(m.point, folder)) places_.push_back({m.device, m.root});
}

}  // namespace platform
