/*
 * Checks that the separate translation and phrase windows mirror the main window's lists and act
 * on clicks like them. `s_show` lists one hit and shows its Russian entry. `s_pick` plays a user's
 * row choice, so the window's click handler runs.
 */
#include "lookup/list_windows.h"

#include "lookup/entry_fixture.h"
#include "lookup/entry_pages.h"
#include "lookup/result_lists.h"
#include "platform/page_view.h"

namespace {

using entry_testing::EntryTest;
using testing_support::f_items;

class ListWindows : public EntryTest {
 protected:
  void s_show(const char* text, int id) {
    s_hits({{text, id}});
    s_ru_entry_show(*f, 0, 0, 1);
  }
  // A user's pick in a list: select the row, then the list's click event.
  static void s_pick(platform::ListBox* list, int row) {
    list->setCurrentRow(row);
    emit list->user_clicked();
  }
};

// The Russian entry's translation list holds Japanese words in the Japanese charset, so picking
// one opens a Japanese entry. After that, the list holds Russian words, and picking one opens the
// Russian entry with id 100.
TEST_F(ListWindows, TranslationClicksOpenTheEntryOfTheListsLanguage) {
  // The windows are hidden: their lists follow the entry pages all the same.
  s_show("дом", 100);
  const QStringList translations = f_items(*f->lbWordTrans);
  ASSERT_FALSE(translations.isEmpty());
  EXPECT_EQ(f_items(*fWordTrans->lbWordTrans), translations);
  EXPECT_EQ(f_items(*fWordPhrase->lbWordPhrase), f_items(*f->lbWordPhrase));
  EXPECT_EQ(platform::font_charset(fWordTrans->lbWordTrans), platform::kCharsetJapanese);

  s_pick(fWordTrans->lbWordTrans, 0);
  EXPECT_EQ(f->entry.jp_entry_flag, 1);
  EXPECT_EQ(f->entry.text, translations.first());
  // The history keeps only the part before " [", so the reading written after the word stays out
  // of it.
  const QString word = translations.first().section(" [", 0, 0);
  EXPECT_EQ(f_items(*f->lbHistoryJp), QStringList({word}));

  // A Japanese word's list holds its Russian equivalents: a click opens the Russian entry.
  EXPECT_EQ(platform::font_charset(fWordTrans->lbWordTrans), platform::kCharsetRussian);
  ASSERT_EQ(f_items(*fWordTrans->lbWordTrans), QStringList({"дом", "новый дом"}));
  EXPECT_EQ(f_items(*f->lbWordTrans), f_items(*fWordTrans->lbWordTrans));
  s_pick(fWordTrans->lbWordTrans, 0);
  EXPECT_EQ(f->entry.jp_entry_flag, 0);
  EXPECT_EQ(f->entry.mid, 100);
  EXPECT_EQ(f_items(*f->lbHistoryRu).first(), "дом");
}

// Once the list is emptied, the click leaves the entry id, the browser history length and the page
// as they were.
TEST_F(ListWindows, AnEmptyTranslationWindowDoesNothing) {
  s_show("дом", 100);
  s_trans_clear(*f, 1);
  const QString page = f_page();
  const auto shown = f->wbTrans->history().size();
  emit fWordTrans->lbWordTrans->user_clicked();
  EXPECT_EQ(f->entry.mid, 100);
  EXPECT_EQ(f->wbTrans->history().size(), shown);
  EXPECT_EQ(f_page(), page);
}

// Row 3 is picked once in the phrase window and once in the main list, and both picks must give
// the same page and entry id.
TEST_F(ListWindows, APhraseOpensAsFromTheMainWindowsList) {
  s_show("дом", 100);
  s_pick(fWordPhrase->lbWordPhrase, 3);
  const QString from_window = f_page();
  const int id = f->entry.mid;

  s_show("дом", 100);
  s_pick(f->lbWordPhrase, 3);
  EXPECT_EQ(f_page(), from_window);
  EXPECT_EQ(f->entry.mid, id);
  EXPECT_TRUE(from_window.contains("мой"));
}

}  // namespace
