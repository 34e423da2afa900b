// How a later start of an installation reaches the copy that holds its lock (instance_lock.h):
// through a local socket in the abstract namespace, named by the lock, so that nothing is left
// on disk when a copy is killed. The call carries nothing: being called means "come forward".
#pragma once

#include <QLocalServer>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// The holder's side: listens on `name` from construction on (an empty name listens nowhere) and
// brings the window set by set_window forward whenever a later start calls; a call before the
// window is shown changes nothing, since the window comes up in front anyway.
class InstanceServer {
 public:
  explicit InstanceServer(const QString& name);
  void set_window(QWidget* window) { window_ = window; }

 private:
  void s_calls_take();

  QLocalServer server_;
  QPointer<QWidget> window_;
};

// A later start's side: calls the holder's server, trying again while the holder is still
// starting up, for at most `wait_ms`. True when the holder took the call. Needs an application
// object, not a display.
bool f_instance_call(const QString& name, int wait_ms);

// Un-minimises a shown top-level window (a maximised one stays so), raises it and makes it the
// active one.
void s_window_forward(QWidget* window);

}  // namespace platform
