// Shows the program's own one-line RTF documents in a rich edit. Qt reads no RTF, and these
// files use a small subset only: the fixed header, "\uN\'20" characters, "\lang", "\f" (font 0
// Russian, 1 Japanese, 2 Western), "\fs" (half points), "\cf" (colour 1 red, 2 blue, 3 green),
// "\b" / "\b0" and "\par". Other control words and groups are skipped.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "data/rtf_line.h"

class QTextEdit;

struct RtfRun {
  QString text;
  int font = 0;
  int size = 0;    // half points; 0 when none was given
  int colour = 0;  // 0 default, 1 red, 2 blue, 3 green
  bool bold = false;
};

// The text runs of an RTF document, each with the character formatting in force; a "\par"
// ends a paragraph with "\n".
std::vector<RtfRun> f_rtf_runs(const QByteArray& rtf);

// Shows the RTF scratch file just written in the edit, replacing its text. A file that could not
// be written empties the edit and gives false.
bool s_rtf_load(QTextEdit* edit, const data::RtfLine& line);
