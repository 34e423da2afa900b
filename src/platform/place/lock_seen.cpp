#include "platform/place/lock_seen.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <optional>

namespace platform {

namespace {

// The inode number of the first process namespace, which the kernel gives it for good.
constexpr ino_t c_first_pid_namespace = 0xEFFFFFFCU;

QByteArray f_proc_read(const char* path) {
  QFile file(QString::fromLatin1(path));
  // Files of /proc report no size: read until the end.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The device of the mount that holds `name` in the folder `folder_fd`, as /proc/self/mountinfo
// gives it (its super block's, which /proc/locks prints); nothing when it cannot be told.
std::optional<dev_t> f_mount_device(int folder_fd, const QByteArray& name) {
  struct statx sx {};
  if (statx(folder_fd, name.constData(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &sx) != 0 ||
      (sx.stx_mask & STATX_MNT_ID) == 0)
    return std::nullopt;
  // "<id> <parent> <major>:<minor> <root> <mount point> ...", numbers in decimal.
  for (const QByteArray& line : f_proc_read("/proc/self/mountinfo").split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    bool ok = false;
    if (fields.size() < 3 || fields[0].toULongLong(&ok) != sx.stx_mnt_id || !ok) continue;
    const QList<QByteArray> numbers = fields[2].split(':');
    bool major_ok = false;
    bool minor_ok = false;
    const unsigned major_number = numbers.value(0).toUInt(&major_ok);
    const unsigned minor_number = numbers.value(1).toUInt(&minor_ok);
    if (numbers.size() != 2 || !major_ok || !minor_ok) return std::nullopt;
    return makedev(major_number, minor_number);
  }
  return std::nullopt;
}

// "<major>:<minor>:<inode>" of /proc/locks, the device numbers in hexadecimal; nothing when the
// field is not one.
std::optional<std::pair<dev_t, ino_t>> f_lock_file_id(const QByteArray& field) {
  const QList<QByteArray> parts = field.split(':');
  if (parts.size() != 3) return std::nullopt;
  bool ok[3] = {};
  const unsigned major_number = parts[0].toUInt(&ok[0], 16);
  const unsigned minor_number = parts[1].toUInt(&ok[1], 16);
  const qulonglong inode = parts[2].toULongLong(&ok[2], 10);
  if (!ok[0] || !ok[1] || !ok[2]) return std::nullopt;
  return std::make_pair(makedev(major_number, minor_number), static_cast<ino_t>(inode));
}

enum class Holds { Yes, No, Hidden };

// Whether process `pid`, which /proc/locks names for a lock on a file of that device and inode,
// has the file `file` open: on btrfs two subvolumes may hold files of one inode number under one
// device there. Hidden when this run may not look into its files, or the lock names no process.
Holds f_process_has_open(qint64 pid, const struct stat& file) {
  if (pid <= 0) return Holds::Hidden;
  const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
  DIR* dir = opendir(fds.constData());
  if (dir == nullptr) return Holds::Hidden;
  Holds holds = Holds::No;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat open {};
    // Followed as the kernel follows it: the device stat gives, as for `file`.
    if (stat((fds + "/" + entry->d_name).constData(), &open) == 0 && open.st_dev == file.st_dev &&
        open.st_ino == file.st_ino) {
      holds = Holds::Yes;
      break;
    }
  }
  closedir(dir);
  return holds;
}

// Whether this run sees every process, and so every lock /proc/locks can list: it is in the
// first process namespace (a /proc of another namespace would not show it as "self").
bool f_every_process_seen() {
  struct stat ns {};
  return stat("/proc/self/ns/pid", &ns) == 0 && ns.st_ino == c_first_pid_namespace;
}

}  // namespace

LockSeen f_lock_seen(int folder_fd, const QByteArray& name, const struct stat& file) {
  QFile locks("/proc/locks");
  if (!locks.open(QIODevice::ReadOnly)) return LockSeen::Unseen;
  const std::optional<dev_t> mount = f_mount_device(folder_fd, name);
  // Under the device stat gives, an inode number is this file's alone. Under its mount's, where
  // that differs (btrfs), every subvolume and snapshot of the file system has its own file of that
  // number: a holder is this file's only when its open files show it, and one whose files this run
  // may not look into may hold this file or another.
  bool unknown_holder = false;
  // "1: FLOCK  ADVISORY  WRITE 1234 00:28:5678 0 EOF"; a waiter's line has "->" after the number.
  for (QByteArray line = locks.readLine(); !line.isEmpty(); line = locks.readLine()) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6 || fields[1] == "->") continue;
    const std::optional<std::pair<dev_t, ino_t>> id = f_lock_file_id(fields[5]);
    if (!id || id->second != file.st_ino) continue;
    if (id->first == file.st_dev) return LockSeen::Held;
    if (id->first != mount) continue;
    switch (f_process_has_open(fields[4].toLongLong(), file)) {
      case Holds::Yes:
        return LockSeen::Held;
      case Holds::Hidden:
        unknown_holder = true;
        break;
      case Holds::No:
        break;
    }
  }
  return f_every_process_seen() && !unknown_holder ? LockSeen::Free : LockSeen::Unseen;
}

}  // namespace platform
