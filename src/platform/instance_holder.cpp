#include "platform/instance_holder.h"

#include <pwd.h>
#include <sys/sysmacros.h>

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

qint64 f_lock_holder(dev_t device, ino_t inode) {
  // The table prints the device as two-digit hexadecimal major and minor numbers:
  // "3: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF". A waiter's line has "->" after the
  // number, which shifts its fields, so it never matches.
  const QByteArray file = QStringLiteral("%1:%2:%3")
                              .arg(major(device), 2, 16, QLatin1Char('0'))
                              .arg(minor(device), 2, 16, QLatin1Char('0'))
                              .arg(static_cast<qulonglong>(inode))
                              .toLatin1();
  for (const QByteArray& line : f_proc_read(QStringLiteral("/proc/locks")).split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 6 && fields[1] == "FLOCK" && fields[3] == "WRITE" && fields[5] == file)
      return fields[4].toLongLong();
  }
  return 0;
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
