// Lays out the screen keyboard: the top bar, the page control and the keys of its three pages,
// each placed from its page's key table.
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

#include "mainwin/keyboard_keys.h"
#include "mainwin/keyboard_window.h"
#include "mainwin/named.h"
#include "platform/media.h"
#include "platform/widgets.h"

// Starts null; nothing in this file assigns it, the constructor included.
TfKeyboard* fKeyboard = nullptr;

namespace {

// Each key is 45 by 41 pixels unless a caller passes a wider width, and the top bar is as tall as
// one key.
constexpr int kKeyWidth = 45;
constexpr int kKeyHeight = 41;
constexpr int kTopBarHeight = 41;

// Set on each page's panel, so every key on it inherits this 27-pixel font unless it is given its
// own.
QFont f_key_font() {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(27);
  return font;
}

// Shift, BS and the language key carry words, which the letters' size would not fit.
QFont f_control_key_font() {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(14);
  return font;
}

// Places the key at fixed coordinates on its panel, which has no layout. NoFocus means a click on
// a key does not take keyboard focus.
template <class Button>
Button* f_key(QWidget* panel, const char* name, const QString& label, int x, int y, int width = kKeyWidth) {
  auto* key = f_named<Button>(name, label, panel);
  key->setGeometry(x, y, width, kKeyHeight);
  key->setFocusPolicy(Qt::NoFocus);
  return key;
}

// Same as f_key, but the smaller font replaces the one the key would inherit from its panel.
QPushButton* f_control_key(QWidget* panel, const char* name, const QString& label, int x, int y,
                           int width = kKeyWidth) {
  QPushButton* key = f_key<QPushButton>(panel, name, label, x, y, width);
  key->setFont(f_control_key_font());
  return key;
}

// The panel fills its page through a column with no margins and hands back the panel through
// `panel`. The tab's text starts empty and is set later by k_caption.
QWidget* f_page(platform::PageControl* pages, const char* page_name, const char* panel_name,
                QWidget*& panel) {
  auto* page = f_named<QWidget>(page_name);
  auto* fill = new QVBoxLayout(page);
  fill->setContentsMargins(0, 0, 0, 0);
  panel = f_named<QWidget>(panel_name);
  panel->setFont(f_key_font());
  fill->addWidget(panel);
  pages->addTab(page, QString());
  return page;
}

}  // namespace

// The base handler runs first. Only keys wired as voiced listen to the signal.
void KeyButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  emit mouse_entered();
}

