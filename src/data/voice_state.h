// The voice settings the sound file namer reads and what it sets. The main window copies the
// settings radios rbRuVoice1 / rbJpVoice1 into ru_on / jp_on when they change, and after each
// s_voice_file puts button_enabled on b_voice and, when it is set, opens `file` in MediaPlayer1.
#pragma once

#include <QString>

namespace data {

struct VoiceState {
  bool ru_on = false;
  bool jp_on = false;
  bool button_enabled = false;
  QString file;  // left as it was while the button is disabled
};

}  // namespace data
