// The program as its entry runs it, callable from a benchmark that starts the same process.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "mainwin/settings_store.h"
#include "platform/core/registry.h"

class TfMain;

namespace platform {
class InstanceLock;
}

// Settings that must precede the application object.
void s_program_prepare();

// On an existing application object: sets the platform services, creates the nine windows,
// runs their start-up handlers on `install_dir` (the folder the entry locked; empty: not
// installed), shows the main window and runs the event loop until it closes. `shown`, when
// given, runs once the loop has started with the main window shown. A later start that calls
// on one of `listeners` (instance_lock.h) brings forward the main window or the box over it.
// An exception that leaves start-up or the loop is shown in a message box. The result is 0.
int s_program_run(const std::function<void(TfMain&)>& shown = {},
                  const QString& install_dir = f_install_dir(platform::Registry()),
                  const std::vector<int>& listeners = {});

// For a start that found its installation held by a running copy (Busy or PathBusy): asks that
// copy to come forward and says on standard error what came of it. It needs no display and
// touches no file. The result, the program's exit status, is 0 only when the copy answered.
int s_running_copy_call(const platform::InstanceLock& lock, const QString& folder);
