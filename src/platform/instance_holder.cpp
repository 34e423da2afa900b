#include "platform/instance_holder.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/place/access_list.h"
#include "platform/place/may_act.h"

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
    for (const QByteArray& line :
         f_proc_read(QString::fromLatin1(base + "/fdinfo/" + entry->d_name)).split('\n')) {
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

bool f_may_write_as_listed(const ProcessCredentials& who, int fd) {
  struct stat st {};
  if (!who.alive || ::fstat(fd, &st) != 0) return false;
  if (who.fsuid == 0) return true;
  constexpr int kWrite = 2;
  return f_access_grants(f_access_list(fd, st), st, who.fsuid, who.fsgid, who.groups, kWrite);
}

// The kernel's own answer, as a child that takes the credentials of `who`: only a process that may
// change its user can ask it so. Only system calls after the fork: the caller may have threads.
bool f_may_write_asked(const ProcessCredentials& who, int fd) {
  std::vector<gid_t> groups;
  for (const qint64 g : who.groups) groups.push_back(static_cast<gid_t>(g));
  const auto uid = static_cast<uid_t>(who.fsuid);
  const auto gid = static_cast<gid_t>(who.fsgid);
  const pid_t child = ::fork();
  if (child < 0) return f_may_write_as_listed(who, fd);
  if (child == 0) {
    const bool became = ::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(gid, gid, gid) == 0 &&
                        ::setresuid(uid, uid, uid) == 0;
    ::_exit(!became ? 2 : f_act_refused(fd, ".", W_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) <= 1) return WEXITSTATUS(status) == 0;
  return f_may_write_as_listed(who, fd);
}

}  // namespace

bool f_may_write(const ProcessCredentials& who, int fd) { return f_may_write_as_listed(who, fd); }

bool f_may_write_folder(const ProcessCredentials& who, int folder_fd) {
  if (!who.alive) return false;
  if (who.fsuid == 0) return true;
  return ::geteuid() == 0 ? f_may_write_asked(who, folder_fd) : f_may_write_as_listed(who, folder_fd);
}

ProcessCredentials f_user_credentials(qint64 uid) {
  ProcessCredentials who;
  const passwd* user = ::getpwuid(static_cast<uid_t>(uid));
  if (user == nullptr) return who;
  const gid_t gid = user->pw_gid;
  const QByteArray name(user->pw_name);
  int count = 64;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  if (::getgrouplist(name.constData(), gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<size_t>(count));
    if (::getgrouplist(name.constData(), gid, groups.data(), &count) < 0) return who;
  }
  who.alive = true;
  who.uid = who.fsuid = uid;
  who.fsgid = gid;
  for (int i = 0; i < count; ++i) who.groups << groups[static_cast<size_t>(i)];
  return who;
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
