#include "lookup/result_lists.h"

#include "mainwin/tf_main.h"

void s_sel_count(TfMain& f, int found) {
  f.lbSelA->setText(found != 0 ? QStringLiteral("[1/%1]").arg(f.lbSelect->count()) : QStringLiteral("[0/0]"));
}
