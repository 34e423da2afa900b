// The program as its entry runs it, callable from a benchmark that starts the same process.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "mainwin/settings_store.h"
#include "platform/core/registry.h"

class TfMain;

namespace platform {
class InstanceLock;
}

// Settings that must precede the application object.
void s_program_prepare();

// The program's application object, whose event delivery is the last catch: memory running out in
// an event's handlers that no handler's guard caught (handler_guard.h) is told as the guard tells
// it, and the event loop, and any box or dialog running its own, goes on. Nothing is let through
// the toolkit, which cannot unwind a dialog's loop.
class ProgramApplication : public QApplication {
 public:
  ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers one event through `deliver` (the toolkit's delivery) as ProgramApplication does: false,
// with memory running out told, when it ran out (`main` is the main window, null before it is made
// or after it is gone: then standard error tells it), and with any other exception's text shown.
bool f_event_delivered(TfMain* main, bool (*deliver)(void* context), void* context);

// On an existing application object: sets the platform services, creates the nine windows,
// runs their start-up handlers on `install_dir` (the folder the entry locked; empty: not
// installed), shows the main window and runs the event loop until it closes. `shown`, when
// given, runs once the loop has started with the main window shown. A later start that calls
// on one of `listeners` (instance_lock.h) brings forward the main window or the box over it.
// An exception that leaves start-up is shown in a message box; one in the loop is the
// application's (ProgramApplication), when it is one. The result is 0.
int s_program_run(const std::function<void(TfMain&)>& shown = {},
                  const QString& install_dir = f_install_dir(platform::Registry()),
                  const std::vector<int>& listeners = {});

// This start's claim on the installation spelt `folder`: the lock to run under (Held, or None
// when there is nothing to guard), or, when a running copy holds the installation, the lock cannot
// be taken or what holds its lock file is no copy, no lock and the program's exit status after
// saying on standard error what came of it. A running copy is asked to come forward (0 only when
// it answered); when the call reaches no copy (it hangs up, stops listening, or has ended), the
// lock is tried again until the wait is over, and once more after the last call, so a copy that
// ends or is killed meanwhile leaves this start to run. It needs no display, and touches no file
// of the installation.
struct FirstCopy {
  std::unique_ptr<platform::InstanceLock> lock;
  int status = 0;
};
FirstCopy f_first_copy(const QString& folder);
