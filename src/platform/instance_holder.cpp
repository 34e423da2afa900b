#include "platform/instance_holder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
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

qint64 f_lock_holder(int fd) {
  struct statx st {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_MNT_ID, &st) != 0) return 0;
  dev_t device = 0;
  if ((st.stx_mask & STATX_MNT_ID) != 0)
    device = f_mount_device(f_proc_read(QStringLiteral("/proc/self/mountinfo")), st.stx_mnt_id);
  // A kernel that gives no mount id (before 5.8) names the file by stat's device.
  if (device == 0) device = makedev(st.stx_dev_major, st.stx_dev_minor);
  return f_lock_holder_in(f_proc_read(QStringLiteral("/proc/locks")), device, st.stx_ino);
}

qint64 f_lock_holder_in(const QByteArray& locks, dev_t device, ino_t inode) {
  // The table prints the device as two-digit hexadecimal major and minor numbers:
  // "3: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF". A waiter's line has "->" after the
  // number, which shifts its fields, so it never matches.
  const QByteArray file = QStringLiteral("%1:%2:%3")
                              .arg(major(device), 2, 16, QLatin1Char('0'))
                              .arg(minor(device), 2, 16, QLatin1Char('0'))
                              .arg(static_cast<qulonglong>(inode))
                              .toLatin1();
  // Subvolumes of one btrfs share the device the table prints, and their inode numbers repeat:
  // two holders of one name may hold two folders, and neither can be told to be the holder.
  qint64 holder = 0;
  for (const QByteArray& line : locks.split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6 || fields[1] != "FLOCK" || fields[3] != "WRITE" || fields[5] != file) continue;
    const qint64 pid = fields[4].toLongLong();
    if (holder != 0 && pid != holder) return 0;
    holder = pid;
  }
  return holder;
}

dev_t f_mount_device(const QByteArray& mountinfo, quint64 mount_id) {
  // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the mount's id, its
  // parent's, then the device in decimal major:minor.
  for (const QByteArray& line : mountinfo.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    bool ok = false;
    if (fields.size() < 3 || fields[0].toULongLong(&ok) != mount_id || !ok) continue;
    const QList<QByteArray> numbers = fields[2].split(':');
    bool major_ok = false;
    bool minor_ok = false;
    const uint major_number = numbers.size() == 2 ? numbers[0].toUInt(&major_ok) : 0;
    const uint minor_number = numbers.size() == 2 ? numbers[1].toUInt(&minor_ok) : 0;
    return major_ok && minor_ok ? makedev(major_number, minor_number) : 0;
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
