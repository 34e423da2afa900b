// A mount made for a test, taken away with the object even when the test fails part-way (detached,
// so that a file left open under it does not keep it): a bind mount of a folder or a file, or a
// tmpfs. Takes root.
#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>

namespace testing_support {

class Mount {
 public:
  virtual ~Mount() {
    if (mounted_) ::umount2(at_.constData(), MNT_DETACH);
  }
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;

  // Empty when mounted, else why not.
  const QString& why_not() const { return why_not_; }

 protected:
  // `source` of `type` mounted at `at` as mount(2) takes them; `told` names the mount in why_not().
  Mount(const QByteArray& source, const QString& at, const char* type, unsigned long flags, const char* data,
        const QString& told)
      : at_(QFile::encodeName(at)) {
    if (::mount(source.constData(), at_.constData(), type, flags, data) == 0)
      mounted_ = true;
    else
      why_not_ = told + ": " + QString::fromLocal8Bit(std::strerror(errno));
  }

 private:
  QByteArray at_;
  bool mounted_ = false;
  QString why_not_;
};

class BindMount : public Mount {
 public:
  // `from` shown at `at` (a folder for a folder, a file for a file; it must exist).
  BindMount(const QString& from, const QString& at)
      : Mount(QFile::encodeName(from), at, nullptr, MS_BIND, nullptr, "mount --bind " + from + " " + at) {}
};

class TmpfsMount : public Mount {
 public:
  // A small tmpfs, root's, 0755, at the folder `at`.
  explicit TmpfsMount(const QString& at)
      : Mount("tmpfs", at, "tmpfs", 0, "size=4m,mode=0755", "mount -t tmpfs tmpfs " + at) {}
};

}  // namespace testing_support
