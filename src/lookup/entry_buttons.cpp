/*
 * Handles the buttons that act on the current entry. Detail, related word and partner re-show the
 * Russian entry page with source numbers 10, 4 and 3. Voice plays the stored sound file, and henka
 * sets up and shows the word-forms window. Sep toggles the two list windows and places them once.
 */
#include "lookup/entry_buttons.h"

#include <QPushButton>

#include "data/lang_msg.h"
#include "lookup/entry_pages.h"
#include "lookup/list_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/media.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "wordforms/henka_dispatch.h"
#include "wordforms/tf_henka.h"

namespace {

constexpr int kSourceMidPartner = 3;
constexpr int kSourceMidGen = 4;
constexpr int kSourceDetail = 10;

// Window positions count their frames, as the user sees them on the screen.
int f_outer_width(const QWidget* w) { return w->frameGeometry().width(); }
int f_outer_height(const QWidget* w) { return w->frameGeometry().height(); }

void s_sep_windows_place(TfMain& f) {
  // The translation list goes to the top-left and the phrase list below its framed height. The
  // main window moves right of the phrase list only when its left edge is past 0. A visible tutor
  // window goes to the main window's right at the same top.
  fWordTrans->move(0, 0);
  fWordPhrase->move(0, f_outer_height(fWordTrans));
  if (f.x() > 0) f.move(f_outer_width(fWordPhrase), 0);
  if (fTutor != nullptr && fTutor->isVisible()) fTutor->move(f.x() + f_outer_width(&f), f.y());
  fWordTrans->setWindowTitle(data::f_lang_text(f.st, QStringLiteral("List"), QStringLiteral("リスト表示")));
  fWordPhrase->setWindowTitle(
      data::f_lang_text(f.st, QStringLiteral("Phrase"), QStringLiteral("関連熟語リスト")));
}

}  // namespace

void b_detailClick(TfMain& f) { s_ru_entry_show(f, kSourceDetail, 0, 1); }

void b_voiceClick(TfMain& f) {
  if (!f.MediaPlayer1->open(f.st.voice.file)) {
    platform::dialogs().message(f.MediaPlayer1->error());
    return;
  }
  f.MediaPlayer1->play();
}

void b_henkaClick(TfMain& f) {
  if (fHenka == nullptr) return;
  const QString& hin = f.st.entry_hin;
  // The superlative check comes first, so a Japanese entry never gets participle buttons even when
  // its hin starts with '3'.
  const bool superlative = f.entry.jp_entry_flag != 0 || hin == QStringLiteral("21");
  const bool participles = !superlative && hin.startsWith(QLatin1Char('3'));
  fHenka->b_saisho->setVisible(superlative);
  for (QPushButton* b : {fHenka->b_nogen, fHenka->b_noka, fHenka->b_higen, fHenka->b_hika})
    b->setVisible(participles);
  f_henka_show(*fHenka);
  // A window that is open already gets no show event: its captions are set again here, as its
  // activation would.
  const bool open = fHenka->isVisible();
  fHenka->show();
  fHenka->raise();
  fHenka->activateWindow();
  if (open) fHenka->FormActivate();
}

void b_tan_genClick(TfMain& f) {
  if (f.entry.mid_gen > 0) s_ru_entry_show(f, kSourceMidGen, 0, 1);
}

void b_impf_wordClick(TfMain& f) {
  if (f.entry.mid_partner > 0) s_ru_entry_show(f, kSourceMidPartner, 0, 1);
}

void b_sepClick(TfMain& f) {
  if (fWordTrans == nullptr || fWordPhrase == nullptr) return;
  // Closing the translation list also closes the phrase list.
  if (fWordTrans->isVisible()) {
    fWordTrans->close();
    if (fWordPhrase->isVisible()) fWordPhrase->close();
    return;
  }
  // sep_windows_opened stays 1 afterwards, so placement happens only at the first opening.
  const bool first = f.sep_windows_opened == 0;
  f.sep_windows_opened = 1;
  // The phrase list opens only when rbPhraseList1 is checked.
  if (f.rbPhraseList1->isChecked()) fWordPhrase->show();
  fWordTrans->show();
  // Placed once shown: the frames, which the positions count, are known only then.
  if (first) s_sep_windows_place(f);
}

void s_entry_buttons_connect(TfMain& f) {
  const std::pair<QPushButton*, void (*)(TfMain&)> buttons[] = {
      {f.b_detail, b_detailClick}, {f.b_voice, b_voiceClick},     {f.b_henka, b_henkaClick},
      {f.b_sep, b_sepClick},       {f.b_tan_gen, b_tan_genClick}, {f.b_impf_word, b_impf_wordClick},
  };
  for (const auto& button : buttons) {
    void (*handler)(TfMain&) = button.second;
    // Each lambda captures its own handler pointer by value.
    QObject::connect(button.first, &QPushButton::clicked, &f, [&f, handler] { handler(f); });
  }
}
