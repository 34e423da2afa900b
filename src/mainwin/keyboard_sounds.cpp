// The screen keyboard's letter sounds, played when the mouse enters a Russian or kana key.
#include "mainwin/keyboard_keys.h"
#include "mainwin/keyboard_window.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/media.h"
#include "platform/widgets.h"

namespace {

// Each entry starts the player anew; a file that cannot be opened is reported and the next
// entry tries again.
void s_letter_play(TfKeyboard& k, const QString& path) {
  if (!k.MediaPlayer1->open(path)) {
    platform::dialogs().message(k.MediaPlayer1->error());
    return;
  }
  k.MediaPlayer1->play();
}

// The voiced or semi-voiced sound name of a kana sound name, or the name itself (the small kana
// speak their base sound).
QString f_kana_shifted_sound(const QString& sound) {
  for (const keyboard::KanaKey& key : keyboard::kKanaKeys) {
    if (key.shifted_sound != nullptr && key.sound != nullptr && QString::fromUtf8(key.sound) == sound)
      return QString::fromUtf8(key.shifted_sound);
  }
  return sound;
}

}  // namespace

void k_voice_ru(TfKeyboard& k, const QString& sound) {
  if (!k.cb_voice->isChecked() || sound.isEmpty()) return;
  s_letter_play(k, fMain->key_sound_folder_ru + QStringLiteral("r") + sound + QStringLiteral(".mp3"));
}

void k_voice_kana(TfKeyboard& k, const QString& sound) {
  if (!k.cb_voice->isChecked() || sound.isEmpty()) return;
  const QString name = k.b_j_a->text() == QStringLiteral("あ") ? sound : f_kana_shifted_sound(sound);
  s_letter_play(k, fMain->key_sound_folder_kana + QStringLiteral("j") + name + QStringLiteral(".mp3"));
}
