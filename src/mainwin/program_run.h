// The program as its entry runs it, callable from a benchmark that starts the same process.
#pragma once

#include <functional>

class TfMain;

// Settings that must precede the application object.
void s_program_prepare();

// On an existing application object: sets the platform services, creates the nine windows,
// runs their start-up handlers, shows the main window and runs the event loop until it closes.
// `shown`, when given, runs once the loop has started with the main window shown. An exception
// that leaves start-up or the loop is shown in a message box. The result is 0.
int s_program_run(const std::function<void(TfMain&)>& shown = {});
