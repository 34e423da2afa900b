// TEMPORARY: stands in for the shape readers that have not landed yet; each one that lands
// removes its function here. A reader here refuses everything, so its shapes read as no number.
#include "numbers/shape_readers.h"

QString f_time_read(TfMain&, const QString&, const QString&, const QString&, const QString&, int) {
  return {};
}
