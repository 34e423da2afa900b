// The "Translate" menu's items before "Exit", the pop-up menu of eInput and the screen keyboard
// button beside it. The menus keep their English captions in both interface languages.
#pragma once

class TfMain;

// eInput's own single-step undo.
void mmUndo1Click(TfMain& f);
void mmTranslate2Click(TfMain& f);
// Goes to the search page and searches the clipboard's text.
void mmTranslateTextfromClipboard1Click(TfMain& f);
// Both empty eInput; its change event then hides the look-ahead list.
void mmClear1Click(TfMain& f);
void m1Clear1Click(TfMain& f);
// Cut, copy and paste on eInput's selection through the program's clipboard.
void m1Cut1Click(TfMain& f);
void m1Copy1Click(TfMain& f);
void m1Paste1Click(TfMain& f);
void m1SelectAll1Click(TfMain& f);
// Closes the screen keyboard when it is shown, else shows it (modeless).
void SpeedButton1Click(TfMain& f);

// Adds the menu items and the pop-up menu and connects them and the keyboard button; called
// once by the main window's constructor, after its menu bar exists.
void s_edit_menu_build(TfMain& f);
