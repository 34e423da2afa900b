// The keys of the screen keyboard: their tables (what each key shows and inserts in each state
// of its page, where it stands, its hint and letter sound), the inserters that turn a key press
// into text at the end of the main window's input box, the relabelling of the pages and the
// letter sounds. Every key of a page is served by one dispatcher over that page's table.
//
// The keyboard keeps no state of its own: the inserters read the page's state back from the
// labels of b_r_a (Russian case), b_e_zER and b_e_a (language and case of the English/Russian
// page) and b_j_a (kana form) at every press.
#pragma once

#include <QString>
#include <array>

class TfKeyboard;

namespace keyboard {

// Texts are UTF-8. A null pointer in a column means "as the base column".
struct RuKey {
  const char* name;
  const char* small;    // inserted and shown in the small state; also the click's fixed text
  const char* capital;  // inserted and shown in the capitals state
  const char* hint;
  const char* sound;  // sound name, nullptr for blank, slash and hyphen
  int row, column, span;
};

struct EnKey {
  const char* name;
  int row;  // layout row 1 to 5
  const char* en_small;
  const char* en_capital;
  const char* ru_small;
  const char* ru_capital;
};

struct KanaKey {
  const char* name;
  const char* base;
  const char* base_hint;
  const char* sound;  // nullptr for the long-vowel mark, comma and full stop
  const char* shifted;
  const char* shifted_hint;
  const char* shifted_sound;
  int column;  // counted from the right edge, 0 = the あ column
  int row;
};

// In the order of the pages' tables; the Russian page's 33 letter keys come first, the
// English/Russian page's space bar last.
extern const std::array<RuKey, 36> kRuKeys;
extern const std::array<EnKey, 47> kEnKeys;
extern const std::array<KanaKey, 49> kKanaKeys;
constexpr int kRuLetters = 33;
constexpr int kEnCharacterKeys = 46;  // all but the space bar

extern const char kRuSmallAlphabet[];    // а … я, ё after е
extern const char kRuCapitalAlphabet[];  // А … Я

enum class Page { Russian, English, Kana };

// A key's label as a button shows it: "&" doubled, so that it is not taken as an accelerator.
QString f_key_label(const QString& character);

}  // namespace keyboard

// Inserters: append the character the key stands for in the page's current state.
void k_key_ru(TfKeyboard& k, const QString& t);
void k_key_en(TfKeyboard& k, const QString& t);
void k_key_kana(TfKeyboard& k, const QString& t);

// Relabels the English/Russian page's 46 character keys: within the current language it flips
// small and capitals; right after a language change it gives the new language's small letters.
void k_label_en(TfKeyboard& k);
// Flip the Russian page's 33 letter keys, or the kana keys, between their two label sets.
void k_label_ru_shift(TfKeyboard& k);
void k_label_kana_shift(TfKeyboard& k);

// The click of key `index` of `page`'s table: passes the key's fixed text to its page's inserter.
void k_key_click(TfKeyboard& k, keyboard::Page page, int index);
// The mouse entering key `index`: plays its letter sound (Russian and kana keys with one).
void k_key_enter(TfKeyboard& k, keyboard::Page page, int index);

// Letter sounds: with the voice box checked and a non-empty name, play the sound file of the
// name from the letter-sound folder. A file that cannot be opened is reported in a message box;
// the keyboard stays as it was.
void k_voice_ru(TfKeyboard& k, const QString& sound);
void k_voice_kana(TfKeyboard& k, const QString& sound);