// A fixed 606 by 301 top-level window placed at the screen's origin: the top bar on top, then the
// page control taking the rest of the height.
TfKeyboard::TfKeyboard(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("fKeyboard"));
  setWindowTitle(QStringLiteral("Screen Keyboard"));
  setFixedSize(606, 301);
  move(0, 0);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Panel1 = f_named<QWidget>("Panel1");
  Panel1->setFixedHeight(kTopBarHeight);
  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(4, 4, 4, 4);
  b_paste = f_named<QPushButton>("b_paste");
  b_paste->setFixedWidth(165);
  b_clear = f_named<QPushButton>("b_clear");
  cb_voice = f_named<platform::CheckBox>("cb_voice");
  // The player is in no layout; it plays the letter sounds.
  MediaPlayer1 = new platform::MediaPlayer(this);
  b_cancel = f_named<QPushButton>("b_cancel");
  bar->addWidget(b_paste);
  bar->addWidget(b_clear);
  bar->addWidget(cb_voice);
  // The stretch pushes b_cancel to the bar's right edge.
  bar->addStretch(1);
  bar->addWidget(b_cancel);
  column->addWidget(Panel1);

  PageControl1 = f_named<platform::PageControl>("PageControl1");
  column->addWidget(PageControl1, 1);
  // The tabs follow this order. f_keyboard_page tells pages apart by widget, not by tab index.
  ts_ru = f_page(PageControl1, "ts_ru", "Panel2", Panel2);
  ts_en = f_page(PageControl1, "ts_en", "Panel3", Panel3);
  ts_jp = f_page(PageControl1, "ts_jp", "Panel4", Panel4);

  using keyboard::Page;
  // A click passes the page and the key's table index to k_key_click, so `index` must match the
  // key's position in its keys_* vector. Only voiced keys also report a mouse entering them.
  auto wire = [this](KeyButton* key, Page page, int index, bool voiced) {
    connect(key, &QPushButton::clicked, this, [this, page, index] { k_key_click(*this, page, index); });
    if (voiced)
      connect(key, &KeyButton::mouse_entered, this, [this, page, index] { k_key_enter(*this, page, index); });
  };

  // Russian page: ten keys to a row.
  constexpr int kRuPitchX = 52, kRuPitchY = 46, kRuLeft = 42, kRuTop = 12;
  // Example: column 2, row 1 and span 2 give x = 42 + 2*52 = 146, y = 12 + 46 = 58 and width 45 +
  // 52 = 97.
  for (int i = 0; i < static_cast<int>(keyboard::kRuKeys.size()); ++i) {
    const keyboard::RuKey& t = keyboard::kRuKeys[i];
    auto* key = f_key<KeyButton>(Panel2, t.name, QString::fromUtf8(t.small), kRuLeft + t.column * kRuPitchX,
                                 kRuTop + t.row * kRuPitchY, kKeyWidth + (t.span - 1) * kRuPitchX);
    key->setToolTip(QString::fromUtf8(t.hint));
    keys_ru.push_back(key);
    wire(key, Page::Russian, i, t.sound != nullptr);
  }
  // Shift goes at column 0 and BS at column 9, both on row 3 (y = 12 + 3*46 = 150).
  b_r_shift = f_control_key(Panel2, "b_r_shift", QStringLiteral("Shift"), kRuLeft, kRuTop + 3 * kRuPitchY);
  b_r_zbs =
      f_control_key(Panel2, "b_r_zbs", QStringLiteral("BS"), kRuLeft + 9 * kRuPitchX, kRuTop + 3 * kRuPitchY);

  // English/Russian page: a typewriter's rows, each a little further right than the one above.
  constexpr int kEnTop = 4, kEnPitchY = 42;
  // By layout row (1 to 5): where the row's first key stands; row 4 starts after the shift key.
  const std::array<int, 6> row_left = {0, 6, 28, 40, 6 + 57, 6};
  // The next free x of each row. It advances 45 per key, so keys in a row touch with no gap. Index
  // 0 is unused.
  std::array<int, 6> row_next = row_left;
  for (int i = 0; i < static_cast<int>(keyboard::kEnKeys.size()); ++i) {
    const keyboard::EnKey& t = keyboard::kEnKeys[i];
    const int y = kEnTop + (t.row - 1) * kEnPitchY;
    KeyButton* key = nullptr;
    // Every row-5 entry gets this one unlabeled place, x = 87 and width 225, just right of the Eng
    // key.
    if (t.row == 5) {
      key = f_key<KeyButton>(Panel3, t.name, QString(), row_left[5] + 81, y, 225);
    } else {
      // Example: the third key of row 2 lands at x = 28 + 2*45 = 118, y = 4 + 42 = 46.
      key = f_key<KeyButton>(Panel3, t.name, keyboard::f_key_label(QString::fromUtf8(t.en_small)),
                             row_next[t.row], y);
      row_next[t.row] += kKeyWidth;
    }
    keys_en.push_back(key);
    wire(key, Page::English, i, false);
  }
  // BS follows the last row-3 key, so its x is 40 + 45 times the number of row-3 keys, at y = 88.
  b_e_zbs = f_control_key(Panel3, "b_e_zbs", QStringLiteral("BS"), row_next[3], kEnTop + 2 * kEnPitchY);
  // This Shift, 57 wide at x = 6, is why row 4 starts at 63.
  b_e_shift =
      f_control_key(Panel3, "b_e_shift", QStringLiteral("Shift"), row_left[1], kEnTop + 3 * kEnPitchY, 57);
  // The text of this key, Eng or Rus, decides whether f_keyboard_page reports 2 or 3.
  b_e_zER = f_control_key(Panel3, "b_e_zER", QStringLiteral("Eng"), row_left[5], kEnTop + 4 * kEnPitchY, 81);

  // Kana page: columns counted from the right edge.
  constexpr int kJpPitchX = 52, kJpPitchY = 42, kJpRight = 538, kJpTop = 4;
  // Column 0 stands at x = 538 and column 10 at 18. Row 2 gives y = 88.
  for (int i = 0; i < static_cast<int>(keyboard::kKanaKeys.size()); ++i) {
    const keyboard::KanaKey& t = keyboard::kKanaKeys[i];
    auto* key = f_key<KeyButton>(Panel4, t.name, QString::fromUtf8(t.base), kJpRight - t.column * kJpPitchX,
                                 kJpTop + t.row * kJpPitchY);
    key->setToolTip(QString::fromUtf8(t.base_hint));
    keys_kana.push_back(key);
    wire(key, Page::Kana, i, t.sound != nullptr);
  }
  b_j_zbs = f_control_key(Panel4, "b_j_zbs", QStringLiteral("BS"), kJpRight - 10 * kJpPitchX,
                          kJpTop + 3 * kJpPitchY);
  b_j_shift = f_control_key(Panel4, "b_j_shift", QStringLiteral("Shift"), kJpRight - 10 * kJpPitchX,
                            kJpTop + 4 * kJpPitchY);
  b_j_shift->setToolTip(QStringLiteral("Shift"));

  // The first Russian and kana keys carry their pages' states in their labels. b_e_a is found by
  // object name, so it is whichever English table entry bears that name.
  b_r_a = keys_ru.front();
  b_e_a = findChild<QPushButton*>(QStringLiteral("b_e_a"));
  b_j_a = keys_kana.front();

  // user_changed fires only for the user's own page changes, not for pages selected by code.
  connect(PageControl1, &platform::PageControl::user_changed, this, [this] { PageControl1Change(); });
  connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
  connect(b_clear, &QPushButton::clicked, this, [this] { b_clearClick(); });
  connect(b_paste, &QPushButton::clicked, this, [this] { b_pasteClick(); });
  // All three backspace keys share one handler.
  for (QPushButton* bs : {b_r_zbs, b_e_zbs, b_j_zbs})
    connect(bs, &QPushButton::clicked, this, [this] { k_key_bs(*this); });
  connect(b_r_shift, &QPushButton::clicked, this, [this] { b_r_shiftClick(); });
  connect(b_e_shift, &QPushButton::clicked, this, [this] { b_e_shiftClick(); });
  connect(b_e_zER, &QPushButton::clicked, this, [this] { b_e_zERClick(); });
  connect(b_j_shift, &QPushButton::clicked, this, [this] { b_j_shiftClick(); });
}
