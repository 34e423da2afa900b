#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>

#include "platform/instance_holder.h"
#include "platform/instance_socket.h"

namespace platform {

namespace {

// A copy binds a name and listens on it at once; a holder not listening within this time is
// not one.
constexpr int kHolderWaitMs = 1000;

QString f_error_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Names of this user only: another user's process may take one first, but never one that a
// copy of another user would call.
QString f_user_name_prefix() { return QStringLiteral("nelvo-%1-").arg(static_cast<qulonglong>(::geteuid())); }

QString f_path_name(const QString& path) {
  return f_user_name_prefix() + QStringLiteral("path-") +
         QString::fromLatin1(
             QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256).toHex().left(32));
}

// The folder's own name for its whole life, from where the spellings lead.
QString f_folder_name(const struct stat& st) {
  return f_user_name_prefix() + QStringLiteral("folder-%1-%2")
                                    .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                                    .arg(static_cast<qulonglong>(st.st_ino));
}

// The folder's names: its own, and those of the paths that lead there now.
InstanceNames f_names_of(const struct stat& st, const QString& resolved, const QString& spelling) {
  return {f_folder_name(st), f_path_name(resolved),
          f_path_name(QDir::cleanPath(QFileInfo(spelling).absoluteFilePath()))};
}

// The path of the folder open on `fd` as the kernel knows it now: the folder locked, not where a
// link leads by the time the path is asked for.
QString f_open_folder_path(int fd, const QString& spelling) {
  const QString path = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
  return path.startsWith(QLatin1Char('/')) ? path : QFileInfo(spelling).canonicalFilePath();
}

}  // namespace

InstanceNames f_instance_names(const QString& folder) {
  struct stat st {};
  if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
    return {};
  return f_names_of(st, QFileInfo(folder).canonicalFilePath(), folder);
}

InstanceLock::InstanceLock(const QString& folder) : folder_(folder) {
  if (folder.isEmpty()) return;
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // No folder there: nothing to guard, and start-up tells what is missing.
    if (error == ENOENT || error == ENOTDIR) return;
    // A folder that can be entered but not read: no copy could lock it, so none may run unguarded.
    state_ = State::Failed;
    error_ = QStringLiteral("it cannot be opened for reading (%1)").arg(f_error_text(error));
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    state_ = State::Failed;
    error_ = f_error_text(error);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    // Asked by the descriptor: the lock table names the mount's device, not always stat's.
    const qint64 holder = error == EWOULDBLOCK ? f_lock_holder(fd) : 0;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      state_ = State::Busy;
      holder_ = holder;
      call_name_ = f_folder_name(st);
    } else {
      state_ = State::Failed;
      error_ = f_error_text(error);
    }
    return;
  }
  fd_ = fd;
  state_ = State::Held;
  folder_ = f_open_folder_path(fd, folder);
  s_names_take(f_names_of(st, folder_, folder), folder);
}

void InstanceLock::s_names_take(const InstanceNames& names, const QString& spelling) {
  QStringList paths{names.path};
  if (names.spelling != names.path) paths << names.spelling;
  for (const QString& name : paths) {
    const int listener = f_name_listen(name);
    if (listener >= 0) {
      listeners_.push_back(listener);
      continue;
    }
    // A name that cannot be bound (abstract names are confined in some sandboxes) costs only the
    // guard it gives; the lock still guards the folder.
    if (listener != -EADDRINUSE) continue;
    const Peer peer = f_name_holder(name, kHolderWaitMs);
    if (peer.pid == 0 || peer.uid != static_cast<qint64>(::geteuid())) continue;
    s_release();
    state_ = State::PathBusy;
    folder_ = spelling;
    holder_ = peer.pid;
    call_name_ = name;
    return;
  }
  const int own = f_name_listen(names.folder);
  if (own >= 0) {
    listeners_.push_back(own);
  } else {
    // The copy runs, but a later start cannot call it and says so.
    warning_ = f_error_text(-own);
  }
}

void InstanceLock::s_release() {
  // The names go before the lock: a start that takes the lock finds none of them still held.
  for (const int listener : listeners_) ::close(listener);
  listeners_.clear();
  // Closing the folder's last descriptor drops the lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() { s_release(); }

FolderIdentity InstanceLock::identity() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace platform
