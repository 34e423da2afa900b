// The RTF scratch file "sample" of the installation folder: one paragraph in bold, rewritten on
// every call and shown at once in the entry page's small rich-edit boxes. It is scratch, like
// the page files: written without a sync, and its reader takes the document from here rather
// than reading the file back.
#pragma once

#include <QByteArray>

#include "data/main_state.h"

namespace data {

// The scratch file as written: its path, empty when it could not be written, and the document.
struct RtfLine {
  QString path;
  QByteArray rtf;
};

// Writes the RTF header, the language and font switch (Russian font 0, or Japanese font 1),
// "\fs" + the font size text, "\b", the runs and "\b0\par}", then CR LF. A file that cannot be
// written is reported ("f_rtf_line: File " + path + " cannot be opened.") and gives an empty
// path.
RtfLine f_rtf_line(MainState& m, const QByteArray& runs, bool japanese, const QString& font_size);

// The scratch file holding the headword `i_mid` in colour style (i_mid2tan1, kind 8).
RtfLine f_head_rtf(MainState& m, int i_mid, const QString& font_size);

}  // namespace data
