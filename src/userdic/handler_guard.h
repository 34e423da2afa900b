// The guard around a handler the user's click runs: memory running out anywhere in it (the checks
// before an operation, an export, the refresh after one) is told once, in the interface language,
// and the program goes on; nothing escapes into the event loop. An operation that ran out of
// memory has told it itself (user_operation.h) and is not told again. The guards take the handler
// as it is, without wrapping it in anything that allocates before the guard stands.
#pragma once

#include <QObject>
#include <new>

#include "mainwin/tf_main.h"
#include "userdic/user_operation.h"

// Tells that memory ran out in a handler, unless an operation told it since `told` (from
// f_memory_failures_told()); `kept`: f_operations_kept() when the handler began.
void s_handler_memory_tell(TfMain& f, long long kept, long long told);
// Tells that memory ran out in a handler that writes only files written whole (the tutor's lists).
void s_list_handler_memory_tell(TfMain& f);

// Runs `handler`; false when memory ran out in it (told).
template <class Handler>
bool f_handler_guarded(TfMain& f, Handler&& handler) {
  const long long kept = f_operations_kept();
  const long long told = f_memory_failures_told();
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    s_handler_memory_tell(f, kept, told);
    return false;
  }
}

// As f_handler_guarded, for handlers that write no user dictionary file, only files written whole
// (the tutor's lists): the message says each file is saved whole or left as it was.
template <class Handler>
bool f_list_handler_guarded(TfMain& f, Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    s_list_handler_memory_tell(f);
    return false;
  }
}

// Connects a control's signal to a handler of the main window through the guard.
template <class Control, class Signal>
void s_on_guarded(TfMain& f, Control* control, Signal signal, void (*handler)(TfMain&)) {
  QObject::connect(control, signal, &f, [&f, handler] { f_handler_guarded(f, [&f, handler] { handler(f); }); });
}
