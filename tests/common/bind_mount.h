// A bind mount of a folder or a file, taken away with the object even when the test fails part-way
// (detached, so that a file left open under it does not keep it). Takes root.
#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>

namespace testing_support {

class BindMount {
 public:
  // `from` shown at `at` (a folder for a folder, a file for a file; it must exist).
  BindMount(const QString& from, const QString& at) : at_(QFile::encodeName(at)) {
    if (::mount(QFile::encodeName(from).constData(), at_.constData(), nullptr, MS_BIND, nullptr) == 0)
      mounted_ = true;
    else
      why_not_ = "mount --bind " + from + " " + at + ": " + QString::fromLocal8Bit(std::strerror(errno));
  }
  ~BindMount() {
    if (mounted_) ::umount2(at_.constData(), MNT_DETACH);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;

  // Empty when mounted, else why not.
  const QString& why_not() const { return why_not_; }

 private:
  QByteArray at_;
  bool mounted_ = false;
  QString why_not_;
};

}  // namespace testing_support
