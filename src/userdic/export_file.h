// The steps the RTF and word-list exports share: the question, the file choice and the write.
#pragma once

#include <QString>
#include <memory>

#include "platform/core/save_target.h"

class TfMain;

// The name of the dictionary chosen in the export dialog, empty when there is no dialog.
QString f_export_dic_name();

// Judges the file that a Save of `chosen` (an absolute path from the save dialog) would write or
// replace (platform/core/save_target.h). Null when it lies in a folder of the installation or is
// one of its files, which are the program's own, and when it cannot be written (its folder cannot
// be opened, or whether it lies in the installation cannot be told): the user is told at once,
// before any further question or work, naming the file and, for a link, the file it leads to, or
// with the system's reason, and nothing is written.
std::unique_ptr<platform::SaveTarget> f_save_target(TfMain& f, const QString& chosen);

// Asks whether the dictionary of the export dialog is to be exported and lets the user choose
// the file, proposing the dictionary's name followed by `suffix` ("/" and "\" in the name
// become "_", so that the proposal stays a plain file name), then judges it (f_save_target). Null
// when the user declines and when the file is refused; the file chosen is the target's path.
std::unique_ptr<platform::SaveTarget> f_export_file_ask(TfMain& f, const QString& suffix,
                                                        const QString& filter);

// Writes `bytes` as the whole file of every Save, replacing the file only when all of it was
// written. A failure is told in one message in the interface language, naming the file as chosen,
// with the system's reason ("File " + path + " cannot be written: Permission denied."), or as
// f_save_target tells a refusal where the target has come to lie in the installation since it was
// judged; and gives false.
bool s_save_target_write(TfMain& f, platform::SaveTarget& target, const QByteArray& bytes);

// Writes `text` as the file's only line, ended by CR LF, in the system code page
// (s_save_target_write).
bool s_export_file_write(TfMain& f, platform::SaveTarget& target, const QString& text);
