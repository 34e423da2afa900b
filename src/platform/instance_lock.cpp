#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/instance_holder.h"
#include "platform/instance_socket.h"

namespace platform {

namespace {

QString f_error_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A name held for the folder's whole life: not its spelling, which may differ between two
// starts, but where that spelling leads.
InstanceNames f_names_of(const struct stat& st, const QString& folder) {
  const QByteArray resolved = QFile::encodeName(QFileInfo(folder).canonicalFilePath());
  return {QStringLiteral("nelvo-folder-%1-%2")
              .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
              .arg(static_cast<qulonglong>(st.st_ino)),
          QStringLiteral("nelvo-path-") +
              QString::fromLatin1(
                  QCryptographicHash::hash(resolved, QCryptographicHash::Sha256).toHex().left(32))};
}

}  // namespace

InstanceNames f_instance_names(const QString& folder) {
  struct stat st {};
  if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
    return {};
  return f_names_of(st, folder);
}

InstanceLock::InstanceLock(const QString& folder) {
  if (folder.isEmpty()) return;
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return;
  }
  const InstanceNames names = f_names_of(st, folder);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      state_ = State::Busy;
      holder_ = f_lock_holder(st.st_dev, st.st_ino);
      call_name_ = names.folder;
    } else {
      state_ = State::Failed;
      error_ = f_error_text(error);
    }
    return;
  }
  fd_ = fd;
  state_ = State::Held;
  const int path = f_name_listen(names.path);
  if (path == -EADDRINUSE) {
    s_release();
    state_ = State::PathBusy;
    call_name_ = names.path;
    return;
  }
  if (path < 0) {
    s_release();
    state_ = State::Failed;
    error_ = f_error_text(-path);
    return;
  }
  listeners_.push_back(path);
  const int own = f_name_listen(names.folder);
  if (own >= 0) {
    listeners_.push_back(own);
  } else {
    // The copy runs, but a later start finds the name's holder is not the lock's and says so.
    warning_ = f_error_text(-own);
  }
}

void InstanceLock::s_release() {
  for (const int listener : listeners_) ::close(listener);
  listeners_.clear();
  // Closing the folder's last descriptor drops the lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() { s_release(); }

}  // namespace platform
