// The screen keyboard: a modeless window whose keys type into the main window's input box,
// always at the end of its text. Three pages: the Russian alphabet, a typewriter keyboard that
// types English or Russian, and the kana chart. It is created hidden with the other windows,
// shown and hidden by the main window, and destroyed only at the end of the program.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <vector>

namespace platform {
class CheckBox;
class MediaPlayer;
class PageControl;
}  // namespace platform

// A key button that also tells when the mouse enters it (the letter sounds).
class KeyButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;
 signals:
  void mouse_entered();

 protected:
  void enterEvent(QEnterEvent* event) override;
};

class TfKeyboard : public QWidget {
  Q_OBJECT

 public:
  explicit TfKeyboard(QWidget* owner = nullptr);

  // Start-up handler, run after the main window's: captions by the interface language, then
  // the page (and the English/Russian page's language) from the stored keyboard page state.
  // Touches neither the voice box nor the main window's input language.
  void FormCreate();
  // The user picked another page: the voice box and the main window's input language follow.
  void PageControl1Change();
  void b_cancelClick();
  void b_clearClick();
  void b_pasteClick();
  void b_r_shiftClick();
  void b_e_shiftClick();
  void b_e_zERClick();
  void b_j_shiftClick();

  platform::PageControl* PageControl1 = nullptr;
  QWidget* ts_ru = nullptr;
  QWidget* ts_en = nullptr;
  QWidget* ts_jp = nullptr;
  QWidget* Panel1 = nullptr;  // the top bar
  QWidget* Panel2 = nullptr;
  QWidget* Panel3 = nullptr;
  QWidget* Panel4 = nullptr;
  QPushButton* b_cancel = nullptr;
  QPushButton* b_clear = nullptr;
  platform::MediaPlayer* MediaPlayer1 = nullptr;
  platform::CheckBox* cb_voice = nullptr;
  QPushButton* b_paste = nullptr;

  // The character keys in the order of their page's table (keyboard_keys.h).
  std::vector<KeyButton*> keys_ru, keys_en, keys_kana;
  // The keys whose labels hold the pages' states, and the keys outside the tables.
  QPushButton* b_r_a = nullptr;
  QPushButton* b_e_a = nullptr;
  QPushButton* b_e_zER = nullptr;
  QPushButton* b_j_a = nullptr;
  QPushButton* b_r_shift = nullptr;
  QPushButton* b_e_shift = nullptr;
  QPushButton* b_j_shift = nullptr;
  QPushButton* b_r_zbs = nullptr;
  QPushButton* b_e_zbs = nullptr;
  QPushButton* b_j_zbs = nullptr;
};

// Sets the captions of the top bar and the page tabs: the Japanese set for flag 1, else English.
void k_caption(TfKeyboard& k, int lang_flag);
// Removes the last UTF-16 code unit of the input box's text; an empty text stays empty.
void k_key_bs(TfKeyboard& k);
// Appends `character` to the end of the input box's text, wherever its caret stands.
void k_input_append(const QString& character);

// The keyboard page state the window is in, shown or not: 0 Russian page, 1 kana page, 2 the
// English/Russian page typing English, 3 typing Russian.
int f_keyboard_page(const TfKeyboard& k);

// The keyboard while the program runs; set before its start-up handler runs.
extern TfKeyboard* fKeyboard;
