/*
 * Tests of the settings page and the about box of the main window, run against the MainWindowTest
 * fixture. Each test starts a window with f_start, then drives it as a user would, by clicking
 * radios, check boxes and buttons or by triggering actions. It then checks the enabled state,
 * fonts, width, current pages and st fields that follow. Tests that open the settings page or the
 * about box call s_installed first.
 */
#include <QApplication>
#include <QTimer>

#include "main_window_fixture.h"
#include "mainwin/small_windows.h"
#include "platform/widgets.h"

namespace {

using SettingsPage = MainWindowTest;

// The 125% scale (rbDisplayScale1) widens the window to 421, and picking scale 2 or scale 0
// afterwards leaves it at 421, so a later scale choice never narrows it again.
TEST_F(SettingsPage, ScaleOf125PercentWidensTheWindowOnceAndForAll) {
  TfMain& f = f_start();
  f.rbDisplayScale1->click();
  EXPECT_EQ(f.width(), 421);
  f.rbDisplayScale2->click();
  EXPECT_EQ(f.width(), 421);
  f.rbDisplayScale0->click();
  EXPECT_EQ(f.width(), 421);
}

TEST_F(SettingsPage, ThePhraseListSwitchOverridesTheAllBoxes) {
  TfMain& f = f_start();
  // From the default unchecked state, one click checks "all phrases", which disables the phrase
  // maximum box and its label.
  f.cbAllPhrase->click();
  EXPECT_FALSE(f.e_max_phrase->isEnabled());
  EXPECT_FALSE(f.l_max_phrase->isEnabled());

  // With phrase list 0, every detail control is disabled, whatever the "all" boxes hold.
  f.rbPhraseList0->click();
  for (QWidget* w : {static_cast<QWidget*>(f.l_disp_detail), static_cast<QWidget*>(f.e_max_phrase),
                     static_cast<QWidget*>(f.e_max_sample), static_cast<QWidget*>(f.cbAllPhrase),
                     static_cast<QWidget*>(f.cbAllSample), static_cast<QWidget*>(f.l_max_phrase),
                     static_cast<QWidget*>(f.l_max_sample)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The up-down stays enabled even though its edit box is disabled.
  EXPECT_TRUE(f.ud_max_phrase->isEnabled());

  // Back on list 1, the phrase maximum is enabled again although cbAllPhrase is still checked; the
  // two clicks below show that the box's own state only applies again on its next click.
  f.rbPhraseList1->click();
  EXPECT_TRUE(f.cbAllPhrase->isChecked());
  EXPECT_TRUE(f.e_max_phrase->isEnabled());
  EXPECT_TRUE(f.l_max_phrase->isEnabled());

  f.cbAllPhrase->click();
  EXPECT_TRUE(f.e_max_phrase->isEnabled());
  f.cbAllPhrase->click();
  EXPECT_FALSE(f.e_max_phrase->isEnabled());

  // Checking "all samples" disables only the sample maximum; the phrase box is still disabled from
  // the click just before.
  f.cbAllSample->click();
  EXPECT_FALSE(f.e_max_sample->isEnabled());
  EXPECT_FALSE(f.l_max_sample->isEnabled());
  EXPECT_FALSE(f.e_max_phrase->isEnabled());
}

// Button1 toggles touch-pad mode. Note that the default word list is checked by pixel size (16),
// while the touch-pad fonts are checked in points.
TEST_F(SettingsPage, TouchPadFontsOnAndOff) {
  TfMain& f = f_start();
  EXPECT_EQ(f.lbWordSelect->font().pixelSize(), 16);

  f.Button1->click();
  EXPECT_TRUE(f.rbTouchPad1->isChecked());
  EXPECT_EQ(f.PageControl2->font().pointSize(), 16);
  EXPECT_EQ(f.bFind->font().pointSize(), 16);
  for (QWidget* w : {static_cast<QWidget*>(f.lbAssistSelect), static_cast<QWidget*>(f.lbWordPhrase),
                     static_cast<QWidget*>(f.lbWordSelect), static_cast<QWidget*>(f.lbWordTrans)})
    EXPECT_EQ(w->font().pointSize(), 16) << w->objectName().toStdString();
  // These controls keep 8 points in touch-pad mode; only the pages, the find button and the word
  // lists above grow to 16.
  for (QWidget* w :
       {static_cast<QWidget*>(f.gbInputMode), static_cast<QWidget*>(f.cb_pred), f.p_btn_list,
        static_cast<QWidget*>(f.b_detail), f.ts_set0, f.ts_set1, static_cast<QWidget*>(f.rbDispMode0)})
    EXPECT_EQ(w->font().pointSize(), 8) << w->objectName().toStdString();

  f.Button1->click();
  EXPECT_TRUE(f.rbTouchPad0->isChecked());
  EXPECT_EQ(f.lbWordSelect->font().pointSize(), 8);
  EXPECT_EQ(f.PageControl2->font().pointSize(), 8);
}

// Whatever settings page was last shown, Settings1 opens the settings tab on ts_set0, and that
// tab's header stays hidden in PageControl2.
TEST_F(SettingsPage, SettingsAlwaysOpensOnTheFirstGeneralPage) {
  s_installed();
  TfMain& f = f_start();
  EXPECT_EQ(f.PageControl5->tabText(0), "一般設定1");
  f.PageControl5->setCurrentWidget(f.ts_set1);
  f.Settings1->trigger();
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_set);
  EXPECT_EQ(f.PageControl5->currentWidget(), f.ts_set0);
  EXPECT_FALSE(f.PageControl2->page_tab_visible(f.ts_set));
}

TEST_F(SettingsPage, TheAboutBoxShowsTheVersionEachTimeAndIsModal) {
  s_installed();
  TfMain& f = f_start();
  f.show();
  for (int i = 0; i < 2; ++i) {
    QString shown;
    bool modal = false;
    // The about box runs modally, so trigger() does not return until it closes. The check is
    // queued on a zero-delay timer, which fires inside the dialog's event loop: it records the
    // label and whether fVersion is the active modal widget, then clicks OK. Two rounds show the
    // label is filled on every opening.
    QTimer::singleShot(0, [&] {
      shown = fVersion->lbVer->text();
      modal = QApplication::activeModalWidget() == fVersion;
      fVersion->Button1->click();
    });
    f.AboutBRENVIK1->trigger();
    EXPECT_EQ(shown, "Version 2.09.051") << i;
    EXPECT_TRUE(modal) << i;
    EXPECT_FALSE(fVersion->isVisible());
  }
  EXPECT_EQ(fVersion->windowTitle(), "About BRENVIK");
  EXPECT_EQ(fVersion->Label1->text(), "BRENVIK");
  EXPECT_EQ(fVersion->Label5->text(), "Russian-Japanese Electronic Dictionary");
  EXPECT_EQ(fVersion->Button1->text(), "OK");
}

}  // namespace

namespace {

// The hidden voice radios start "on" and reach the sound-name code, so the sound button can be
// enabled for an entry with a sound.
TEST_F(SettingsPage, VoiceRadiosReachTheVoiceSwitches) {
  TfMain& f = f_start();
  EXPECT_TRUE(f.st.voice.ru_on);
  EXPECT_TRUE(f.st.voice.jp_on);
  // Checking the "off" radio of the Japanese voice clears jp_on and leaves ru_on set, so the radio
  // reaches st.voice on its own.
  f.rbJpVoice0->setChecked(true);
  EXPECT_TRUE(f.st.voice.ru_on);
  EXPECT_FALSE(f.st.voice.jp_on);
}

}  // namespace
