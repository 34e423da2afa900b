#include "platform/instance_call.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace platform {

InstanceServer::InstanceServer(const QString& name) {
  if (name.isEmpty()) return;
  server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { s_calls_take(); });
  // Without it the program runs as before; only a later start cannot bring it forward.
  if (!server_.listen(name))
    std::fprintf(stderr, "nelvo: a later start cannot reach this one: %s\n",
                 qPrintable(server_.errorString()));
}

void InstanceServer::s_calls_take() {
  while (QLocalSocket* call = server_.nextPendingConnection()) {
    call->abort();
    call->deleteLater();
  }
  s_window_forward(window_);
}

bool f_instance_call(const QString& name, int wait_ms) {
  const QDeadlineTimer deadline(wait_ms);
  for (;;) {
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name);
    if (socket.waitForConnected(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())))) {
      socket.abort();
      return true;
    }
    if (deadline.hasExpired()) return false;
    // The holder listens once its application object exists, shortly after it took the lock.
    QThread::msleep(100);
  }
}

void s_window_forward(QWidget* window) {
  if (window == nullptr || !window->isVisible()) return;
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->raise();
  window->activateWindow();
}

}  // namespace platform
