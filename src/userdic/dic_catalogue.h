// The user-dictionary catalogue: names (dc_0) in lb_dic_name and attribute lines (dc_1) in
// lb_dic_num, row for row. The files change only through s_dic_list_save; row writes and
// refreshes stay in the lists until then.
#pragma once

#include <QString>

class TfMain;

// Fills lb_dic_name and lb_dic_num from the two catalogue files in the setting's encoding (see
// line_files.h). A file that cannot be read is reported ("File " + path + " cannot be opened.")
// and leaves both lists empty. Selects no row.
void s_dic_list_load(TfMain& f);

// Writes both lists back to the catalogue files through temporary files; a file that cannot be
// written is reported ("s_dic_list_save: File " + path + " cannot be opened.").
void s_dic_list_save(TfMain& f);

// Puts a complete row at `row` (the row count appends) for the current user dictionary number,
// selects it, shows its number, and empties and saves the word lists of that number.
void s_dic_row(TfMain& f, int row, const QString& name, const QString& lock, const QString& stamp,
               const QString& identity, int word_count, const QString& owner);

// Renews the update stamp and the word count (of lb_user_word) of the selected row, and the name
// label; nothing without a selected row. `flag` is 1 from every caller.
void s_dic_touch(TfMain& f, int flag);

// l_user_dic_name := name + " (" + count + " item)" for a count of "1", else " items)".
void s_dic_label(TfMain& f, const QString& name, const QString& line);

// b_dic_edit is enabled unless the lock flag is "1".
void s_dic_lock(TfMain& f, const QString& lock);
