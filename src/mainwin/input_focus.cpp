#include "mainwin/input_focus.h"

#include "mainwin/tf_main.h"
#include "platform/widgets.h"

void s_input_focus(TfMain& f) {
  if (f.PageControl2->currentWidget() == f.ts_find) f.eInput->setFocus(Qt::OtherFocusReason);
}

void s_input_focus_connect(TfMain& f) {
  QObject::connect(f.PageControl2, &QTabWidget::currentChanged, &f, [&f] {
    if (f.PageControl2->currentWidget() != f.ts_find) return;
    // Marked whole, the last word gives way to the next one typed, which is then the one looked up.
    f.eInput->selectAll();
    s_input_focus(f);
  });
}
