// TEMPORARY: stands in for the number reader until it lands, which replaces this file. It
// reads no number, so it shows nothing.
#include "lookup/num_page.h"

int s_num_page(TfMain&, const QString&) { return 0; }
