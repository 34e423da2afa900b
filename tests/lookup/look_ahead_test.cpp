/*
 * Tests the look-ahead list under the search box. Typing fills `lbAssistSelect` with completions
 * of the last word and sets `assist_offset` to where that word starts. A pick replaces the text
 * from that offset and then either searches, refills the list or only closes it. Key releases on
 * the box decide whether Enter searches.
 */
#include "lookup/look_ahead.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "lookup/lookup_fixture.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

class LookAhead : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    f = &f_start_search();
  }
  // `isVisibleTo` checks visibility against the search tab, so these checks hold even while the
  // main window itself is not shown.
  bool shown() const { return f->lbAssistSelect->isVisibleTo(f->ts_find); }
  bool close_shown() const { return f->b_AssistSelect->isVisibleTo(f->ts_find); }
  // The ASSERT stops the test when the item is not listed, so a missing completion cannot pick row
  // -1.
  void s_pick(const QString& item) {
    const int index = static_cast<int>(f_items(*f->lbAssistSelect).indexOf(item));
    ASSERT_GE(index, 0) << item.toStdString();
    f->lbAssistSelect->set_item_index(index);
    lbAssistSelectClick(*f);
  }
  // Only a key release is sent, because the box acts on key releases.
  void s_key_up(int key) {
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(f->eInput, &up);
  }
  TfMain* f = nullptr;
};

// The starred item is a stem: picking it writes the stem and lists its completions.
TEST_F(LookAhead, TypingListsShortKeysWholeAndLongerOnesAsStems) {
  f->eInput->setText("мо");
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"мой", "море", "мос*"}));
  EXPECT_TRUE(shown());
  EXPECT_TRUE(close_shown());
  EXPECT_EQ(f->assist_offset, 0);
  EXPECT_EQ(platform::font_charset(f->lbAssistSelect), platform::kCharsetRussian);

  b_AssistSelectClick(*f);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(close_shown());
}

// The offset is 8 because "я люблю " takes indexes 0 to 7. A pick here does not search, so the
// history stays empty and the counter reads [0/0].
TEST_F(LookAhead, OnlyTheLastWordIsCompletedAndAPickThereDoesNotSearch) {
  f->eInput->setText("я люблю мо");
  EXPECT_EQ(f->assist_offset, 8);
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"мой", "море", "мос*"}));

  s_pick("море");
  EXPECT_EQ(f->eInput->text(), "я люблю море");
  EXPECT_FALSE(shown());
  EXPECT_EQ(f->lbHistoryRu->count(), 0);
  EXPECT_EQ(f->lbSelA->text(), "[0/0]");
}

// `capital_mask` 1 records the capital first letter, and the pick restores it on the lower-case
// completion before searching the single word (id 100).
TEST_F(LookAhead, APickKeepsTheTypedCapitalsAndSearchesASingleWord) {
  f->eInput->setText("Моск");
  EXPECT_EQ(f->st.capital_mask, 1);
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"москва"}));

  s_pick("москва");
  EXPECT_EQ(f->eInput->text(), "Москва");
  EXPECT_FALSE(shown());
  EXPECT_EQ(f_items(*f->lbHistoryRu).value(0), "Москва");
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({"Москва"}));
  EXPECT_EQ(f_items(*f->lbSelect), QStringList({"100"}));
  EXPECT_EQ(f->lbSelA->text(), "[1/1]");
}

TEST_F(LookAhead, AStemPickWritesTheStemAndRefillsTheList) {
  f->eInput->setText("мо");
  s_pick("мос*");
  EXPECT_EQ(f->eInput->text(), "мос");
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"москва", "мост", "мосты"}));
  EXPECT_TRUE(shown());
  EXPECT_EQ(f->lbHistoryRu->count(), 0);
}

// Each case first shows the list with "мо", so every hide is caused by that case's text.
TEST_F(LookAhead, ATrailingBlankBlanksOnlyAnEmptyBoxOrNoMatchHideTheList) {
  const QStringList texts = {"дом ", "   ", "", "щ"};
  for (const QString& text : texts) {
    f->eInput->setText("мо");
    ASSERT_TRUE(shown());
    f->eInput->setText(text);
    EXPECT_FALSE(shown()) << text.toStdString();
  }
}

// Checking `cb_pred` fills and shows the list for the text already typed ("мос"), without any new
// typing.
TEST_F(LookAhead, WithPredClearedTheListNeverShowsAndCheckingItShowsIt) {
  f->cb_pred->setChecked(false);
  f->eInput->setText("мо");
  EXPECT_FALSE(shown());
  f->eInput->setText("мос");
  EXPECT_FALSE(shown());

  f->cb_pred->setChecked(true);
  EXPECT_TRUE(shown());
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"москва", "мост", "мосты"}));
  f->cb_pred->setChecked(false);
  EXPECT_FALSE(shown());
}

TEST_F(LookAhead, JapaneseInputIsCompletedWholeFromTheOneOrTheTwoByteKeys) {
  f->eInput->setText("ね");
  EXPECT_TRUE(f->rbInputMode1->isChecked());
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"ねこ", "ねずみ"}));
  EXPECT_EQ(platform::font_charset(f->lbAssistSelect), platform::kCharsetJapanese);
  EXPECT_EQ(f->assist_offset, 0);

  f->eInput->setText("漢");
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"漢字", "漢文"}));
  EXPECT_TRUE(shown());
}

// A search adds one line to either history, so the sum shows whether Enter searched. In reading
// mode the Russian mode is forced on, to show that reading mode alone blocks Enter.
TEST_F(LookAhead, EnterSearchesOnlyRussianInputOutsideReadingMode) {
  struct Case {
    QString text;
    bool yomi;
    bool searched;
  };
  const Case cases[] = {
      {"дом", false, true}, {"ねこ", false, false}, {"дом", true, false}, {"   ", false, false}};
  for (const Case& c : cases) {
    f->lbHistoryRu->clear();
    f->lbHistoryJp->clear();
    f->cb_yomi->setChecked(c.yomi);
    f->eInput->setText(c.text);
    if (c.yomi) f->rbInputMode0->setChecked(true);
    s_key_up(Qt::Key_Return);
    EXPECT_EQ(f->lbHistoryRu->count() + f->lbHistoryJp->count(), c.searched ? 1 : 0) << c.text.toStdString();
  }
  f->cb_yomi->setChecked(false);
  f->eInput->setText("дом");
  s_key_up(Qt::Key_A);
  EXPECT_EQ(f->lbHistoryRu->count(), 0);
  // Both the main Return key and the keypad Enter key search.
  s_key_up(Qt::Key_Enter);
  EXPECT_EQ(f_items(*f->lbHistoryRu), QStringList({"дом"}));
}

// Kana typed in reading mode checks the Russian mode and lists the Russian word. The pick stores
// the kana in the reading history, leaves reading mode and searches the word.
TEST_F(LookAhead, AReadingPickGoesToTheReadingHistoryAndSearchesTheWord) {
  f->cb_yomi->setChecked(true);
  f->eInput->setText("まま");
  EXPECT_TRUE(f->rbInputMode0->isChecked());
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"мама"}));

  s_pick("мама");
  EXPECT_EQ(f_items(*f->lbHistoryYomi), QStringList({"まま"}));
  EXPECT_FALSE(f->cb_yomi->isChecked());
  EXPECT_TRUE(f->rbInputMode0->isChecked());
  EXPECT_EQ(f->eInput->text(), "мама");
  EXPECT_EQ(f_items(*f->lbHistoryRu).value(0), "мама");
  EXPECT_EQ(f->lbSelA->text(), "[1/1]");
}

}  // namespace
