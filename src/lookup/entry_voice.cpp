/*
 * Resolves an entry's voice file, enables the sound button to match, and loads the file into the
 * player when the button is enabled and a player exists.
 */
#include "lookup/entry_voice.h"

#include "data/voice_file.h"
#include "mainwin/tf_main.h"
#include "platform/media.h"

void s_entry_voice(TfMain& f, int voice_id, bool japanese) {
  data::s_voice_file(f.st, voice_id, japanese);
  f.b_voice->setEnabled(f.st.voice.button_enabled);
  if (f.st.voice.button_enabled && f.MediaPlayer1 != nullptr) f.MediaPlayer1->open(f.st.voice.file);
}
