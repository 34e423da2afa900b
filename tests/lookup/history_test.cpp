/*
 * Covers the search histories: s_history_add with its trimming, removal of duplicates and length
 * limit, the three history click handlers, the clear buttons, and how the history page is split on
 * resize. Each list takes its limit from its own up-down, which is read when the next entry is
 * added. Lists are filled directly with s_fill, so each case starts from known contents.
 */
#include "lookup/history_add.h"
#include "lookup/lookup_fixture.h"
#include "lookup/search_page_clicks.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

// Yields "w0", "w1" and so on, up to count − 1.
QStringList f_numbered(int count) {
  QStringList items;
  for (int i = 0; i < count; ++i) items << QString("w%1").arg(i);
  return items;
}

class History : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    f = &f_start_search();
  }
  void s_fill(platform::ListBox* list, const QStringList& items) {
    list->clear();
    list->addItems(items);
  }
  TfMain* f = nullptr;
};

TEST_F(History, TheLimitIsAnIndexBoundAndAPresentTextStaysWhereItIs) {
  struct Case {
    const char* what;
    int limit;
    QStringList before;
    QString text;
    QStringList after;
  };
  QStringList at_40 = f_numbered(45);
  QStringList at_40_after = f_numbered(31);
  at_40_after << "w40";
  QStringList lowered_after = f_numbered(11);
  lowered_after.prepend("new");
  QStringList grown = f_numbered(31);
  grown.prepend("new");
  QStringList full = f_numbered(32);
  QStringList full_after = f_numbered(31);
  full_after.prepend("new");
  QStringList present_5 = f_numbered(8);
  QStringList cased = {"Дом", "мир"};
  QStringList cased_after = {"дом", "Дом", "мир"};
  // The kept length is the limit plus two. With limit 30, a new entry leaves at most 32 items.
  // With limit 10, the 32 items shrink to "new" plus w0 to w10, twelve in all. A text already at
  // index 40 of 45 ends up last in the trimmed list, after w30. A text at index 5 leaves the list
  // as it was.
  const Case cases[] = {
      {"31 entries grow to 32", 30, f_numbered(31), "new", grown},
      {"32 entries stay 32", 30, full, "new", full_after},
      {"a lowered limit cuts at the next addition", 10, f_numbered(32), "new", lowered_after},
      {"present beyond the limit", 30, at_40, "w40", at_40_after},
      {"present at index 5", 30, present_5, "w5", present_5},
      {"case matters", 30, cased, "дом", cased_after},
      {"trimmed before comparing", 30, {"мир"}, " \r\nмир\t ", {"мир"}},
      {"every line break goes", 30, {}, "a\r\nb\nc\rd" + QString("\r\n").repeated(12) + "e", {"abcde"}},
      {"an empty text is an entry", 30, {"мир"}, "  ", {"", "мир"}},
  };
  // Each case sets its limit before filling the list.
  for (const Case& c : cases) {
    f->ud_his_max_rus->set_position(c.limit);
    s_fill(f->lbHistoryRu, c.before);
    s_history_add(*f, c.text, kHistoryRu);
    EXPECT_EQ(f_items(*f->lbHistoryRu), c.after) << c.what;
  }
}

TEST_F(History, TheKindChoosesTheListAndItsOwnLimit) {
  f->ud_his_max_rus->set_position(10);
  f->ud_his_max_jpn->set_position(10);
  f->ud_his_max_yomi->set_position(10);
  for (platform::ListBox* list : {f->lbHistoryRu, f->lbHistoryJp, f->lbHistoryYomi})
    s_fill(list, f_numbered(20));
  s_history_add(*f, "jp", kHistoryJp);
  // Kinds 2 and 3 both go to the reading list.
  s_history_add(*f, "yomi", 2);
  s_history_add(*f, "also yomi", 3);
  EXPECT_EQ(f->lbHistoryRu->count(), 20);
  EXPECT_EQ(f_items(*f->lbHistoryJp).mid(0, 2), QStringList({"jp", "w0"}));
  // Twenty entries with limit 10 become twelve on the next addition.
  EXPECT_EQ(f->lbHistoryJp->count(), 12);
  EXPECT_EQ(f_items(*f->lbHistoryYomi).mid(0, 3), QStringList({"also yomi", "yomi", "w0"}));
  EXPECT_EQ(f->lbHistoryYomi->count(), 12);
}

