// The history files: UTF-8 with a byte-order mark, one entry a line, newest first, CR LF after
// every line. Read with or without the mark and with any line end.
#pragma once

#include <QString>

class QListWidget;

// Replaces the list's items with the file's lines. A missing or unreadable file leaves the list
// as it was, silently: a first run has no histories.
void s_history_load(QListWidget& list, const QString& path);

// Writes the list's items to the file, replacing it only when everything was written.
// False on failure.
bool f_history_save(const QListWidget& list, const QString& path);
