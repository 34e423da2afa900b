// What the file dialogs are given, turned into what Qt's file dialog takes.
#pragma once

#include <QString>

namespace platform {

// The program's filter texts pair a description with its patterns: "Text File (*.txt)|*.txt|All|*.*",
// patterns separated by ";". Qt wants "Text File (*.txt);;All (*)": the patterns in parentheses
// at the end of each entry, separated by blanks. A pattern list already at the end of a
// description is replaced by the pair's own patterns, which are what the filter applies; "*.*"
// (every file, with or without a dot) becomes "*". A description without patterns is dropped.
QString f_file_dialog_filter(const QString& filter);

// The extension a save dialog adds to a name typed without one: that of the filter's first pattern
// ("*.vwl" gives "vwl"); empty when that pattern names no single extension ("*", "*.*").
QString f_file_dialog_suffix(const QString& filter);

// The name a save dialog with the filter's extension makes of `path`: a file name without a dot
// gets the extension; any other name stays as it is.
QString f_file_dialog_named(const QString& path, const QString& filter);

// Where a file dialog starts. `given` is what the caller names: a folder (ending in "/"), a
// path, a bare file name or nothing. A name without an absolute folder is put in `last_folder`,
// the folder of the file last chosen in this run, or in `home` before any.
QString f_file_dialog_start(const QString& given, const QString& last_folder, const QString& home);

}  // namespace platform
