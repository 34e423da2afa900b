// Connects a control's signal to a handler of the main window's behaviour, a free function
// taking TfMain&, the shape every subsystem's handlers have.
#pragma once

#include <QObject>

#include "mainwin/tf_main.h"

template <class Control, class Signal>
void s_on(TfMain& f, Control* control, Signal signal, void (*handler)(TfMain&)) {
  QObject::connect(control, signal, &f, [&f, handler] { handler(f); });
}
