// The key dispatcher of the screen keyboard, its three inserters and the relabelling of its
// pages. Each inserter reads its page's state back from the labels at every press.
#include "mainwin/keyboard_keys.h"

#include "mainwin/keyboard_window.h"

using keyboard::kEnKeys;
using keyboard::kKanaKeys;
using keyboard::kRuKeys;

namespace {

// Table texts are stored as UTF-8 bytes.
QString f_text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// "R&D" becomes "R&&D", which the button shows as "R&D".
QString keyboard::f_key_label(const QString& character) {
  QString label = character;
  return label.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void k_key_ru(TfKeyboard& k, const QString& t) {
  const QString small = f_text(keyboard::kRuSmallAlphabet);
  // An empty `t` is forced to -1, because an empty string would be found at position 0 and insert
  // the first capital. When b_r_a shows the small "а", the text goes in as it is; otherwise the
  // capital at the same position goes in.
  const qsizetype p = t.isEmpty() ? -1 : small.indexOf(t);
  // Blank, slash and hyphen have no capital and insert themselves in both cases.
  if (k.b_r_a->text() == QStringLiteral("а") || p < 0)
    k_input_append(t);
  else
    k_input_append(f_text(keyboard::kRuCapitalAlphabet).mid(p, 1));
}

void k_key_en(TfKeyboard& k, const QString& t) {
  if (t == QStringLiteral(" ")) {
    k_input_append(t);
    return;
  }
  int p = 0;
  while (p < keyboard::kEnCharacterKeys && f_text(kEnKeys[p].en_small) != t) ++p;
  if (p == keyboard::kEnCharacterKeys) {
    k_input_append(t);
    return;
  }
  const QString case_label = k.b_e_a->text();
  // b_e_zER showing "Eng" means the English layout, where b_e_a's "a" means small; in the Russian
  // layout "ф" means small. For example, in the Russian layout with b_e_a showing "Ф", the key
  // found at `p` inserts its ru_capital text.
  if (k.b_e_zER->text() == QStringLiteral("Eng"))
    k_input_append(case_label == QStringLiteral("a") ? t : f_text(kEnKeys[p].en_capital));
  else
    k_input_append(f_text(case_label == QStringLiteral("ф") ? kEnKeys[p].ru_small : kEnKeys[p].ru_capital));
}

void k_key_kana(TfKeyboard& k, const QString& t) {
  // Only in the shifted state, that is when b_j_a does not show "あ", is a key looked up by its
  // base text; a key with no shifted form falls through to the base text.
  if (k.b_j_a->text() != QStringLiteral("あ")) {
    for (const keyboard::KanaKey& key : kKanaKeys) {
      if (key.shifted != nullptr && f_text(key.base) == t) {
        k_input_append(f_text(key.shifted));
        return;
      }
    }
  }
  k_input_append(t);
}

void k_label_en(TfKeyboard& k) {
  const QString case_label = k.b_e_a->text();
  // The column is picked once through a pointer to member. It is the opposite of the case the
  // label shows, so the labels flip: showing "a" relabels to capitals.
  const char* keyboard::EnKey::*column = nullptr;
  if (k.b_e_zER->text() == QStringLiteral("Eng"))
    column = case_label == QStringLiteral("a") ? &keyboard::EnKey::en_capital : &keyboard::EnKey::en_small;
  else
    column = case_label == QStringLiteral("ф") ? &keyboard::EnKey::ru_capital : &keyboard::EnKey::ru_small;
  for (int i = 0; i < keyboard::kEnCharacterKeys; ++i)
    k.keys_en[i]->setText(keyboard::f_key_label(f_text(kEnKeys[i].*column)));
}

void k_label_ru_shift(TfKeyboard& k) {
  // Small labels now mean the keys turn to capitals, and the reverse.
  const bool to_capitals = k.b_r_a->text() == QStringLiteral("а");
  for (int i = 0; i < keyboard::kRuLetters; ++i)
    k.keys_ru[i]->setText(f_text(to_capitals ? kRuKeys[i].capital : kRuKeys[i].small));
}

void k_label_kana_shift(TfKeyboard& k) {
  const bool to_shifted = k.b_j_a->text() == QStringLiteral("あ");
  for (size_t i = 0; i < kKanaKeys.size(); ++i) {
    const keyboard::KanaKey& key = kKanaKeys[i];
    // A key with no shifted form keeps its base label and hint in both states.
    const bool shifted = to_shifted && key.shifted != nullptr;
    k.keys_kana[i]->setText(f_text(shifted ? key.shifted : key.base));
    k.keys_kana[i]->setToolTip(f_text(shifted ? key.shifted_hint : key.base_hint));
  }
}

void k_key_click(TfKeyboard& k, keyboard::Page page, int index) {
  switch (page) {
    case keyboard::Page::Russian:
      // Each page passes its key's base text whatever the label shows; the inserter maps it to the
      // page's current state.
      k_key_ru(k, f_text(kRuKeys[index].small));
      break;
    case keyboard::Page::English:
      k_key_en(k, f_text(kEnKeys[index].en_small));
      break;
    case keyboard::Page::Kana:
      k_key_kana(k, f_text(kKanaKeys[index].base));
      break;
  }
}

void k_key_enter(TfKeyboard& k, keyboard::Page page, int index) {
  // English keys and keys without a sound name play nothing.
  if (page == keyboard::Page::Russian && kRuKeys[index].sound != nullptr)
    k_voice_ru(k, f_text(kRuKeys[index].sound));
  else if (page == keyboard::Page::Kana && kKanaKeys[index].sound != nullptr)
    k_voice_kana(k, f_text(kKanaKeys[index].sound));
}
