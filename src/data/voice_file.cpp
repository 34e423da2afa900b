/*
 * Builds the sound file path for a voice id and sets the voice button state from the language's
 * voice setting.
 */
#include "data/voice_file.h"

namespace data {
namespace {

constexpr int kBase = 35;
constexpr int kDigits = 7;

}  // namespace

QString f_voice_name(int voice_id, const char* alphabet) {
  QString name;
  // Unsigned arithmetic keeps the base-35 digits non-negative; seven digits cover ids below 35^7.
  unsigned n = static_cast<unsigned>(voice_id);
  for (int i = 0; i < kDigits; ++i) {
    // The least significant digit comes first: id 36 is 1·35 + 1, so the name is alphabet[1] twice
    // followed by alphabet[0] five times.
    name += QLatin1Char(alphabet[n % kBase]);
    n /= kBase;
  }
  return name;
}

void s_voice_file(MainState& m, int voice_id, bool japanese) {
  if (voice_id <= 0) {
    m.voice.button_enabled = false;
    return;
  }
  m.voice.button_enabled = japanese ? m.voice.jp_on : m.voice.ru_on;
  if (!m.voice.button_enabled) return;
  const char* alphabet = japanese ? kVoiceAlphabetJp : kVoiceAlphabetRu;
  m.voice.file = m.data_folder() + f_voice_name(voice_id, alphabet) + QStringLiteral(".mp3");
}

}  // namespace data
