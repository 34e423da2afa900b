#include "platform/instance_call.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>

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
  if (!f_own_peer(peer, holder))
    answer.outcome = InstanceAnswer::Outcome::OtherProcess;
  else if (!f_byte_send(fd, kRequest))
    answer.outcome = InstanceAnswer::Outcome::HungUp;
  else
    answer.outcome = f_answer_read(fd, deadline);
  return answer;
}

// A copy keeps this many calls waiting for their request; a later start sends its request as soon
// as it has connected, so only a stray or hostile caller waits longer than a moment.
constexpr size_t kCallsKept = 4;
constexpr int kRequestWaitMs = 2000;
// Connections taken in one turn of the event loop: a flood of them leaves the windows their turns.
constexpr int kTakenAtOnce = 64;
// With no descriptor left for a call, the queue waits this long before the copy tries again.
constexpr int kFilesOutRetryMs = 1000;

// Ends a notifier that may be in its own signal: it signals nothing more, and is deleted once that
// signal has returned.
void s_notifier_end(QSocketNotifier* notifier) {
  notifier->setEnabled(false);
  notifier->disconnect();
  notifier->deleteLater();
}

}  // namespace

// A caller of this user, taken and waiting for its request. Hung up when it goes.
struct InstanceServer::Call {
  explicit Call(int descriptor)
      : fd(descriptor), notifier(new QSocketNotifier(descriptor, QSocketNotifier::Read)) {}
  ~Call() {
    // The event loop stops watching the descriptor before it is closed and may be reused.
    s_notifier_end(notifier);
    ::close(fd);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  int fd;
  QSocketNotifier* notifier;
  QDeadlineTimer deadline{kRequestWaitMs};
};

InstanceServer::InstanceServer(const std::vector<int>& listeners) {
  for (const int listener : listeners) {
    // The server closes what it listens on; the lock keeps the name by its own descriptor.
    const int copy = ::fcntl(listener, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) continue;
    // Calls are taken until none is left, never waiting for one.
    if (::fcntl(copy, F_SETFL, ::fcntl(copy, F_GETFL) | O_NONBLOCK) != 0) {
      ::close(copy);
      continue;
    }
    auto notifier = std::make_unique<QSocketNotifier>(copy, QSocketNotifier::Read);
    QSocketNotifier* n = notifier.get();
    QObject::connect(n, &QSocketNotifier::activated, n, [this, n] { s_calls_take(n); });
    listeners_.push_back(std::move(notifier));
  }
  sweep_.setInterval(kRequestWaitMs / 4);
  QObject::connect(&sweep_, &QTimer::timeout, &sweep_, [this] { s_quiet_calls_drop(); });
}

InstanceServer::~InstanceServer() {
  calls_.clear();
  for (const std::unique_ptr<QSocketNotifier>& listener : listeners_) {
    listener->setEnabled(false);
    ::close(static_cast<int>(listener->socket()));
  }
}

void InstanceServer::s_calls_take(QSocketNotifier* listener) {
  const int fd = static_cast<int>(listener->socket());
  for (int taken = 0; taken < kTakenAtOnce; ++taken) {
    const int call = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (call < 0) {
      const int error = errno;
      if (error == EINTR || error == ECONNABORTED) continue;
      if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
        // The calls wait in the queue meanwhile, instead of waking this loop at once again.
        listener->setEnabled(false);
        QTimer::singleShot(kFilesOutRetryMs, listener, [listener] { listener->setEnabled(true); });
      }
      return;
    }
    // Another user's process hears nothing; calls beyond the few kept are hung up, and the start
    // that made one tries again.
    if (!f_own_peer(f_socket_peer(call)) || calls_.size() >= kCallsKept) {
      ::close(call);
      continue;
    }
    auto kept = std::make_unique<Call>(call);
    Call* c = kept.get();
    QObject::connect(c->notifier, &QSocketNotifier::activated, c->notifier, [this, c] { s_call_read(c); });
    calls_.push_back(std::move(kept));
    if (!sweep_.isActive()) sweep_.start();
  }
}

std::unique_ptr<InstanceServer::Call> InstanceServer::f_call_taken(Call* call) {
  const auto it = std::find_if(calls_.begin(), calls_.end(),
                               [call](const std::unique_ptr<Call>& c) { return c.get() == call; });
  if (it == calls_.end()) return nullptr;
  std::unique_ptr<Call> taken = std::move(*it);
  calls_.erase(it);
  return taken;
}

void InstanceServer::s_call_read(Call* call) {
  char bytes[64];
  const ssize_t n = ::read(call->fd, bytes, sizeof(bytes));
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  std::unique_ptr<Call> taken = f_call_taken(call);
  if (taken == nullptr) return;
  if (n > 0 && std::memchr(bytes, kRequest, static_cast<size_t>(n)) != nullptr) {
    s_call_answer(std::move(taken));
    return;
  }
  // Anything but the request waits for it among the calls kept; an end or an error goes.
  if (n > 0) calls_.push_back(std::move(taken));
}

void InstanceServer::s_call_answer(std::unique_ptr<Call> call) {
  call->notifier->setEnabled(false);
  // A main window shown once and hidden now has closed: this copy is ending. The caller hears a
  // hang-up and tries the installation again, instead of hearing that a window came forward.
  if (window_ != nullptr && !window_->isVisible() && order_.f_shown_once(window_)) return;
  s_windows_forward(window_, order_.f_above(window_));
  if (forwarded_ && window_ != nullptr) forwarded_();
  // The window system has done it before the caller hears so.
  QGuiApplication::sync();
  f_byte_send(call->fd, kAnswer);
}

void InstanceServer::s_quiet_calls_drop() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const std::unique_ptr<Call>& c) { return c->deadline.hasExpired(); }),
               calls_.end());
  if (calls_.empty()) sweep_.stop();
}

InstanceAnswer f_instance_call_once(const QString& name, qint64 holder, const QDeadlineTimer& deadline) {
  const int fd = f_name_connect(name);
  if (fd < 0) {
    // A name that takes no call may be held all the same: by another user's process, the
    // kernel's list tells, which is no copy of this user's.
    const NameHolder held = f_name_holder(name);
    if (held.bound && held.uid >= 0 && held.uid != static_cast<qint64>(::geteuid()))
      return {InstanceAnswer::Outcome::OtherProcess, 0, held.uid};
    return fd == -EAGAIN ? InstanceAnswer() : InstanceAnswer{InstanceAnswer::Outcome::Unreachable};
  }
  const InstanceAnswer answer = f_call_on(fd, holder, deadline);
  ::close(fd);
  return answer;
}

InstanceAnswer f_instance_call(const QString& name, qint64 holder, int wait_ms) {
  const QDeadlineTimer deadline(wait_ms);
  for (;;) {
    const InstanceAnswer answer = f_instance_call_once(name, holder, deadline);
    // Connected (the kernel names the peer): the holder's answer, or why it gave none.
    if (answer.pid != 0 || answer.outcome == InstanceAnswer::Outcome::OtherProcess || deadline.hasExpired())
      return answer;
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
