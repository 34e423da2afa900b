// Text lists as the program stores them: UTF-8 with a byte-order mark and CR LF after every
// line, or the system code page (CP932). Reading accepts CR, LF or CR LF and a file with or
// without the byte-order mark; a line break at the end adds no empty line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

enum class TextEncoding { Utf8, CodePage };

// nullopt when the file cannot be opened or read.
std::optional<QStringList> read_lines(const QString& path, TextEncoding encoding);

// Writes every line followed by CR LF (UTF-8 files begin with EF BB BF), through a temporary
// file that replaces `path` only when everything was written. False on any failure.
bool write_lines(const QString& path, const QStringList& lines, TextEncoding encoding);

// As write_lines, for scratch files rebuilt on every use (the page files): the temporary file
// replaces `path` without a sync, so after a crash the file may hold the old text or nothing,
// never a mix. False on any failure, with `path` as it was.
bool write_scratch_lines(const QString& path, const QStringList& lines, TextEncoding encoding);

// Splits text at CR LF, CR or LF; a break at the very end adds no empty line.
QStringList split_lines(const QString& text);

// The system code page (CP932) in both directions. Characters it lacks become "?".
QByteArray to_code_page(const QString& text);
QString from_code_page(const QByteArray& bytes);

}  // namespace platform
