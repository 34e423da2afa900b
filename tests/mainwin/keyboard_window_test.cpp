/*
 * Checks the keyboard window against the main window: which page and labels it takes from the
 * stored page value, which captions it takes from the interface language, and how picking a page
 * or pressing the language key sets the main window's input language and voice box. It also checks
 * what Cancel and Close hide and what page value shut-down writes. Cases that loop call
 * windows.reset() after each one, so the next s_start builds the windows again from the stored
 * settings.
 */
#include <functional>

#include "keyboard_fixture.h"

namespace {

using Window = KeyboardTest;

TEST_F(Window, CreationRestoresThePageWithoutTouchingTheMainWindow) {
  struct Case {
    const char* stored;
    const char* page;
    const char* language;
    const char* case_label;
  };
  // Stored "3" opens the English/Russian page in Russian and "2" opens it in English; "5" and "-1"
  // fall back to it in English. "0" opens the Russian page and "1" the kana page. In every case
  // the Russian and kana pages start on small letters.
  const Case cases[] = {
      {"3", "ts_en", "Rus", "ф"},  {"2", "ts_en", "Eng", "a"}, {"5", "ts_en", "Eng", "a"},
      {"-1", "ts_en", "Eng", "a"}, {"0", "ts_ru", "Eng", "a"}, {"1", "ts_jp", "Eng", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    s_start(c.stored);
    EXPECT_EQ(k->PageControl1->currentWidget()->objectName(), c.page);
    EXPECT_EQ(k->b_e_zER->text(), c.language);
    EXPECT_EQ(k->b_e_a->text(), c.case_label);
    EXPECT_EQ(k->b_r_a->text(), "а");
    EXPECT_EQ(k->b_j_a->text(), "あ");
    EXPECT_TRUE(f->rbInputMode0->isChecked()) << "the input language stays as the main window set it";
    EXPECT_FALSE(k->cb_voice->isHidden()) << "the voice box stays until the user picks a page";
    EXPECT_FALSE(k->cb_voice->isChecked());
    windows.reset();
  }
  // In Russian the row keys are relabelled too: q shows й and 1 shows №.
  s_start("3");
  EXPECT_EQ(f_key("b_e_q")->text(), "й");
  EXPECT_EQ(f_key("b_e_1")->text(), "№");
}

TEST_F(Window, CaptionsFollowTheInterfaceLanguageAtCreation) {
  // DisplayMode "1" gives Japanese captions and "0" English ones. They are listed as paste, close,
  // clear, voice, the three tabs and the title.
  const std::pair<const char*, QStringList> cases[] = {
      {"1",
       {"ｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼付", "閉じる", "ｸﾘｱ", "音声", "ロシア語", "英語/ロシア語", "日本語",
        "入力用スクリーンキーボード"}},
      {"0",
       {"Paste from Clipboard", "Close", "Clear", "voice", "Russian", "English/Russian", "Japanese",
        "Screen Keyboard"}},
  };
  for (const auto& [flag, captions] : cases) {
    s_store("DisplayMode", flag);
    s_start();
    EXPECT_EQ(QStringList({k->b_paste->text(), k->b_cancel->text(), k->b_clear->text(), k->cb_voice->text(),
                           k->PageControl1->tabText(0), k->PageControl1->tabText(1),
                           k->PageControl1->tabText(2), k->windowTitle()}),
              captions);
    // Flips the main window's interface language to the other one after the keyboard is built.
    f->rbDispMode0->setChecked(flag == QStringLiteral("1"));
    f->rbDispMode1->setChecked(flag != QStringLiteral("1"));
    EXPECT_EQ(k->b_cancel->text(), captions[1])
        << "a later change of the interface language does not reach it";
    EXPECT_EQ(k->windowTitle(), captions.last()) << "nor its title";
    windows.reset();
  }
}

TEST_F(Window, PickingAPageSetsTheVoiceBoxAndTheInputLanguage) {
  s_start("3");
  // Japanese input is set first so that picking the Russian page is seen to switch it to Russian.
  f->rbInputMode1->setChecked(true);
  s_pick(k->ts_ru);
  EXPECT_TRUE(f->rbInputMode0->isChecked());
  EXPECT_FALSE(k->cb_voice->isHidden());

  s_pick(k->ts_en);
  EXPECT_TRUE(k->cb_voice->isHidden());
  EXPECT_EQ(k->b_e_zER->text(), "Rus") << "Russian input keeps the page Russian";
  EXPECT_EQ(k->b_e_a->text(), "ф");

  s_pick(k->ts_jp);
  EXPECT_TRUE(f->rbInputMode1->isChecked()) << "without 読み the kana page types Japanese";
  EXPECT_FALSE(k->cb_voice->isHidden());
  s_pick(k->ts_en);
  EXPECT_EQ(k->b_e_zER->text(), "Eng") << "Japanese input turns the page to English";
  EXPECT_EQ(k->b_e_a->text(), "a");
  EXPECT_TRUE(f->rbInputMode1->isChecked());

  f->cb_yomi->setChecked(true);
  s_pick(k->ts_jp);
  EXPECT_TRUE(f->rbInputMode0->isChecked()) << "with 読み the kana page types Russian readings";
}

// Only the switch from English to Russian clears 読み and sets Russian input. The second click, back
// to English, leaves both as they were set.
TEST_F(Window, LanguageKeyTurnsTheMainWindowToRussianOnlyOnTheWayToRussian) {
  s_start("2");
  f->cb_yomi->setChecked(true);
  f->rbInputMode1->setChecked(true);
  k->b_e_zER->click();
  EXPECT_FALSE(f->cb_yomi->isChecked());
  EXPECT_TRUE(f->rbInputMode0->isChecked());

  f->cb_yomi->setChecked(true);
  f->rbInputMode1->setChecked(true);
  k->b_e_zER->click();
  EXPECT_EQ(k->b_e_zER->text(), "Eng");
  EXPECT_TRUE(f->cb_yomi->isChecked());
  EXPECT_TRUE(f->rbInputMode1->isChecked());
}

TEST_F(Window, CancelHidesTheLookAheadListAndTheCloseBoxDoesNot) {
  s_start();
  f->show();
  f->st.assist.shown = true;
  f->lbAssistSelect->show();
  f->b_AssistSelect->show();
  // The window's close box hides only the keyboard. Cancel also clears the look-ahead list's shown
  // flag and hides its list and button.
  k->close();
  EXPECT_TRUE(k->isHidden());
  EXPECT_FALSE(f->lbAssistSelect->isHidden());
  EXPECT_FALSE(f->b_AssistSelect->isHidden());

  k->show();
  k->b_cancel->click();
  EXPECT_TRUE(k->isHidden());
  EXPECT_FALSE(f->st.assist.shown);
  EXPECT_TRUE(f->lbAssistSelect->isHidden());
  EXPECT_TRUE(f->b_AssistSelect->isHidden());
}

TEST_F(Window, ShutDownStoresThePageShownOrNot) {
  struct Case {
    const char* stored;
    std::function<void()> act;
    const char* written;
  };
  // "5" is written back as "2", and the language key pressed from "3" writes "2". The kana page is
  // stored even though the keyboard was closed, and Shift on the Russian page is not kept in the
  // value.
  const Case cases[] = {
      {"3", [] {}, "3"},
      {"5", [] {}, "2"},
      {"0", [] {}, "0"},
      {"3", [this] { k->b_e_zER->click(); }, "2"},
      {"2",
       [this] {
         s_pick(k->ts_jp);
         k->close();
       },
       "1"},
      {"1",
       [this] {
         s_pick(k->ts_ru);
         k->b_r_shift->click();
       },
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    s_start(c.stored);
    c.act();
    f->close();
    // The value is read only after the main window has closed and the windows are torn down, once
    // shut-down has written it.
    windows.reset();
    EXPECT_EQ(f_stored()["SetUp/Keyboard"], c.written);
  }
}

}  // namespace
