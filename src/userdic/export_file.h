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
// be opened, its user may not write there as the system answers, or whether it lies in the
// installation cannot be told): the user is told at once,
// before any further question or work, naming the file and, for a link, the file it leads to, or
// with the system's reason, and nothing is written.
std::unique_ptr<platform::SaveTarget> f_save_target(TfMain& f, const QString& chosen);

// The file a Save writes under `named`, the name `confirmed` (the one the file dialog confirmed)
// with what the Save adds to it. Judged first (f_save_target); then, where the two names differ and
// `named` is an existing file, the user is asked whether to replace it, as the dialog asks of the
// name it confirms. Null when refused or when the user answers No: nothing is written then.
std::unique_ptr<platform::SaveTarget> f_save_target_named(TfMain& f, const QString& confirmed,
                                                          const QString& named);

// Asks whether the dictionary of the export dialog is to be exported and lets the user choose
// the file, proposing the dictionary's name followed by `suffix` ("/" and "\" in the name
// become "_", so that the proposal stays a plain file name). A name chosen without an extension
// gets the filter's (f_file_dialog_named); the file is then judged and, where the name changed,
// asked about (f_save_target_named). Null when the user declines and when the file is refused; the
// file written is the target's path.
std::unique_ptr<platform::SaveTarget> f_export_file_ask(TfMain& f, const QString& suffix,
                                                        const QString& filter);

// Writes `bytes` as the whole file of every Save, replacing the file only when all of it was
// written, and tells the result (f_save_written_told): true when the Save is complete.
bool s_save_target_write(TfMain& f, platform::SaveTarget& target, const QByteArray& bytes);

// Tells the user what `written`, the result of the target's write, leaves to know, in one message in
// the interface language naming the file as chosen, with the system's reason: a failure ("File " +
// path + " cannot be written: Permission denied."), why the old file's access list or the folder's
// sticky bit stood in the way, a refusal as f_save_target tells it where the target has come to lie
// in the installation since it was judged, or a file written but perhaps not yet on the disk. True
// only for a complete Save, which tells nothing. A written file's folder is where the next save
// dialog starts (Dialogs::s_save_written).
bool f_save_written_told(TfMain& f, const platform::SaveTarget& target,
                         const platform::SaveTarget::Written& written);

// Writes `text` as the file's only line, ended by CR LF, in the system code page
// (s_save_target_write).
bool s_export_file_write(TfMain& f, platform::SaveTarget& target, const QString& text);
