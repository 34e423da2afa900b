// The dictionary list page: adding, renaming, deleting and selecting user dictionaries, the
// word-list page's state, and clearing all user dictionaries from the settings page.
#pragma once

class TfMain;

void b_dic_addClick(TfMain& f);
void b_dic_delClick(TfMain& f);
void b_dic_editClick(TfMain& f);
void b_ud_resetClick(TfMain& f);
void lb_dic_nameClick(TfMain& f);
void lb_dic_nameDblClick(TfMain& f);
void PageControl1Change(TfMain& f);

// Makes the selected catalogue row the current dictionary, its word-list tab shown.
void s_dic_select(TfMain& f);

// With the word-list page shown: its buttons follow the lock and the lists are loaded from the
// current dictionary's files; with the other page shown: the lists are saved.
void s_dic_page(TfMain& f);
