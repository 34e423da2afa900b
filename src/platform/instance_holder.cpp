#include "platform/instance_holder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

QByteArray f_proc_read(const QString& path) {
  QFile file(path);
  // Files of /proc report no size: read until the end.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The numbers after `key` ("Uid:", "Groups:") in a process's status; empty when it is gone.
QList<qint64> f_status_numbers(const QByteArray& status, const char* key) {
  QList<qint64> numbers;
  for (const QByteArray& line : status.split('\n')) {
    if (!line.startsWith(key)) continue;
    for (const QByteArray& field : line.mid(static_cast<int>(std::strlen(key))).simplified().split(' ')) {
      bool ok = false;
      const qint64 n = field.toLongLong(&ok);
      if (ok) numbers << n;
    }
  }
  return numbers;
}

enum class Seen { Holds, DoesNot, Hidden };

// Whether process `pid` holds a lock of the kind asked for on the file of status `file`, as its
// open files in /proc show: each lock line of a descriptor names the locks taken through it.
// Hidden when this process may not look into that one's files (another user's, unless root).
Seen f_process_holds(qint64 pid, const struct stat& file, bool write) {
  const QByteArray base = "/proc/" + QByteArray::number(pid);
  DIR* dir = ::opendir((base + "/fdinfo").constData());
  if (dir == nullptr) return errno == EACCES || errno == EPERM ? Seen::Hidden : Seen::DoesNot;
  Seen seen = Seen::DoesNot;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    // The file behind the descriptor, with the device and inode a stat of it gives here (a
    // btrfs subvolume's own device, which the lock lines would not show).
    struct stat open {};
    if (::stat((base + "/fd/" + entry->d_name).constData(), &open) != 0 || open.st_dev != file.st_dev ||
        open.st_ino != file.st_ino)
      continue;
    // "lock:\t1: OFDLCK ADVISORY  WRITE -1 fe:00:1234 0 EOF"; a waiter's has "->" before its kind.
    for (const QByteArray& line : f_proc_read(QString::fromLatin1(base + "/fdinfo/" + entry->d_name)).split('\n')) {
      const QList<QByteArray> fields = line.simplified().split(' ');
      if (fields.size() >= 5 && fields[0] == "lock:" && fields[2] != "->" &&
          fields[4] == (write ? "WRITE" : "READ"))
        seen = Seen::Holds;
    }
    if (seen == Seen::Holds) break;
  }
  ::closedir(dir);
  return seen;
}

// The first process this one may look into that holds such a lock on the file; 0 when none does.
qint64 f_holder_search(const struct stat& file, bool write) {
  DIR* dir = ::opendir("/proc");
  if (dir == nullptr) return 0;
  qint64 found = 0;
  while (const dirent* entry = ::readdir(dir)) {
    bool ok = false;
    const qint64 pid = QByteArray(entry->d_name).toLongLong(&ok);
    if (ok && pid > 0 && f_process_holds(pid, file, write) == Seen::Holds) {
      found = pid;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// The process number written at the start of the file open as `fd`: digits and a line end; 0
// when there is none.
qint64 f_number_read(int fd) {
  char bytes[24];
  const ssize_t n = ::pread(fd, bytes, sizeof(bytes), 0);
  if (n <= 0) return 0;
  const QByteArray text(bytes, static_cast<int>(n));
  const int end = text.indexOf('\n');
  bool ok = false;
  const qint64 pid = end > 0 ? text.left(end).toLongLong(&ok) : 0;
  return ok && pid > 0 ? pid : 0;
}

}  // namespace

LockHolder f_lock_holder(int fd) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return {};
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) return {};
  LockHolder holder{true, lock.l_type == F_WRLCK, 0};
  // A record lock: the kernel names its process.
  if (lock.l_pid > 0) {
    holder.pid = lock.l_pid;
    return holder;
  }
  // A lock of an open file. The number written counts once that process is seen holding it; one
  // left by an ended holder, or written by anyone else who may write the file, does not.
  const qint64 written = f_number_read(fd);
  if (written > 0 && f_process_holds(written, file, holder.write) == Seen::Holds) {
    holder.pid = written;
    return holder;
  }
  // A holder that has not written its number yet, or one whose number was overwritten.
  holder.pid = f_holder_search(file, holder.write);
  return holder;
}

bool f_lock_holder_write(int fd) {
  const QByteArray text = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
  return ::pwrite(fd, text.constData(), text.size(), 0) == text.size() && ::ftruncate(fd, text.size()) == 0;
}

qint64 f_process_user(qint64 pid) { return f_process_credentials(pid).uid; }

ProcessCredentials f_process_credentials(qint64 pid) {
  ProcessCredentials who;
  if (pid <= 0) return who;
  const QByteArray status = f_proc_read(QStringLiteral("/proc/%1/status").arg(pid));
  // "Uid:\treal\teffective\tsaved\tfilesystem", the same for "Gid:".
  const QList<qint64> uids = f_status_numbers(status, "Uid:");
  const QList<qint64> gids = f_status_numbers(status, "Gid:");
  if (uids.size() < 4 || gids.size() < 4) return who;
  who.alive = true;
  who.uid = uids[1];
  who.fsuid = uids[3];
  who.fsgid = gids[3];
  who.groups = f_status_numbers(status, "Groups:");
  return who;
}

