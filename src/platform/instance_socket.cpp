#include "platform/instance_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/instance_holder.h"

namespace platform {

namespace {

// An abstract name: a zero byte, then the name, its length telling where it ends.
socklen_t f_address(const QString& name, sockaddr_un* address) {
  const QByteArray bytes = QFile::encodeName(name);
  std::memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  const std::size_t length = std::min<std::size_t>(bytes.size(), sizeof(address->sun_path) - 1);
  std::memcpy(address->sun_path + 1, bytes.constData(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Runs `step` on a new socket; the socket, or -errno after closing it.
template <typename Step>
int f_socket_with(int flags, Step step) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
  if (fd < 0) return -errno;
  if (step(fd) == 0) return fd;
  const int error = errno;
  ::close(fd);
  return -error;
}

}  // namespace

int f_name_listen(const QString& name) {
  sockaddr_un address{};
  const socklen_t length = f_address(name, &address);
  return f_socket_with(0, [&](int fd) {
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ? ::listen(fd, 16) : -1;
  });
}

int f_name_connect(const QString& name) {
  sockaddr_un address{};
  const socklen_t length = f_address(name, &address);
  return f_socket_with(SOCK_NONBLOCK, [&](int fd) {
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
  });
}

Peer f_socket_peer(int fd) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return {};
  return {credentials.pid, credentials.uid};
}

bool f_own_peer(const Peer& peer, qint64 holder) {
  const qint64 user = static_cast<qint64>(::geteuid());
  if (peer.pid == 0 || peer.uid != user) return false;
  return holder == 0 || (peer.pid == holder && f_process_user(holder) == user);
}

Peer f_name_holder(const QString& name, int wait_ms) {
  const QDeadlineTimer deadline(wait_ms);
  for (;;) {
    const int fd = f_name_connect(name);
    if (fd >= 0) {
      const Peer peer = f_socket_peer(fd);
      ::close(fd);
      return peer;
    }
    if ((fd != -ECONNREFUSED && fd != -EAGAIN) || deadline.hasExpired()) return {};
    QThread::msleep(20);
  }
}

bool f_byte_send(int fd, char byte) {
  for (;;) {
    const ssize_t n = ::send(fd, &byte, 1, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    return n == 1;
  }
}

}  // namespace platform
