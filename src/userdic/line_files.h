// The line files of the user dictionaries (catalogue and word lists) come in pairs read and
// written together. They are UTF-8 with the byte-order mark in the normal setting, and in the
// system code page only while the maintenance switch is on and the Unicode switch is off.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class TfMain;

// True in the normal setting: maintenance off or Unicode on.
bool f_line_files_unicode(const TfMain& f);

// Reads a pair of line files. In the normal setting as UTF-8; when the first file then yields
// no lines, both are read again with a byte-order mark honoured and the code page otherwise, so
// that files of earlier releases are still read. nullopt when either file cannot be read.
std::optional<std::pair<QStringList, QStringList>> f_line_pair_load(const TfMain& f,
                                                                    const QString& first_path,
                                                                    const QString& second_path);

// Writes one line file in the encoding of the setting; false when it could not be written.
bool s_line_file_save(const TfMain& f, const QString& path, const QStringList& lines);
