// The tutor window's life: captions and fonts, the closing that saves its lists, and the main
// window's two commands that open it.
#pragma once

class TfMain;
class TfTutor;

// Saves the level lists, copies the window size into the main window's labels lTutorWidth and
// lTutorHeight and, on the phrasebook page, a changed section. Nothing while not installed.
void t_close_save(TfTutor& t);

// Every caption and hint: language 1 Japanese, any other English.
void t_caption(TfTutor& t, int language);

// Font sizes by the main window's touch-pad setting.
void t_font_size(TfTutor& t);

// The search page's tutor button and the menu command "Exercise": opens the tutor on the word
// lists, or, while it is open on a list with items, draws an item and looks it up.
void b_tutorClick(TfMain& f);

// The menu command "Phrasebook": opens the tutor on the phrasebook page.
void mmPhasebook1Click(TfMain& f);
