// Sound file names of headwords and phrases: the voice id in base 35, seven digits, least
// significant first, each digit d spelled by character d + 1 of a voice alphabet, then ".mp3",
// in the data folder. Russian and Japanese voices use different alphabets.
#pragma once

#include "data/main_state.h"

namespace data {

// 36 characters each (the 26 small Latin letters and the ten digits, once each); only the first
// 35 are used. They must match the names of the dictionary's sound files.
extern const char kVoiceAlphabetRu[];
extern const char kVoiceAlphabetJp[];

// The seven-character name of a voice id (1 or more) in the given alphabet, without ".mp3".
QString f_voice_name(int voice_id, const char* alphabet);

// A voice id of 0 or less disables the voice button and stops. Otherwise the button follows the
// voice setting of the language (m.voice.jp_on or ru_on) and, when it is enabled, m.voice.file
// becomes the sound file's path; while it is disabled the file is left as it was.
void s_voice_file(MainState& m, int voice_id, bool japanese);

}  // namespace data