TEST_F(History, WithRecordingOffNothingChangesNotEvenTheOverflow) {
  // With recording off, not even the overflow of 40 items over a limit of 10 is cut.
  f->st.history_switch = 0;
  f->ud_his_max_rus->set_position(10);
  s_fill(f->lbHistoryRu, f_numbered(40));
  s_history_add(*f, "new", kHistoryRu);
  EXPECT_EQ(f_items(*f->lbHistoryRu), f_numbered(40));
}

TEST_F(History, AReadingHistoryClickMovesTheEntryUpAndOffersCandidatesWithoutASearch) {
  s_fill(f->lbHistoryYomi, {"а", "б", "в", "г", " まま ", "д"});
  f->PageControl2->setCurrentWidget(f->ts_history);
  // The clicked item has spaces around it. It is trimmed, moved to the top and selected there.
  f->lbHistoryYomi->set_item_index(4);
  lbHistoryYomiClick(*f);
  EXPECT_EQ(f_items(*f->lbHistoryYomi), QStringList({"まま", "а", "б", "в", "г", "д"}));
  EXPECT_EQ(f->lbHistoryYomi->item_index(), 0);
  EXPECT_EQ(f->PageControl2->currentWidget(), f->ts_find);
  EXPECT_TRUE(f->cb_yomi->isChecked());
  EXPECT_EQ(f->eInput->text(), "まま");
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"мама"}));
  EXPECT_TRUE(f->lbAssistSelect->isVisibleTo(f->ts_find));
  // Offering candidates runs no search, so no Russian history is recorded and the hit count stays
  // at zero.
  EXPECT_EQ(f->lbHistoryRu->count(), 0);
  EXPECT_EQ(f->lbSelA->text(), "[0/0]");
}

TEST_F(History, RussianAndJapaneseHistoryClicksSearchTheEntry) {
  s_fill(f->lbHistoryRu, {"кот", "дом"});
  f->lbHistoryRu->set_item_index(1);
  // A Russian history click searches its text, moves it to the top and finds one hit.
  lbHistoryRuClick(*f);
  EXPECT_EQ(f->eInput->text(), "дом");
  EXPECT_EQ(f_items(*f->lbHistoryRu), QStringList({"дом", "кот"}));
  EXPECT_EQ(f->lbSelA->text(), "[1/1]");

  s_fill(f->lbHistoryJp, {"ねこ", "猫"});
  f->lbHistoryJp->set_item_index(1);
  lbHistoryJpClick(*f);
  // A Japanese history click switches the input mode and the box's character set to Japanese.
  EXPECT_TRUE(f->rbInputMode1->isChecked());
  EXPECT_EQ(platform::font_charset(f->eInput), platform::kCharsetJapanese);
  EXPECT_EQ(f_items(*f->lbHistoryJp), QStringList({"猫", "ねこ"}));

  b_clear_jpClick(*f);
  b_clear_ruClick(*f);
  EXPECT_EQ(f->lbHistoryJp->count() + f->lbHistoryRu->count(), 0);
}

TEST_F(History, TheHistoryPageIsSplitByShares) {
  f->ts_history->resize(300, 387);
  FormResize(*f);
  // The three heights total 367, twenty less than the page's 387.
  EXPECT_EQ(f->pHistoryRu->height(), 135);
  EXPECT_EQ(f->pHistoryYomi->height(), 96);
  EXPECT_EQ(f->pHistoryJp->height(), 136);
}

}  // namespace
