// The screen keyboard's window handlers: creation, page changes, the top bar, the shift and
// language keys, backspace and the append step every key ends with.
#include "mainwin/keyboard_window.h"

#include "data/text_helpers.h"
#include "lookup/look_ahead.h"
#include "mainwin/keyboard_keys.h"
#include "mainwin/tf_main.h"
#include "platform/clipboard.h"
#include "platform/widgets.h"

namespace {

const QString kEng = QStringLiteral("Eng");
const QString kRus = QStringLiteral("Rus");

// Controls by their names, as the layout names them.
struct KeyboardCaption {
  const char* control;
  const char16_t* japanese;
  const char16_t* english;
};

const KeyboardCaption kCaptions[] = {
    {"b_paste", u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼付", u"Paste from Clipboard"},
    {"b_cancel", u"閉じる", u"Close"},
    {"b_clear", u"ｸﾘｱ", u"Clear"},
    {"cb_voice", u"音声", u"voice"},
    {"ts_ru", u"ロシア語", u"Russian"},
    {"ts_en", u"英語/ロシア語", u"English/Russian"},
    {"ts_jp", u"日本語", u"Japanese"},
};

// The window's title: the hint of the main window's button that opens it.
const char16_t kTitleJapanese[] = u"入力用スクリーンキーボード";
const char16_t kTitleEnglish[] = u"Screen Keyboard";

}  // namespace

void k_caption(TfKeyboard& k, int lang_flag) {
  k.setWindowTitle(QString::fromUtf16(lang_flag == 1 ? kTitleJapanese : kTitleEnglish));
  for (const KeyboardCaption& c : kCaptions) {
    const QString text = QString::fromUtf16(lang_flag == 1 ? c.japanese : c.english);
    auto* w = k.findChild<QWidget*>(QLatin1StringView(c.control));
    if (auto* button = qobject_cast<QAbstractButton*>(w))
      button->setText(text);
    else
      k.PageControl1->setTabText(k.PageControl1->indexOf(w), text);
  }
}

void TfKeyboard::FormCreate() {
  k_caption(*this, fMain->st.lang_flag);
  // Code that selects a page raises no page change, so the voice box and the main window's
  // input language stay as they are.
  switch (fMain->keyboard_page) {
    case 0:
      PageControl1->setCurrentWidget(ts_ru);
      break;
    case 1:
      PageControl1->setCurrentWidget(ts_jp);
      break;
    default:
      PageControl1->setCurrentWidget(ts_en);
      if (fMain->keyboard_page == 3) {
        b_e_zER->setText(kRus);
        k_label_en(*this);
      }
  }
}

void TfKeyboard::PageControl1Change() {
  QWidget* page = PageControl1->currentWidget();
  if (page == ts_ru) {
    cb_voice->show();
    fMain->rbInputMode0->setChecked(true);
  } else if (page == ts_jp) {
    cb_voice->show();
    if (fMain->cb_yomi->isChecked())
      fMain->rbInputMode0->setChecked(true);
    else
      fMain->rbInputMode1->setChecked(true);
  } else {
    cb_voice->hide();
    if (fMain->rbInputMode0->isChecked()) return;
    // Japanese input: the page cannot type Russian into it.
    if (b_e_zER->text() != kEng) {
      b_e_zER->setText(kEng);
      k_label_en(*this);
    }
  }
}

void TfKeyboard::b_cancelClick() {
  s_assist_hide(*fMain);
  close();
}

void TfKeyboard::b_clearClick() { fMain->eInput->setText(QString()); }

// Pastes as the main window's own paste command does: the clipboard's text over the input box's
// selection, at its caret.
void TfKeyboard::b_pasteClick() { fMain->eInput->insert(platform::clipboard().text()); }

void TfKeyboard::b_r_shiftClick() { k_label_ru_shift(*this); }

void TfKeyboard::b_e_shiftClick() { k_label_en(*this); }

void TfKeyboard::b_e_zERClick() {
  if (b_e_zER->text() == kEng) {
    b_e_zER->setText(kRus);
    if (fMain->cb_yomi->isChecked()) fMain->cb_yomi->setChecked(false);
    fMain->rbInputMode0->setChecked(true);
  } else {
    b_e_zER->setText(kEng);
  }
  // b_e_a still shows a letter of the other language, so this lands on the new one's small letters.
  k_label_en(*this);
}

void TfKeyboard::b_j_shiftClick() { k_label_kana_shift(*this); }

void k_key_bs(TfKeyboard&) {
  const QString text = fMain->eInput->text();
  fMain->eInput->setText(data::f_copy0(text, 1, static_cast<int>(text.size()) - 1));
}

void k_input_append(const QString& character) { fMain->eInput->setText(fMain->eInput->text() + character); }

int f_keyboard_page(const TfKeyboard& k) {
  QWidget* page = k.PageControl1->currentWidget();
  if (page == k.ts_ru) return 0;
  if (page == k.ts_jp) return 1;
  return k.b_e_zER->text() == kEng ? 2 : 3;
}
