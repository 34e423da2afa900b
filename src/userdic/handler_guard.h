// The guard around a handler the user's click runs: memory running out anywhere in it (the checks
// before an operation, an export, the refresh after one) is told once, in the interface language,
// and the program goes on; nothing escapes into the event loop. An operation that ran out of
// memory has told it itself (user_operation.h) and is not told again.
#pragma once

#include <QObject>
#include <functional>

#include "mainwin/tf_main.h"

// Runs `handler`; false when memory ran out in it (told).
bool f_handler_guarded(TfMain& f, const std::function<void()>& handler);

// As f_handler_guarded, for handlers that write no user dictionary file, only files written whole
// (the tutor's lists): the message says each file is saved whole or left as it was.
bool f_list_handler_guarded(TfMain& f, const std::function<void()>& handler);

// Connects a control's signal to a handler of the main window through the guard.
template <class Control, class Signal>
void s_on_guarded(TfMain& f, Control* control, Signal signal, void (*handler)(TfMain&)) {
  QObject::connect(control, signal, &f, [&f, handler] { f_handler_guarded(f, [&f, handler] { handler(f); }); });
}
