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

// What came on `fd` before `deadline`: the answer, the holder's hang-up, or nothing.
InstanceAnswer::Outcome f_answer_read(int fd, const QDeadlineTimer& deadline) {
  using Outcome = InstanceAnswer::Outcome;
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return Outcome::Silent;
    char answer = 0;
    const ssize_t n = ::read(fd, &answer, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n == 1 && answer == kAnswer) return Outcome::Answered;
    return n == 1 ? Outcome::Silent : Outcome::HungUp;
  }
}

InstanceAnswer f_call_on(int fd, qint64 holder, const QDeadlineTimer& deadline) {
  const Peer peer = f_socket_peer(fd);
  InstanceAnswer answer{InstanceAnswer::Outcome::Silent, peer.pid, peer.uid};
  const bool expected = holder != 0 ? peer.pid == holder : peer.uid == static_cast<qint64>(::geteuid());
  if (!expected)
    answer.outcome = InstanceAnswer::Outcome::OtherProcess;
  else if (!f_byte_send(fd, kRequest))
    answer.outcome = InstanceAnswer::Outcome::HungUp;
  else
    answer.outcome = f_answer_read(fd, deadline);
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
  // A main window shown once and hidden now has closed: this copy is ending. The caller hears a
  // hang-up and tries the installation again, instead of hearing that a window came forward.
  if (window_ != nullptr && !window_->isVisible() && order_.f_shown_once(window_)) {
    call->disconnectFromServer();
    return;
  }
  const QPointer<QLocalSocket> guarded(call);
  s_windows_forward(window_, order_.f_above(window_));
  // The window system has done it before the caller hears so.
  QGuiApplication::sync();
  if (guarded.isNull()) return;
  call->write(&kAnswer, 1);
  call->flush();
  call->disconnectFromServer();
}

InstanceAnswer f_instance_call_once(const QString& name, qint64 holder, const QDeadlineTimer& deadline) {
  const int fd = f_name_connect(name);
  if (fd == -EAGAIN) return {};
  if (fd < 0) return {InstanceAnswer::Outcome::Unreachable};
  const InstanceAnswer answer = f_call_on(fd, holder, deadline);
  ::close(fd);
  return answer;
}

InstanceAnswer f_instance_call(const QString& name, qint64 holder, int wait_ms) {
  const QDeadlineTimer deadline(wait_ms);
  for (;;) {
    const InstanceAnswer answer = f_instance_call_once(name, holder, deadline);
    // Connected (the kernel names the peer): the holder's answer, or why it gave none.
    if (answer.pid != 0 || deadline.hasExpired()) return answer;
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
