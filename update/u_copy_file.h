// Puts a copy of one file in place of another.
#pragma once

#include <QByteArray>

// Copies `source` over `target` (8-bit paths in the local file-name encoding). The copy is
// written to a new temporary file beside `target`, given the mode of the file it replaces (0755
// when there is none) and renamed over `target` only once every byte is written and flushed, so
// `target` is either the old file or the whole new one.
// Returns false, with no temporary file left behind and `target` untouched, when the copy did not
// happen: `source` missing, not a regular file, empty, or the same file as `target`; or any
// read, write, flush, close or rename failing.
bool u_copy_file(const QByteArray& source, const QByteArray& target);
