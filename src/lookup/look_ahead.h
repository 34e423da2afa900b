// The input box and its look-ahead list: while the user types, the list offers the headwords
// that begin with the last typed word (Russian), with the whole text (Japanese), or the Russian
// spellings of a kana reading (with cb_yomi checked).
#pragma once

class TfMain;

// Puts the look-ahead list as the key search left it (f.st.assist) on lbAssistSelect and its
// close button: items, visibility and, when asked for, the font of the input language.
void s_assist_apply(TfMain& f);

// Hides the look-ahead list and its close button.
void s_assist_hide(TfMain& f);

// The look-ahead driver, run on every change of eInput and by cb_pred. While cb_pred is checked:
// the input check, then the list for the text now in eInput by the input language; otherwise
// the list is hidden. Sets f.assist_offset.
void s_pred_list(TfMain& f);

// Handlers of the input box and the list.
void eInputChange(TfMain& f);
void cb_predClick(TfMain& f);
// `key` is the virtual key code of the released key (13 for Enter).
void eInputKeyUp(TfMain& f, int key);
void lbAssistSelectClick(TfMain& f);
void b_AssistSelectClick(TfMain& f);
