// How a later start of an installation reaches the copy that holds its lock (instance_lock.h):
// it connects to a name the holder listens on, sends one request byte and waits for one answer
// byte. The holder answers only once it has brought forward what its user must see, so a frozen
// or busy copy gives no answer, though the kernel took the connection for it.
#pragma once

#include <QDeadlineTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/window_order.h"

namespace platform {

// The holder's side: takes calls on the listening sockets it is given (copies of them, from
// construction on) and answers each once it has brought forward, with s_windows_forward, the
// window set by set_window, the windows that stood above it in their order, and the modal box
// open over it or before it. It learns the order of the windows shown from its construction on.
// It hangs up at once on a caller of another user, and on any caller beyond the few it keeps
// waiting for their request, and drops a call whose request does not come soon: no caller can
// use up its files.
class InstanceServer {
 public:
  explicit InstanceServer(const std::vector<int>& listeners);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;
  void set_window(QWidget* window) { window_ = window; }
  // Runs after each time the window set has been brought forward, before the caller hears so; not
  // once that window is gone.
  void set_forwarded(std::function<void()> forwarded) { forwarded_ = std::move(forwarded); }

 private:
  struct Call;
  void s_calls_take(QSocketNotifier* listener);
  void s_call_read(Call* call);
  void s_call_answer(std::unique_ptr<Call> call);
  std::unique_ptr<Call> f_call_taken(Call* call);
  void s_quiet_calls_drop();

  std::vector<std::unique_ptr<QSocketNotifier>> listeners_;
  std::vector<std::unique_ptr<Call>> calls_;  // taken, waiting for their request
  QTimer sweep_;
  QPointer<QWidget> window_;
  std::function<void()> forwarded_;
  WindowOrder order_;
};

struct InstanceAnswer {
  enum class Outcome {
    Answered,      // the holder brought its window forward
    Silent,        // no answer within the time, or the holder's queue stayed full
    HungUp,        // the holder closed the call without an answer: it is ending, or has ended
    Unreachable,   // no one listened on the name
    OtherUser,     // the installation's holder is another user's process; nothing was asked of it
    OtherProcess,  // the name's holder is not the expected process; nothing was asked of it
    Unnamed,       // the installation's holder cannot be named, and no process of this user answers
                   // for it by its name; nothing was asked
  };
  Outcome outcome = Outcome::Silent;
  qint64 pid = 0;  // the name's holder, once connected
  qint64 uid = -1;
};

// A later start's side: one call of the copy listening on `name`, waiting for its answer until
// `deadline`. Only a process of this user is asked (f_own_peer): `holder` itself, still running,
// when it is not 0; any other process holding the name is told as OtherProcess, and so is one that
// takes no call (bound only, or its queue full) when the system tells that it is another user's:
// then `pid` is 0.
InstanceAnswer f_instance_call_once(const QString& name, qint64 holder, const QDeadlineTimer& deadline);

// The same, trying again while no one listens yet or the queue is full, for at most `wait_ms` in
// all.
InstanceAnswer f_instance_call(const QString& name, qint64 holder, int wait_ms);

// Brings forward what the user must see, bottom first: `main` when it is shown, then the shown
// windows of `above` in their order, and last the modal box or dialog that is open, if any (a box
// of start-up may be open before `main` shows). The topmost of them becomes the active window.
void s_windows_forward(QWidget* main, const QList<QWidget*>& above);

}  // namespace platform
