// The number reader's page, as the search tries it for Japanese text that finds nothing.
#pragma once

#include <QString>

class TfMain;

// 1 when `text` is a number, date or time expression, whose reading is then shown on the detail
// page; 0 otherwise, and nothing is shown.
int s_num_page(TfMain& f, const QString& text);
