#include "platform/instance_holder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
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
  // A lock of an open file. The number written counts once that process is seen holding it; where
  // its files cannot be looked into, once it runs as a user who may write the file, as the holder of
  // a write lock must. A number left by an ended holder, or one written by anyone else, does not.
  const qint64 written = f_number_read(fd);
  if (written > 0) {
    const Seen seen = f_process_holds(written, file, holder.write);
    if (seen == Seen::Holds || (seen == Seen::Hidden && holder.write && f_process_may_write(written, file))) {
      holder.pid = written;
      return holder;
    }
  }
  // A holder that has not written its number yet, or one that never does.
  holder.pid = f_holder_search(file, holder.write);
  return holder;
}

bool f_lock_holder_write(int fd) {
  const QByteArray text = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
  return ::pwrite(fd, text.constData(), text.size(), 0) == text.size() && ::ftruncate(fd, text.size()) == 0;
}

qint64 f_process_user(qint64 pid) {
  // "Uid:\treal\teffective\tsaved\tfilesystem"
  const QList<qint64> ids = f_status_numbers(f_proc_read(QStringLiteral("/proc/%1/status").arg(pid)), "Uid:");
  return ids.size() >= 2 ? ids[1] : -1;
}

bool f_process_may_write(qint64 pid, const struct stat& st) {
  const QByteArray status = f_proc_read(QStringLiteral("/proc/%1/status").arg(pid));
  const QList<qint64> uids = f_status_numbers(status, "Uid:");
  const QList<qint64> gids = f_status_numbers(status, "Gid:");
  if (uids.size() < 4 || gids.size() < 4) return false;
  // Access goes by the file system user and groups, in the kernel's order: owner, group, others.
  if (uids[3] == 0) return true;
  if (uids[3] == static_cast<qint64>(st.st_uid)) return (st.st_mode & S_IWUSR) != 0;
  if (gids[3] == static_cast<qint64>(st.st_gid) ||
      f_status_numbers(status, "Groups:").contains(static_cast<qint64>(st.st_gid)))
    return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

QString f_user_name(qint64 uid) {
  const passwd* user = ::getpwuid(static_cast<uid_t>(uid));
  return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

}  // namespace platform
