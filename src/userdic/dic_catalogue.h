// The user-dictionary catalogue: names (dc_0) and attribute lines (dc_1), row for row.
#pragma once

class TfMain;

// Fills lb_dic_name and lb_dic_num from the two catalogue files: UTF-8 in the normal setting
// (maintenance off or Unicode on), falling back to the system code page when the name file
// yields no lines as UTF-8; otherwise the code page. A file that cannot be read is reported
// ("File " + path + " cannot be opened.") and leaves both lists empty.
void s_dic_list_load(TfMain& f);
