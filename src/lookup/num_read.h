// The inline reading of a number expression that the sample page puts into a number's block.
#pragma once

#include <QString>

class TfMain;

// The HTML reading of the number, date or time expression `text` in Russian words with its
// Japanese reading; "" when the text is no number expression. Mode 1: the inline form.
QString s_num_read(TfMain& f, const QString& text, int mode);
