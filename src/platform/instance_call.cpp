#include "platform/instance_call.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>
#include <cerrno>

#include "platform/instance_socket.h"

namespace platform {

namespace {

const char kRequest = 'F';  // "come forward"
const char kAnswer = 'Y';   // "done"

// Whether the answer came on `fd` before `deadline`.
bool f_answer_read(int fd, const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char answer = 0;
    const ssize_t n = ::read(fd, &answer, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return n == 1 && answer == kAnswer;
  }
}

InstanceAnswer f_call_on(int fd, qint64 holder, const QDeadlineTimer& deadline) {
  const Peer peer = f_socket_peer(fd);
  InstanceAnswer answer{InstanceAnswer::Outcome::Silent, peer.pid, peer.uid};
  if (peer.uid != static_cast<qint64>(::geteuid()))
    answer.outcome = InstanceAnswer::Outcome::OtherUser;
  else if (holder != 0 && peer.pid != holder)
    answer.outcome = InstanceAnswer::Outcome::OtherProcess;
  else if (::write(fd, &kRequest, 1) == 1 && f_answer_read(fd, deadline))
    answer.outcome = InstanceAnswer::Outcome::Answered;
  return answer;
}

}  // namespace

InstanceServer::InstanceServer(const std::vector<int>& listeners) {
  for (const int listener : listeners) {
    // The server closes what it listens on; the lock keeps the name by its own descriptor.
    const int copy = ::fcntl(listener, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) continue;
    auto server = std::make_unique<QLocalServer>();
    QLocalServer* s = server.get();
    QObject::connect(s, &QLocalServer::newConnection, s, [this, s] { s_calls_take(s); });
    if (!s->listen(copy)) {
      ::close(copy);
      continue;
    }
    servers_.push_back(std::move(server));
  }
}

void InstanceServer::s_calls_take(QLocalServer* server) {
  while (QLocalSocket* call = server->nextPendingConnection()) {
    QObject::connect(call, &QLocalSocket::disconnected, call, &QObject::deleteLater);
    QObject::connect(call, &QLocalSocket::readyRead, call, [this, call] { s_call_answer(call); });
    if (call->bytesAvailable() > 0) s_call_answer(call);
  }
}

void InstanceServer::s_call_answer(QLocalSocket* call) {
  if (!call->readAll().contains(kRequest)) return;
  const QPointer<QLocalSocket> guarded(call);
  s_windows_forward(window_, order_.f_above(window_));
  // The window system has done it before the caller hears so.
  QGuiApplication::sync();
  if (guarded.isNull()) return;
  call->write(&kAnswer, 1);
  call->flush();
  call->disconnectFromServer();
}

InstanceAnswer f_instance_call(const QString& name, qint64 holder, int wait_ms) {
  const QDeadlineTimer deadline(wait_ms);
  for (;;) {
    const int fd = f_name_connect(name);
    if (fd >= 0) {
      const InstanceAnswer answer = f_call_on(fd, holder, deadline);
      ::close(fd);
      return answer;
    }
    if (deadline.hasExpired()) return {};
    // No one listens yet (a holder between its lock and its name), or its queue is full.
    QThread::msleep(100);
  }
}

namespace {

// Un-minimises a shown top-level window (a maximised one stays so) and raises it.
void s_window_raise(QWidget* window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
}

}  // namespace

void s_windows_forward(QWidget* main, const QList<QWidget*>& above) {
  QWidget* modal = QApplication::activeModalWidget();
  // Bottom first: each window raised after those it stood above stays above them.
  QList<QWidget*> order;
  if (main != nullptr && main->isVisible()) order.append(main);
  for (QWidget* w : above)
    if (w != main && w != modal && w->isVisible()) order.append(w);
  if (modal != nullptr && modal->isVisible()) order.append(modal);
  if (order.isEmpty()) return;
  for (QWidget* w : order) s_window_raise(w);
  order.last()->activateWindow();
}

}  // namespace platform
