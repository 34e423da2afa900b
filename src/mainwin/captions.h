// The main window's look in the interface language: captions, the input box's font and the
// maintenance controls.
#pragma once

class TfMain;

// Writes every caption, hint and memo text of the caption table in Japanese when the
// interface-language flag is 1, in English for any other value; then the caption of b_detail
// and the tab of ts_phrase from their caption members. Also titles the two list windows.
void s_ui_captions(TfMain& f);

// Gives eInput the font of the input language that the radios show; a font that already has
// that character set is left alone.
void s_font_input(TfMain& f);

// Shows the maintenance page's tab and its companions exactly while the maintenance switch is on.
void s_mainte_show(TfMain& f);
