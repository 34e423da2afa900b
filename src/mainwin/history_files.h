// The history files: UTF-8 with a byte-order mark, one entry a line, newest first, CR LF after
// every line. Read as the other line files are: with or without the mark, any line end, and a
// file without the mark that is not valid UTF-8 in the code page (as earlier releases and other
// editors wrote them).
#pragma once

#include <QString>

class QListWidget;

// Replaces the list's items with the file's lines. A line the file's encoding cannot read is
// left out, so that it never comes back in place of what it held. A missing or unreadable file
// leaves the list as it was, silently: a first run has no histories.
void s_history_load(QListWidget& list, const QString& path);

// Writes the list's items to the file, replacing it only when everything was written. A file
// that already reads as these items is left as it is, so a history the user did not change
// keeps its bytes (its encoding, and any line that could not be read); a file that exists but
// cannot be read is not saved over. False when the file was not written for either reason.
bool f_history_save(const QListWidget& list, const QString& path);
