/*
 * Checks the lookup window's edit menus by triggering their actions directly and reading the
 * effect back from the input box, the look-ahead list, the Russian history and the clipboard. The
 * fixture installs a fake clipboard before it starts the search window, and removes it only after
 * the base teardown, so every copy and paste goes through that fake.
 */
#include "lookup/edit_menu.h"

#include <QMenu>

#include "lookup/lookup_fixture.h"
#include "mainwin/keyboard_window.h"
#include "platform/clipboard.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

class EditMenu : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    platform::set_clipboard(&clip);
    f = &f_start_search();
  }
  void TearDown() override {
    LookupTest::TearDown();
    platform::set_clipboard(nullptr);
  }
  // isVisibleTo against the find page tells whether the look-ahead list would show, even while the
  // main window itself is not on screen.
  bool assist_shown() const { return f->lbAssistSelect->isVisibleTo(f->ts_find); }

  platform::FakeClipboard clip;
  TfMain* f = nullptr;
};

QStringList f_captions(const QMenu& menu) {
  QStringList captions;
  // Each caption is the text, a slash and the shortcut, so an action without a shortcut reads as
  // "Cut/".
  for (const QAction* a : menu.actions()) captions << a->text() + "/" + a->shortcut().toString();
  return captions;
}

TEST_F(EditMenu, MenusHoldTheirItemsInOrder) {
  EXPECT_EQ(f_captions(*f->Translate1),
            QStringList({"Undo/Ctrl+Z", "Translate/Ctrl+F", "Translate Text from Clipboard/F4",
                         "Input Text Clear/F5", "Exercise/F6", "Phrasebook/F7", "Exit/Ctrl+Q"}));
  EXPECT_EQ(f_captions(*f->PopupMenu1),
            QStringList({"Cut/", "Copy/", "Paste/", "Clear/", "Select All/", "Undo/", "Translate/",
                         "Translate Text from Clipboard/"}));
}

TEST_F(EditMenu, ClearEmptiesTheBoxAndHidesTheLookAhead) {
  // Both clear actions start from the same fresh text, so the second pass does not rely on the
  // first.
  for (QAction* clear : {f->mmClear1, f->m1Clear1}) {
    f->eInput->setText("мо");
    ASSERT_TRUE(assist_shown());
    clear->trigger();
    EXPECT_EQ(f->eInput->text(), "");
    EXPECT_FALSE(assist_shown());
  }
}

TEST_F(EditMenu, TranslateSearchesTheBox) {
  f->eInput->setText("дом");
  f->mmTranslate2->trigger();
  f->eInput->setText("кот");
  f->m1Translate1->trigger();
  // Newest search first.
  EXPECT_EQ(f_items(*f->lbHistoryRu), QStringList({"кот", "дом"}));
}

TEST_F(EditMenu, CutCopyPasteAndUndoWorkOnTheSelection) {
  f->eInput->setText("я люблю море");
  // Selects five characters from index 2, which is the word люблю.
  f->eInput->setSelection(2, 5);
  f->m1Copy1->trigger();
  EXPECT_EQ(clip.text(), "люблю");
  EXPECT_EQ(f->eInput->text(), "я люблю море");

  f->m1Cut1->trigger();
  EXPECT_EQ(clip.text(), "люблю");
  // Only the selection goes, so the spaces on both sides of it stay.
  EXPECT_EQ(f->eInput->text(), "я  море");

  f->m1Undo1->trigger();
  EXPECT_EQ(f->eInput->text(), "я люблю море");

  clip.set_text("мой");
  f->m1SelectAll1->trigger();
  f->m1Paste1->trigger();
  EXPECT_EQ(f->eInput->text(), "мой");
  // The look-ahead follows a paste as it follows typing.
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"мой"}));

  // Nothing selected: copy and cut leave the clipboard alone.
  f->eInput->deselect();
  f->m1Copy1->trigger();
  f->m1Cut1->trigger();
  EXPECT_EQ(clip.text(), "мой");
}

TEST_F(EditMenu, KeyboardButtonShowsAndClosesTheScreenKeyboard) {
  // The window is shown so that the keyboard window's visibility can change.
  f->show();
  ASSERT_FALSE(fKeyboard->isVisible());
  f->SpeedButton1->click();
  EXPECT_TRUE(fKeyboard->isVisible());
  f->SpeedButton1->click();
  EXPECT_FALSE(fKeyboard->isVisible());
}

}  // namespace
