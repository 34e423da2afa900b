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

// Reads the file at `path`; the first error found stops the reading.
std::optional<SourceError> s_read_source_file(const QString& path, Source& source);
std::optional<SourceError> s_read_source_text(const QByteArray& text, Source& source);

}  // namespace mkdict
