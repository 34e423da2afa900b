#include "platform/instance_socket.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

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

namespace {

// One socket of the kernel's list of local sockets.
struct ListedSocket {
  QByteArray name;  // the address's path bytes: for an abstract name, a zero byte first
  int state = 0;
  qint64 uid = -1;
  bool full = false;
};

// The kernel's list of local sockets, with their names, owners and queues (a list any user may
// ask for, of every user's sockets); false when it cannot be had.
bool f_sockets_listed(std::vector<ListedSocket>* sockets) {
  const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (fd < 0) return false;
  const timeval wait{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  struct {
    nlmsghdr header;
    unix_diag_req request;
  } ask{};
  ask.header.nlmsg_len = sizeof(ask);
  ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  ask.request.sdiag_family = AF_UNIX;
  ask.request.udiag_states = ~0u;
  ask.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID | UDIAG_SHOW_RQLEN;
  if (::send(fd, &ask, sizeof(ask), MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof(ask))) {
    ::close(fd);
    return false;
  }
  alignas(nlmsghdr) char buffer[32768];
  for (;;) {
    const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
    if (got <= 0) break;
    int left = static_cast<int>(got);
    for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, left);
         header = NLMSG_NEXT(header, left)) {
      if (header->nlmsg_type == NLMSG_DONE) {
        ::close(fd);
        return true;
      }
      if (header->nlmsg_type == NLMSG_ERROR || header->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg))) {
        ::close(fd);
        return false;
      }
      const auto* message = static_cast<const unix_diag_msg*>(NLMSG_DATA(header));
      ListedSocket listed;
      listed.state = message->udiag_state;
      int attributes_left = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof(*message)));
      for (auto* attribute = reinterpret_cast<rtattr*>(const_cast<unix_diag_msg*>(message) + 1);
           RTA_OK(attribute, attributes_left); attribute = RTA_NEXT(attribute, attributes_left)) {
        const auto* data = static_cast<const char*>(RTA_DATA(attribute));
        const int size = static_cast<int>(RTA_PAYLOAD(attribute));
        if (attribute->rta_type == UNIX_DIAG_NAME) {
          listed.name = QByteArray(data, size);
        } else if (attribute->rta_type == UNIX_DIAG_UID && size >= static_cast<int>(sizeof(uint32_t))) {
          uint32_t uid = 0;
          std::memcpy(&uid, data, sizeof(uid));
          listed.uid = uid;
        } else if (attribute->rta_type == UNIX_DIAG_RQLEN &&
                   size >= static_cast<int>(sizeof(unix_diag_rqlen))) {
          unix_diag_rqlen queue{};
          std::memcpy(&queue, data, sizeof(queue));
          // A listening socket's queue is full once it holds more than its backlog.
          listed.full = queue.udiag_rqueue > queue.udiag_wqueue;
        }
      }
      if (!listed.name.isEmpty()) sockets->push_back(listed);
    }
  }
  ::close(fd);
  return false;
}

// The same, told by connecting, where the kernel's list cannot be had: the owner only when the
// holder takes the connection.
NameHolder f_name_holder_connecting(const QString& name) {
  NameHolder holder;
  holder.bound = true;
  const int fd = f_name_connect(name);
  if (fd >= 0) {
    holder.uid = f_socket_peer(fd).uid;
    holder.listening = true;
    ::close(fd);
  } else if (fd == -EAGAIN) {
    holder.listening = true;
    holder.full = true;
  }
  return holder;
}

}  // namespace

NameHolder f_name_holder(const QString& name) {
  std::vector<ListedSocket> sockets;
  if (!f_sockets_listed(&sockets)) return f_name_holder_connecting(name);
  sockaddr_un address{};
  const socklen_t length = f_address(name, &address);
  const QByteArray wanted(address.sun_path, static_cast<int>(length - offsetof(sockaddr_un, sun_path)));
  // A connection the holder took carries its name too; the holder is the socket that listens or
  // is only bound, or, when none is, one that was bound and then connected elsewhere.
  const ListedSocket* found = nullptr;
  for (const ListedSocket& listed : sockets) {
    if (listed.name != wanted) continue;
    const bool owner = listed.state == TCP_LISTEN || listed.state == TCP_CLOSE;
    if (found == nullptr || owner) found = &listed;
    if (owner) break;
  }
  NameHolder holder;
  if (found == nullptr) return holder;
  holder.bound = true;
  holder.uid = found->uid;
  holder.listening = found->state == TCP_LISTEN;
  holder.full = holder.listening && found->full;
  return holder;
}

QList<qint64> f_name_owners(const std::function<bool(const QString& name, qint64 uid)>& wanted) {
  std::vector<ListedSocket> sockets;
  if (!f_sockets_listed(&sockets)) return {};
  QList<qint64> owners;
  for (const ListedSocket& listed : sockets) {
    // Abstract names only: a zero byte, then the name.
    if (listed.uid < 0 || listed.name.size() < 2 || listed.name[0] != '\0') continue;
    if (wanted(QFile::decodeName(listed.name.mid(1)), listed.uid) && !owners.contains(listed.uid))
      owners << listed.uid;
  }
  return owners;
}

bool f_byte_send(int fd, char byte) {
  for (;;) {
    const ssize_t n = ::send(fd, &byte, 1, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    return n == 1;
  }
}

}  // namespace platform
