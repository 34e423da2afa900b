// The exchange file export: the current user dictionary written as one exchange file, from
// the user files that all dictionaries share, under the progress window.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class TfMain;

// One gathered membership: the group's key, and for translations and phrase words the byte key.
struct ExchangeKey {
  int id = 0;
  int byte_key = 0;
};

// The whole export of the dictionary named in the export dialog; the caller brackets it with
// s_ndx_ins_allow 1 and 0. The file is built whole and then replaced in one step, so a failed
// write leaves no partial exchange file ("s_dic_export: File " + path + " cannot be opened.").
void s_dic_export(TfMain& f);

// The ids ascending, each once.
std::vector<int> f_sort_uniq(std::vector<int> ids);

// Appends one group (data block, index block) to `out` and fills its directory pair at
// `dir_pos`; returns dir_pos + 8. `group` is 0..8 in file order (03, 04, 1, 1b, 1c, 61, 681,
// 682, 8). A file that cannot be opened is reported ("f_exp: File " + path + " cannot be
// opened.") and the group is written as if that file held nothing.
int f_exp(TfMain& f, QByteArray& out, int group, int dir_pos);

// The export dialog's exchange-file button: the export inside s_ndx_ins_allow 1 and 0.
void b_fileClick(TfMain& f);

// The export button of the dictionary list: hands the selected dictionary's name and attribute
// line to the export dialog and shows it modally; nothing without a selection.
void b_dic_exportClick(TfMain& f);
