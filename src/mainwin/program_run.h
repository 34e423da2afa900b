// The program as its entry runs it, callable from a benchmark that starts the same process.
#pragma once

#include <QString>
#include <functional>

class TfMain;

namespace platform {
class InstanceLock;
}

// Settings that must precede the application object.
void s_program_prepare();

// On an existing application object: sets the platform services, creates the nine windows,
// runs their start-up handlers, shows the main window and runs the event loop until it closes.
// `shown`, when given, runs once the loop has started with the main window shown. A later start
// that calls `instance_name` (instance_call.h; none when empty) brings the main window forward.
// An exception that leaves start-up or the loop is shown in a message box. The result is 0.
int s_program_run(const std::function<void(TfMain&)>& shown = {}, const QString& instance_name = {});

// For a start that found its installation's lock held by a running copy: asks that copy to come
// forward and says so on standard error. It needs no display and touches no file. The result,
// the program's exit status, is 0: the user's nelvo is running.
int s_running_copy_call(int& argc, char** argv, const platform::InstanceLock& lock, const QString& folder);
