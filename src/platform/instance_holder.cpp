#include "platform/instance_holder.h"

#include <fcntl.h>
#include <pwd.h>

#include <QFile>
#include <QList>

namespace platform {

namespace {

QByteArray f_proc_read(const QString& path) {
  QFile file(path);
  // Files of /proc report no size: read until the end.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

qint64 f_lock_holder(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) return 0;
  return lock.l_pid > 0 ? lock.l_pid : 0;
}

qint64 f_process_user(qint64 pid) {
  // "Uid:\treal\teffective\tsaved\tfilesystem"
  for (const QByteArray& line : f_proc_read(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
    if (!line.startsWith("Uid:")) continue;
    const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
    bool ok = false;
    const qint64 uid = ids.size() >= 2 ? ids[1].toLongLong(&ok) : -1;
    return ok ? uid : -1;
  }
  return -1;
}

QString f_user_name(qint64 uid) {
  const passwd* user = ::getpwuid(static_cast<uid_t>(uid));
  return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

}  // namespace platform
