// The user-dictionary catalogue: names (dc_0) in lb_dic_name and attribute lines (dc_1) in
// lb_dic_num, row for row. The files change only through s_dic_list_save. A catalogue that could
// not be read whole at start-up, or whose two files disagree in their number of lines, is never
// saved over in that run: saving it from lists that do not hold it would lose the dictionaries.
#pragma once

#include <QString>

class TfMain;

// Fills lb_dic_name and lb_dic_num from the two catalogue files in the setting's encoding (see
// line_files.h). A missing file is reported ("File " + path + " cannot be opened.") and reads as
// empty. A file that exists but cannot be read leaves both lists empty; two files with different
// numbers of lines fill the lists as they are; either is reported once and blocks saving for the
// run. Selects no row.
void s_dic_list_load(TfMain& f);

// Writes both lists back to the catalogue files, both complete before either replaces its old
// file; a failure is reported ("s_dic_list_save: File " + path + " cannot be opened.") and leaves
// both files as they were. Writes nothing, silently, while the catalogue is blocked. True when
// the files now hold the lists.
bool s_dic_list_save(TfMain& f);

// False, with a message, while the catalogue is blocked: adding, renaming, deleting or clearing
// dictionaries would then change user files the catalogue on disk no longer describes.
bool f_dic_list_changeable(TfMain& f);

// Puts a complete row at `row` (the row count appends) for the current user dictionary number,
// selects it, shows its number, and empties and saves the word lists of that number.
void s_dic_row(TfMain& f, int row, const QString& name, const QString& lock, const QString& stamp,
               const QString& identity, int word_count, const QString& owner);

// Renews the update stamp and the word count (of lb_user_word) of the selected row and the name
// label; nothing without a selected row. `flag` is 1 from every caller. The change reaches the
// files when the user-file operation that made it completes, else with the next s_dic_list_save,
// at the latest at shut-down (catalogue_touched).
void s_dic_touch(TfMain& f, int flag);

// l_user_dic_name := name + " (" + count + " item)" for a count of "1", else " items)".
void s_dic_label(TfMain& f, const QString& name, const QString& line);

// b_dic_edit is enabled unless the lock flag is "1".
void s_dic_lock(TfMain& f, const QString& lock);
