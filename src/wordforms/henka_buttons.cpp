// The word-forms window's handlers.
#include "mainwin/tf_main.h"
#include "wordforms/adjective_table.h"
#include "wordforms/henka_captions.h"
#include "wordforms/henka_dispatch.h"
#include "wordforms/tf_henka.h"

namespace {

void s_caption(QPushButton* b, const QString& text) {
  // An empty caption keeps the button's current text, which lets a set change only some of the
  // buttons.
  if (!text.isEmpty()) b->setText(text);
}

void s_captions(TfHenka& w, const HenkaCaptions& c) {
  s_caption(w.b_henka, c.b_henka);
  s_caption(w.b_saisho, c.b_saisho);
  s_caption(w.b_nogen, c.b_nogen);
  s_caption(w.b_noka, c.b_noka);
  s_caption(w.b_higen, c.b_higen);
  s_caption(w.b_hika, c.b_hika);
  s_caption(w.b_close, c.b_close);
}

// Classes whose b_saisho switches to Japanese headings.
bool f_jp_heading_class(int k) { return (k >= 201 && k <= 299) || (k >= 21 && k <= 24) || k == 26; }

}  // namespace

void f_henka_caption(TfHenka& w, int language) {
  // The title follows the interface language even for a Japanese entry. It is set before fMain is
  // checked, so it changes even without a main window.
  w.setWindowTitle(language == 1 ? kHenkaTitleJp : kHenkaTitleEn);
  if (fMain == nullptr) return;
  if (fMain->entry.jp_entry_flag != 0) {
    s_captions(w, kHenkaCaptionsJp);
    // This line runs after s_captions, which leaves b_saisho unchanged because kHenkaCaptionsJp
    // has an empty text for it.
    w.b_saisho->setText(f_jp_heading_class(fMain->entry.jp_class) ? kSaishoJapanese : kSaishoDetails);
    return;
  }
  s_captions(w, language == 1 ? kHenkaCaptionsRuJp : kHenkaCaptionsRuEn);
}

void TfHenka::b_henkaClick() { f_henka_show(*this); }
void TfHenka::b_nogenClick() { f_henka_part(*this, kAdjPresentActive); }
void TfHenka::b_nokaClick() { f_henka_part(*this, kAdjPastActive); }
void TfHenka::b_higenClick() { f_henka_part(*this, kAdjPresentPassive); }
void TfHenka::b_hikaClick() { f_henka_part(*this, kAdjPastPassive); }

void TfHenka::b_saishoClick() { s_henka_saisho(*this); }

void TfHenka::b_closeClick() { close(); }

void TfHenka::FormActivate() {
  // The captions are refreshed on every activation, so they follow the current entry and the
  // current language.
  if (fMain != nullptr) f_henka_caption(*this, fMain->st.lang_flag);
}
