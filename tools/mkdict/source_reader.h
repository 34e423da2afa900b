// Reads a source (UTF-8 text, see README.md) into the model. Blank lines and lines whose first
// non-blank character is "#" are skipped; every other line is a section header or belongs to
// the section above it. Nothing is written here: a source with an error produces no output.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "mkdict/source_model.h"

namespace mkdict {

struct SourceError {
  int line = 0;  // 1-based; 0 when the report concerns the whole file
  QString message;
};

// The most bytes a line may hold, its end not counted: room for the longest text, a description
// of 65,535 characters of up to three bytes each, with its fields. A longer line is refused, so
// a source that never ends a line (a device, a pipe) is not read without bound.
constexpr qsizetype kMaxLineBytes = 256 * 1024;

// Reads the file at `path` line by line; the first error found stops the reading, so nothing
// past the first refused line is read.
std::optional<SourceError> s_read_source_file(const QString& path, Source& source);
std::optional<SourceError> s_read_source_text(const QByteArray& text, Source& source);

}  // namespace mkdict
