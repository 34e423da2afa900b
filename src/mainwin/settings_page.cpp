#include "mainwin/settings_page.h"

#include "data/html_page.h"
#include "mainwin/page_layouts.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

void s_point_size(QWidget* w, int points) {
  QFont font = w->font();
  font.setPointSize(points);
  w->setFont(font);
}

template <class Button>
void s_on_click(TfMain& f, Button* button, void (TfMain::*handler)()) {
  QObject::connect(button, &Button::click_handler, &f, [&f, handler] { (f.*handler)(); });
}

}  // namespace

void s_touch_fonts(TfMain& f) {
  const bool touch = f.rbTouchPad1->isChecked();
  const int points = touch ? 16 : 8;
  for (QWidget* w : {static_cast<QWidget*>(f.PageControl2), static_cast<QWidget*>(f.lbAssistSelect),
                     static_cast<QWidget*>(f.lbWordPhrase), static_cast<QWidget*>(f.lbWordSelect),
                     static_cast<QWidget*>(f.lbWordTrans)})
    s_point_size(w, points);
  if (!touch) return;
  // Controls that would not fit at the large size go back to the small one.
  for (QWidget* w :
       {static_cast<QWidget*>(f.b_impf_word), static_cast<QWidget*>(f.b_tan_gen),
        static_cast<QWidget*>(f.gbInputMode), static_cast<QWidget*>(f.cb_pred),
        static_cast<QWidget*>(f.cb_yomi), static_cast<QWidget*>(f.l_select), static_cast<QWidget*>(f.lbSelA),
        f.p_btn_list, f.ts_set0, f.ts_set01, f.ts_set1, f.ts_user, f.ts_user_list, f.ts_mainte})
    s_point_size(w, 8);
}

double f_disp_scale(const TfMain& f) {
  if (f.rbDisplayScale1->isChecked()) return 1.25;
  if (f.rbDisplayScale2->isChecked()) return 1.5;
  return 1.0;
}

void TfMain::Settings1Click() {
  PageControl5->setCurrentWidget(ts_set0);
  PageControl2->setCurrentWidget(ts_set);
}

void TfMain::cbAllPhraseClick() {
  const bool free = !cbAllPhrase->isChecked();
  e_max_phrase->setEnabled(free);
  l_max_phrase->setEnabled(free);
}

void TfMain::cbAllSampleClick() {
  const bool free = !cbAllSample->isChecked();
  e_max_sample->setEnabled(free);
  l_max_sample->setEnabled(free);
}

void TfMain::rbPhraseList0Click() {
  for (QWidget* w : {static_cast<QWidget*>(l_disp_detail), static_cast<QWidget*>(e_max_phrase),
                     static_cast<QWidget*>(e_max_sample), static_cast<QWidget*>(cbAllPhrase),
                     static_cast<QWidget*>(cbAllSample), static_cast<QWidget*>(l_max_phrase),
                     static_cast<QWidget*>(l_max_sample)})
    w->setEnabled(false);
}

void TfMain::rbPhraseList1Click() {
  for (QWidget* w : {static_cast<QWidget*>(l_disp_detail), static_cast<QWidget*>(e_max_phrase),
                     static_cast<QWidget*>(e_max_sample), static_cast<QWidget*>(cbAllPhrase),
                     static_cast<QWidget*>(cbAllSample), static_cast<QWidget*>(l_max_phrase),
                     static_cast<QWidget*>(l_max_sample)})
    w->setEnabled(true);
}

// The HTML page parts are built from ud_font_size by the page saver, which is not part of the
// program yet; this handler is where their rebuild is called.
void TfMain::e_font_sizeChange() { data::s_html_head(st, ud_font_size->position()); }

void TfMain::rbDisplayScale1Click() { resize(static_cast<int>(f_disp_scale(*this) * 337), height()); }

void TfMain::rbTouchPad0Click() { s_touch_fonts(*this); }

void TfMain::rbTouchPad1Click() { s_touch_fonts(*this); }

void TfMain::Button1Click() {
  if (rbTouchPad1->isChecked())
    rbTouchPad0->setChecked(true);
  else
    rbTouchPad1->setChecked(true);
}

void s_settings_handlers_connect(TfMain& f) {
  s_on_click(f, f.rbDispMode0, &TfMain::rbDispMode0Click);
  s_on_click(f, f.rbDispMode1, &TfMain::rbDispMode1Click);
  s_on_click(f, f.cbAllPhrase, &TfMain::cbAllPhraseClick);
  s_on_click(f, f.cbAllSample, &TfMain::cbAllSampleClick);
  s_on_click(f, f.rbPhraseList0, &TfMain::rbPhraseList0Click);
  s_on_click(f, f.rbPhraseList1, &TfMain::rbPhraseList1Click);
  s_on_click(f, f.rbDisplayScale1, &TfMain::rbDisplayScale1Click);
  s_on_click(f, f.rbTouchPad0, &TfMain::rbTouchPad0Click);
  s_on_click(f, f.rbTouchPad1, &TfMain::rbTouchPad1Click);
  // The position, not the text: it is the number the page parts are built from, and it has
  // taken the typed value by the time it signals.
  QObject::connect(f.ud_font_size, &platform::UpDown::position_changed, &f, [&f] { f.e_font_sizeChange(); });
  // The sound-name code sees the voice radios only through the main state.
  for (platform::RadioButton* radio : {f.rbRuVoice0, f.rbRuVoice1, f.rbJpVoice0, f.rbJpVoice1})
    QObject::connect(radio, &platform::RadioButton::click_handler, &f, [&f] { s_voice_switches_set(f); });
  s_voice_switches_set(f);
}

void s_voice_switches_set(TfMain& f) {
  f.st.voice.ru_on = f.rbRuVoice1->isChecked();
  f.st.voice.jp_on = f.rbJpVoice1->isChecked();
}
