#include "datacheck/datacheck_connect.h"

#include "datacheck/db_dump.h"
#include "datacheck/db_items_table.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

void s_datacheck_connect(TfMain& f) {
  for (const char16_t* item : kDbItems) f.lbDB->addItem(QString::fromUtf16(item));
  const auto on = [&f](auto* sender, auto signal, void (*handler)(TfMain&)) {
    QObject::connect(sender, signal, &f, [&f, handler] { handler(f); });
  };
  on(f.lbDB, &platform::ListBox::user_clicked, lbDBClick);
  on(f.b_disp, &QPushButton::clicked, b_dispClick);
}
