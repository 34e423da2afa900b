// The registration page and the list pages: moving between them, loading a stored pair into the
// form, the user-dictionary switch radios and the menu command that opens the pages.
#pragma once

class TfMain;

// Loads the pair of the selected word-list line into the registration page and keeps a copy of
// its state in the maintenance labels. Nothing without a selected line.
void s_word_load(TfMain& f);

void b_word_addClick(TfMain& f);
void b_word_cancelClick(TfMain& f);
void b_word_editClick(TfMain& f);
void lb_user_wordDblClick(TfMain& f);
void rbUserDic1Click(TfMain& f);
void rbUserDic0Click(TfMain& f);
void UserDic1Click(TfMain& f);
