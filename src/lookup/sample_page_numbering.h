// The number display button of the sample page: rewrites the kept text page with or without
// the word numbers, saves it and shows the frame page again.
#pragma once

#include <QString>

class TfMain;

// Toggles bNumDisp between "ON" and "OFF" and rewrites the sample page buffer to match. Nothing
// happens (the caption stays) while the buffer is empty.
void bNumDispClick(TfMain& f);

// The text page with every numbered word link made plain, or the reverse.
QString f_numbers_removed(const QString& page);
QString f_numbers_added(const QString& page);
