// TEMPORARY: stands in for the number reader until it lands, which replaces this file. It
// reads no number, so numbers stay plain text on the sample page.
#include "lookup/num_read.h"

QString s_num_read(TfMain&, const QString&, int) { return {}; }
