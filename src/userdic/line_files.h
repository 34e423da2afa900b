// The line files of the user dictionaries (catalogue and word lists) come in pairs read and
// written together, line k of one file belonging to line k of the other. They are UTF-8 with the
// byte-order mark in the normal setting, and in the system code page only while the maintenance
// switch is on and the Unicode switch is off.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/text_file.h"

class TfMain;

// True in the normal setting: maintenance off or Unicode on.
bool f_line_files_unicode(const TfMain& f);

struct LineFile {
  QString path;
  platform::FileRead state = platform::FileRead::Missing;
  QStringList lines;  // empty unless Read
};

struct LinePair {
  LineFile first, second;
};

// Why a pair read from disk must not be saved over.
enum class LinePairFault { None, Unreadable, Uneven };

// Reads a pair of line files. In the normal setting a file without a byte-order mark is UTF-8
// when it is valid UTF-8 and otherwise the code page, so that files of earlier releases are still
// read; in the code-page setting a byte-order mark is honoured and the code page taken otherwise.
// An invalid sequence becomes U+FFFD in its own line; the other lines are kept.
LinePair f_line_pair_load(const TfMain& f, const QString& first_path, const QString& second_path);

// Unreadable when either file exists but could not be read whole; Uneven when the two files hold
// different numbers of lines (a missing file holds none).
LinePairFault f_line_pair_fault(const LinePair& pair);

// The one message for a pair that is not saved over in this run.
void s_line_pair_fault_msg(TfMain& f, const LinePair& pair, LinePairFault fault);

// Writes both files in the encoding of the setting, both complete before either replaces its
// old file (see platform::write_lines_together). Empty on success, else the path that failed.
QString f_line_pair_save(const TfMain& f, const QString& first_path, const QStringList& first_lines,
                         const QString& second_path, const QStringList& second_lines);
