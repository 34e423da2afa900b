// Points the sound button and the main window's player at the voice file of an entry.
#pragma once

class TfMain;

// s_voice_file, then b_voice follows the result and, while it is enabled, MediaPlayer1 opens
// the file.
void s_entry_voice(TfMain& f, int voice_id, bool japanese);
