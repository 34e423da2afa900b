// The steps the RTF and word-list exports share: the question, the file choice and the write.
#pragma once

#include <QString>

class TfMain;

// The name of the dictionary chosen in the export dialog, empty when there is no dialog.
QString f_export_dic_name();

// Asks whether the dictionary of the export dialog is to be exported and lets the user choose
// the file, proposing the dictionary's name followed by `suffix` ("/" and "\" in the name
// become "_", so that the proposal stays a plain file name). Empty when the user declines, and
// when the file chosen lies in the installation folder or below it, which holds the program's
// own files (the user is told, naming the file): an export writes nothing there.
QString f_export_file_ask(TfMain& f, const QString& suffix, const QString& filter);

// Writes `text` as the file's only line, ended by CR LF, in the system code page, replacing the
// file only when all of it was written. A failure is reported ("File " + path + " cannot be
// written.") and gives false.
bool s_export_file_write(const QString& path, const QString& text);
