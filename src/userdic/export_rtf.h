// The RTF export of a user dictionary: its word pairs as a table, in Russian order (headword,
// part of speech, translation with reading and description) or in Japanese order (Japanese
// word, reading, headword), with the options of the export dialog.
#pragma once

#include <QByteArray>

class TfMain;

// The options of the export dialog that shape the table.
struct RtfExportOptions {
  bool r_hin = true;
  bool r_furi = true;
  bool r_dsc_jp = true;
  bool r_dsc_ru = false;
  bool j_furi = true;
  bool j_dsc_jp = true;
  bool j_dsc_ru = false;
  bool dbl = false;
  bool sort = true;
  bool kei = false;
  int rik = 0;  // 0 combining acute, 1 stress letters in colour
};

// The definition that opens every row of one export: order 0 Russian, 1 Japanese.
QByteArray f_rtf_row_def(const RtfExportOptions& options, int order);

// Asks, lets the user choose the file (the dictionary name + "r.rtf" or "j.rtf" proposed) and
// writes the current dictionary's pairs as an RTF table in the order 0 Russian or 1 Japanese.
void s_dic_export_rtf(TfMain& f, int order);
