// The local sockets through which a later start reaches the running copy of an installation:
// named in the abstract namespace, so that no file is made for them and the kernel drops a name
// with the last process that holds it, however that process ends. Any process of any user may
// bind any free name, so a name counts only for what the peer's credentials tell of its holder.
#pragma once

#include <sys/types.h>

#include <QList>
#include <QString>
#include <functional>

namespace platform {

// Binds `name` and listens on it; the descriptor (not inherited by started programs), or -errno:
// -EADDRINUSE when another process holds the name.
int f_name_listen(const QString& name);

// Connects to the socket listening on `name`, without waiting: the descriptor, or -errno
// (-ECONNREFUSED when no one listens, -EAGAIN when its queue is full).
int f_name_connect(const QString& name);

// The process at the other end of a connected socket, as the kernel recorded it when that
// process listened.
struct Peer {
  qint64 pid = 0;
  qint64 uid = -1;
};
Peer f_socket_peer(int fd);

// What the system tells of the socket bound to `name`, asked without connecting to it, so that a
// holder that takes no calls gets none queued by the asking.
struct NameHolder {
  bool bound = false;      // a socket holds the name
  qint64 uid = -1;         // its owner; -1 when the system cannot tell
  bool listening = false;  // it takes connections
  bool full = false;       // its queue of connections not yet taken is full
};
NameHolder f_name_holder(const QString& name);

// The users whose processes hold a name that `wanted` accepts (given each name held and its
// owner), as the kernel's list tells them; empty when none does or the list cannot be had.
QList<qint64> f_name_owners(const std::function<bool(const QString& name, qint64 uid)>& wanted);

// Whether `peer` is a process of this user, told by its user's number, which no other user can
// give a socket, and never by its process number alone. With `holder` (not 0), the process that
// holds the installation's lock as the system tells it, it must also be that process, still
// running as this user: a holder that has ended, or whose user cannot be told, is no copy of this
// user's, though its number may be what the peer's credentials carry. Decides for both sides of a
// call: whether a start trusts an answer, and whether a copy hears a caller.
bool f_own_peer(const Peer& peer, qint64 holder = 0);

// Sends one byte on a connected socket; whether it went. A peer that has gone fails the send and
// does not end this process (no SIGPIPE).
bool f_byte_send(int fd, char byte);

}  // namespace platform
