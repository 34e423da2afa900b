/*
 * Drives the buttons around an entry page: word forms, the two partner buttons, detail, sound, and
 * the button that splits the lists into separate windows. Each test builds a page through s_show,
 * which puts a single hit on the list and renders it as a Russian entry. It then clicks a button
 * and checks the page file, the entry state or the windows. SeparateWindows first shows and moves
 * the main window, so that its placement on the first opening can be seen.
 */
#include "lookup/entry_buttons.h"

#include <QDir>
#include <QFile>

#include "lookup/entry_fixture.h"
#include "lookup/entry_pages.h"
#include "lookup/list_windows.h"
#include "platform/media.h"
#include "platform/page_view.h"
#include "tutor/tf_tutor.h"
#include "wordforms/tf_henka.h"

namespace {

using entry_testing::EntryTest;
using testing_support::f_items;

class EntryButtons : public EntryTest {
 protected:
  // The single hit is selected, so the page shown is the one for the given id.
  void s_show(const char* text, int id) {
    s_hits({{text, id}});
    s_ru_entry_show(*f, 0, 0, 1);
  }
};

// Visible as the word-forms window would show them (saisho, then the four participles).
QString f_henka_buttons() {
  QString shown;
  // One character per button, in the order listed: "-++++" means saisho is hidden and the four
  // others are shown.
  for (QPushButton* b : {fHenka->b_saisho, fHenka->b_nogen, fHenka->b_noka, fHenka->b_higen, fHenka->b_hika})
    shown += b->isHidden() ? '-' : '+';
  return shown;
}

TEST_F(EntryButtons, WordFormsButtonsFollowTheEntry) {
  struct Case {
    const char* hin;
    unsigned char japanese;
    const char* buttons;
  } cases[] = {
      {"32", 0, "-++++"},                      // verb: participles
      {"31", 0, "-++++"}, {"21", 0, "+----"},  // adjective: superlative
      {"22", 0, "-----"},                      // another adjective code gets nothing
      {"11", 0, "-----"},                      // noun
      {"32", 1, "+----"},                      // a Japanese entry, whatever the code left behind
  };
  // Each case hides the word-forms window and re-enables the button, so each click reopens it from
  // scratch. Only the class code and the Japanese flag differ between cases.
  for (const Case& c : cases) {
    f->st.entry_hin = QString::fromLatin1(c.hin);
    f->entry.jp_entry_flag = c.japanese;
    fHenka->hide();
    f->b_henka->setEnabled(true);
    f->b_henka->click();
    EXPECT_EQ(f_henka_buttons(), c.buttons) << c.hin << " " << int(c.japanese);
    EXPECT_TRUE(fHenka->isVisible());
  }
}

TEST_F(EntryButtons, WordFormsOfAVerbShownOnItsPage) {
  s_show("читать", 102);
  ASSERT_TRUE(f->b_henka->isEnabled());
  f->b_henka->click();
  // Rendering читать sets the class code that the button then reads.
  EXPECT_EQ(f->st.entry_hin, "32");
  EXPECT_EQ(f_henka_buttons(), "-++++");
  // The next entry page closes the window again.
  s_show("кот", 101);
  EXPECT_FALSE(fHenka->isVisible());
}

TEST_F(EntryButtons, PartnerButtonsOpenThePartnersAndDoNothingWithoutOne) {
  s_show("читать", 102);
  ASSERT_EQ(f->entry.mid_partner, 103);
  ASSERT_EQ(f->entry.mid_gen, 105);
  f->b_impf_word->click();
  EXPECT_EQ(f->entry.mid, 103);
  EXPECT_EQ(f->entry.text, "прочитать");

  s_show("читать", 102);
  f->b_tan_gen->click();
  EXPECT_EQ(f->entry.mid, 105);
  EXPECT_EQ(f->entry.text, "книга");

  // Without a partner (the rows are hidden then, but the buttons can still be clicked) the
  // buttons leave the page and the entry alone.
  f->entry.mid_gen = 0;
  f->entry.mid_partner = 0;
  const QString page = f_page();
  const int shown = f->wbTrans->history().size();
  f->b_tan_gen->click();
  f->b_impf_word->click();
  // The entry is still 105, left over from the b_tan_gen click above.
  EXPECT_EQ(f->entry.mid, 105);
  EXPECT_EQ(f->wbTrans->history().size(), shown);
  EXPECT_EQ(f_page(), page);
}

TEST_F(EntryButtons, DetailButtonShowsEveryPhrase) {
  s_show("дом", 100);
  // The page has five phrase paragraphs before the click and seven after it, while the entry stays
  // the same.
  ASSERT_EQ(f_page().count("<p class=MsoNormal>* "), 5);
  f->b_detail->click();
  EXPECT_EQ(f_page().count("<p class=MsoNormal>* "), 7);
  EXPECT_EQ(f->entry.mid, 100);
}

TEST_F(EntryButtons, SoundButtonPlaysTheFileOrReportsItMissing) {
  // An empty file is enough here, because the test only reads the player's log of requests.
  const QString sound = install->folder() + "/voice/test_voice.mp3";
  QFile file(sound);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  f->st.voice.file = sound;
  f->b_voice->setEnabled(true);
  f->b_voice->click();
  EXPECT_EQ(f->MediaPlayer1->log().last(), "play " + sound);

  const QString missing = install->folder() + "/voice/none.mp3";
  f->st.voice.file = missing;
  // A missing file must raise exactly one message, and that message names the file. The player's
  // last log entry is still an open of that path.
  boxes.expect_message();
  f->b_voice->click();
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_TRUE(boxes.messages().first().contains("none.mp3"));
  EXPECT_EQ(f->MediaPlayer1->log().last(), "open " + missing);
}

class SeparateWindows : public EntryButtons {
 protected:
  void SetUp() override {
    EntryButtons::SetUp();
    f->show();
    // The window is placed away from the top-left corner, so any move of the main window on the
    // first opening shows.
    f->move(300, 50);
  }
};

TEST_F(SeparateWindows, FirstOpeningPlacesThemAndLaterOnesKeepWhereTheyWere) {
  f->b_sep->click();
  ASSERT_TRUE(fWordTrans->isVisible());
  ASSERT_TRUE(fWordPhrase->isVisible());
  // The first opening puts the translation window at the origin and the phrase window under it,
  // then moves the main window to their right. The Japanese captions follow from the fixture's
  // language flag 1.
  EXPECT_EQ(fWordTrans->pos(), QPoint(0, 0));
  EXPECT_EQ(fWordPhrase->pos(), QPoint(0, fWordTrans->frameGeometry().height()));
  EXPECT_EQ(f->pos(), QPoint(fWordPhrase->frameGeometry().width(), 0));
  EXPECT_EQ(fWordTrans->windowTitle(), "リスト表示");
  EXPECT_EQ(fWordPhrase->windowTitle(), "関連熟語リスト");

  f->b_sep->click();
  EXPECT_FALSE(fWordTrans->isVisible());
  EXPECT_FALSE(fWordPhrase->isVisible());

  // After the user moves the windows, reopening keeps those positions instead of laying them out
  // again.
  fWordTrans->move(40, 60);
  f->move(500, 70);
  f->b_sep->click();
  EXPECT_TRUE(fWordTrans->isVisible());
  EXPECT_TRUE(fWordPhrase->isVisible());
  EXPECT_EQ(fWordTrans->pos(), QPoint(40, 60));
  EXPECT_EQ(f->pos(), QPoint(500, 70));
}

TEST_F(SeparateWindows, MainWindowAtTheLeftEdgeStaysAndEnglishCaptions) {
  // Language flag 0 gives English captions.
  f->st.lang_flag = 0;
  f->move(0, 40);
  f->b_sep->click();
  // The main window is already at x 0, so it is not moved.
  EXPECT_EQ(f->pos(), QPoint(0, 40));
  EXPECT_EQ(fWordTrans->windowTitle(), "List");
  EXPECT_EQ(fWordPhrase->windowTitle(), "Phrase");
}

TEST_F(SeparateWindows, VisibleTutorMovesToTheRightOfTheMainWindow) {
  fTutor->show();
  f->b_sep->click();
  // The tutor goes to the right of the main window's frame, level with its top.
  EXPECT_EQ(fTutor->pos(), QPoint(f->x() + f->frameGeometry().width(), f->y()));
}

TEST_F(SeparateWindows, WithoutThePhraseListOnlyTheTranslationWindowToggles) {
  // With the phrase list option off, the phrase window never opens.
  f->rbPhraseList0->setChecked(true);
  f->b_sep->click();
  EXPECT_TRUE(fWordTrans->isVisible());
  EXPECT_FALSE(fWordPhrase->isVisible());
  f->b_sep->click();
  EXPECT_FALSE(fWordTrans->isVisible());
}

}  // namespace