namespace {

// An access list entry's kinds and the write permission, as the kernel stores them in the
// "system.posix_acl_access" attribute: a 4-byte version 2, then entries of a 2-byte kind, 2-byte
// permissions and a 4-byte id, little-endian.
constexpr quint16 kAclUserObj = 0x01;
constexpr quint16 kAclUser = 0x02;
constexpr quint16 kAclGroupObj = 0x04;
constexpr quint16 kAclGroup = 0x08;
constexpr quint16 kAclMask = 0x10;
constexpr quint16 kAclOther = 0x20;
constexpr quint16 kAclWrite = 0x02;
constexpr int kAclHeader = 4;
constexpr int kAclEntry = 8;

struct AclEntry {
  quint16 kind = 0;
  quint16 permissions = 0;
  quint32 id = 0;
};

quint32 f_little(const QByteArray& bytes, int at, int size) {
  quint32 value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<quint8>(bytes[at + i]);
  return value;
}

// The access list of the file open as `fd`; empty when it has none beyond its mode, or when the
// attribute is not one this reader knows (then the mode alone is asked).
QList<AclEntry> f_acl_read(int fd) {
  QByteArray bytes(4096, '\0');
  const ssize_t n =
      ::fgetxattr(fd, "system.posix_acl_access", bytes.data(), static_cast<size_t>(bytes.size()));
  if (n < kAclHeader || (n - kAclHeader) % kAclEntry != 0 || f_little(bytes, 0, 4) != 2) return {};
  QList<AclEntry> entries;
  for (int at = kAclHeader; at + kAclEntry <= n; at += kAclEntry)
    entries.append({static_cast<quint16>(f_little(bytes, at, 2)),
                    static_cast<quint16>(f_little(bytes, at + 2, 2)), f_little(bytes, at + 4, 4)});
  return entries;
}

bool f_in_group(const ProcessCredentials& who, qint64 gid) {
  return who.fsgid == gid || who.groups.contains(gid);
}

// The access list's answer: the owner's entry, else a named user's or a matching group's masked
// by the mask, else the others'.
bool f_acl_grants_write(const ProcessCredentials& who, const struct stat& st, const QList<AclEntry>& acl) {
  quint16 mask = 0x07;
  for (const AclEntry& e : acl)
    if (e.kind == kAclMask) mask = e.permissions;
  const auto granted = [](quint16 permissions) { return (permissions & kAclWrite) != 0; };
  for (const AclEntry& e : acl)
    if (e.kind == kAclUserObj && who.fsuid == static_cast<qint64>(st.st_uid)) return granted(e.permissions);
  for (const AclEntry& e : acl)
    if (e.kind == kAclUser && who.fsuid == static_cast<qint64>(e.id)) return granted(e.permissions & mask);
  bool in_a_group = false;
  for (const AclEntry& e : acl) {
    const bool match = (e.kind == kAclGroupObj && f_in_group(who, st.st_gid)) ||
                       (e.kind == kAclGroup && f_in_group(who, e.id));
    if (!match) continue;
    in_a_group = true;
    if (granted(e.permissions & mask)) return true;
  }
  if (in_a_group) return false;
  for (const AclEntry& e : acl)
    if (e.kind == kAclOther) return granted(e.permissions);
  return false;
}

}  // namespace

bool f_may_write(const ProcessCredentials& who, int fd) {
  struct stat st {};
  if (!who.alive || ::fstat(fd, &st) != 0) return false;
  if (who.fsuid == 0) return true;
  const QList<AclEntry> acl = f_acl_read(fd);
  if (!acl.isEmpty()) return f_acl_grants_write(who, st, acl);
  // Access goes by the file system user and groups, in the kernel's order: owner, group, others.
  if (who.fsuid == static_cast<qint64>(st.st_uid)) return (st.st_mode & S_IWUSR) != 0;
  if (f_in_group(who, st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

bool f_modes_decide(int fd) {
  constexpr long kFuseMagic = 0x65735546;
  struct statfs fs {};
  struct stat st {};
  if (::fstatfs(fd, &fs) != 0 || fs.f_type != kFuseMagic || ::fstat(fd, &st) != 0) return true;
  // "36 35 0:45 / /mnt rw,nosuid - fuse.fusefat /dev/loop0 rw,user_id=0,allow_other": the third
  // field is the mount's device, the options after the file system's source its own.
  const QByteArray device = QByteArray::number(major(st.st_dev)) + ':' + QByteArray::number(minor(st.st_dev));
  for (const QByteArray& line : f_proc_read(QStringLiteral("/proc/self/mountinfo")).split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() > 2 && fields[2] == device)
      return fields.last().split(',').contains("default_permissions");
  }
  return true;
}

QString f_user_name(qint64 uid) {
  const passwd* user = ::getpwuid(static_cast<uid_t>(uid));
  return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

}  // namespace platform
