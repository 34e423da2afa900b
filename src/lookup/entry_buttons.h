// The buttons that act on the entry shown last: the bar over the entry pages (full display,
// sound, word forms, separate list windows) and the two partner rows under the Russian page.
#pragma once

class TfMain;

// The whole detail of the current entry (entry page source 10).
void b_detailClick(TfMain& f);
// Plays the entry's sound file; a file that cannot be opened is reported and nothing plays.
void b_voiceClick(TfMain& f);
// Picks the word-forms window's buttons by the current entry and shows the window, modeless:
// a Japanese entry or an adjective ("21") gets the superlative button, a verb ("3…") the four
// participle buttons, anything else none of the five.
void b_henkaClick(TfMain& f);
// The related word and the aspect partner of the current entry; nothing when its id is 0.
void b_tan_genClick(TfMain& f);
void b_impf_wordClick(TfMain& f);
// Toggles the separate translation and phrase list windows. The first opening of a run puts
// them one above the other at the screen's left edge, moves the main window (unless it stands
// at left 0 already) and a visible tutor window to their right, and sets their captions.
void b_sepClick(TfMain& f);

// Connects the six buttons; called once by the main window's constructor.
void s_entry_buttons_connect(TfMain& f);
