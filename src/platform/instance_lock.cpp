#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {

InstanceLock::InstanceLock(const QString& folder) {
  if (folder.isEmpty()) return;
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return;
  }
  // A leading "/" keeps the name whole: a local server would otherwise put it under the
  // temporary folder, which two starts may see differently.
  server_name_ = QStringLiteral("/nelvo-%1-%2-%3")
                     .arg(::getuid())
                     .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                     .arg(static_cast<qulonglong>(st.st_ino));
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    state_ = State::Held;
    return;
  }
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) {
    state_ = State::Busy;
    return;
  }
  state_ = State::Failed;
  error_ = QString::fromLocal8Bit(std::strerror(error));
}

// Closing the folder's last descriptor drops the lock.
InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
