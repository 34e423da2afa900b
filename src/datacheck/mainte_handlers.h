// The small tools of the maintenance page: the memo, the catalogue lines, the user word check,
// the OS-language radios.
#pragma once

class TfMain;

void b_clear_memo2Click(TfMain& f);
// Appends the chosen catalogue line to Memo2 on a line of its own.
void lb_dic_numClick(TfMain& f);
// Searches the Russian word of the registration form on the search page.
void b_mnt_user_word_chkClick(TfMain& f);
void rbOSLangMode0Click(TfMain& f);
void rbOSLangMode1Click(TfMain& f);
