// The level lists lv_0.mp3 to lv_4.mp3 of the data folder: "Level 1" to "Level 4" and the
// working copy of the user's list, read at the tutor's start-up and written at its closing.
#pragma once

class TfTutor;

// A file that cannot be read is reported; its list stays empty and is never written back.
void s_level_lists_load(TfTutor& t);
void s_level_lists_save(TfTutor& t);
