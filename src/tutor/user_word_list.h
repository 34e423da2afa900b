// The user's own word list on the page "User's" (lbLevel4): adding the headword shown in the
// main window, deleting, sorting, a new list, and loading and saving it as a user word-list
// file (.vwl). The path and the changed flag live in the main window.
#pragma once

#include <QString>

class TfTutor;

enum class UserSave { Saved, Cancelled, Failed };

// Asks for a file and writes the user list to it. A file that cannot be written is reported
// and, like a file the user would not have replaced, leaves the path and the changed flag as they
// were.
UserSave t_user_save(TfTutor& t);

// 1 to go on, 0 to stop: asks whether to save a changed user list first. The user's Cancel and
// a save that failed stop; Yes with a cancelled save dialog goes on.
int t_user_save_ask(TfTutor& t);

// Shows the folder of `path` in l_ul_path and its file name in l_ul_file_d.
void t_user_path_show(TfTutor& t, const QString& path);
