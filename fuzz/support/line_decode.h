// The lines a line file holds, decoded here rather than by the program's readers, so that the
// fuzz targets can tell a reader or writer that loses lines from one that keeps them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fuzz_support {

// Which encodings a kind of line file may be in. A UTF-8 byte-order mark always means UTF-8.
struct LineEncodings {
  bool code_page = true;         // without a mark and not valid UTF-8: the code page (CP932)
  bool utf16_marks = false;      // FF FE and FE FF mean UTF-16 (the tutor's word lists)
  bool ascii_code_page = false;  // pure ASCII is read in the code page rather than as UTF-8
};

struct FileLines {
  QStringList lines;
  // Per line: its bytes are not valid in the file's encoding (or already hold U+FFFD), so no
  // reader can give it back as it stood.
  QList<bool> damaged;
  bool f_decodable() const { return !damaged.contains(true); }
  // The lines that are not damaged, in order.
  QStringList f_clean() const;
};

// Lines end at CR LF, CR or LF; a line end at the very end adds no line.
FileLines f_file_lines(const QByteArray& bytes, const LineEncodings& encodings);

// Empty when `after` holds the undamaged lines of `before` as they were and in their order, with
// each damaged line kept in any form or left out; else what differs, for the report.
QString f_clean_lines_differ(const FileLines& before, const FileLines& after);

}  // namespace fuzz_support
