/*
 * Tests the search dispatcher by feeding it fake lookups that log each attempt, so the order of
 * tries for hiragana, katakana, kanji, numbers and mixed text can be compared as plain strings.
 * The same form also serves the full s_find entry point, whose effects are checked through the
 * history lists, the word list, the look-ahead list and the count label.
 */
#include "lookup/search_dispatcher.h"

#include <vector>

#include "lookup/lookup_fixture.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

class Dispatcher : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    // The started form is kept as a pointer so that f_attempts and every test work on the same
    // window.
    f = &f_start_search();
  }

  // Runs the Japanese search of `text` with a de-inflection that finds hits only for the
  // attempt numbered `found_at` (0 for none), and records every attempt as "text/kind".
  QStringList f_attempts(const QString& text, int found_at) {
    QStringList attempts;
    // The first callback stands for each lookup attempt and the second for the final number page,
    // so the log keeps the exact order in which s_find_jp tries them.
    JpLookups lookups{[&](const QString& t, int kind) {
                        attempts << QString("%1/%2").arg(t).arg(kind);
                        // The size is read after the append, so found_at 1 means the first
                        // attempt; with found_at 0 no attempt ever succeeds. For example, found_at
                        // 2 returns 3 on the second try, and the cases expect nothing to be logged
                        // after that.
                        return attempts.size() == found_at ? 3 : 0;
                      },
                      [&](const QString& t) {
                        attempts << "number page " + t;
                        return 0;
                      }};
    s_find_jp(*f, text, lookups);
    return attempts;
  }
  TfMain* f = nullptr;
};

TEST_F(Dispatcher, JapaneseAttemptsRunUntilOneFindsAndThenTheNumberPage) {
  struct Case {
    const char* what;
    QString text;
    int found_at;
    QStringList attempts;
  };
  const Case cases[] = {
      {"hiragana found as a reading", "ねこ", 1, {"ねこ/21"}},
      {"hiragana not found", "ねこ", 0, {"ねこ/21", "ネコ/22", "number page ねこ"}},
      {"katakana not found", "ネコ", 0, {"ネコ/21", "ねこ/22", "ねこ/21", "number page ネコ"}},
      {"katakana found as a written form of its hiragana", "ネコ", 2, {"ネコ/21", "ねこ/22"}},
      {"katakana found on the last attempt", "ネコ", 3, {"ネコ/21", "ねこ/22", "ねこ/21"}},
      {"kanji", "漢字", 0, {"漢字/22", "number page 漢字"}},
      {"kanji with kana", "食べる", 0, {"食べる/22", "食ベル/22", "number page 食べる"}},
      {"kanji with kana found last", "食べる", 2, {"食べる/22", "食ベル/22"}},
      {"a number", "1998", 0, {"1998/21", "number page 1998"}},
      {"a mixed kana word", "ねコ", 0, {"ねコ/21", "ねこ/22", "ねこ/21", "ネコ/22", "number page ねコ"}},
  };
  // Each case runs a new search on the same form, so the cases also share one Japanese history.
  for (const Case& c : cases) EXPECT_EQ(f_attempts(c.text, c.found_at), c.attempts) << c.what;
}

TEST_F(Dispatcher, AJapaneseTextEntersItsHistoryOnce) {
  f_attempts("ねこ", 0);
  // The same text is searched twice, and the history is expected to hold it only once.
  f_attempts("ねこ", 0);
  EXPECT_EQ(f_items(*f->lbHistoryJp), QStringList({"ねこ"}));
}

TEST_F(Dispatcher, BlankInputDoesNothingAtAll) {
  f->eInput->setText("мо");
  ASSERT_TRUE(f->lbAssistSelect->isVisibleTo(f->ts_find));
  // Put the blanks into the box without the look-ahead run that would hide the list.
  f->eInput->blockSignals(true);
  f->eInput->setText("  \t ");
  f->eInput->blockSignals(false);
  // Whitespace-only input must leave the list shown and both histories empty.
  s_find(*f);
  EXPECT_TRUE(f->lbAssistSelect->isVisibleTo(f->ts_find));
  EXPECT_EQ(f->lbHistoryRu->count() + f->lbHistoryJp->count(), 0);
}

TEST_F(Dispatcher, TheFontOfTheInputBoxChoosesTheLookupOfTheTrimmedText) {
  // The leading and trailing blanks are trimmed before the lookup, history and word list see the
  // text.
  f->eInput->setText("  дом ");
  s_find(*f);
  EXPECT_FALSE(f->lbAssistSelect->isVisibleTo(f->ts_find));
  EXPECT_EQ(f_items(*f->lbHistoryRu), QStringList({"дом"}));
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({"дом"}));
  EXPECT_EQ(f->lbSelA->text(), "[1/1]");

  // The radio decides the font, and the font the lookup: Russian letters typed in Japanese mode.
  f->cb_pred->setChecked(false);
  // With cb_pred unchecked, selecting the Japanese input mode switches the box font, so the same
  // Cyrillic text goes to the Japanese history.
  f->rbInputMode1->setChecked(true);
  s_find(*f);
  EXPECT_EQ(f_items(*f->lbHistoryJp), QStringList({"дом"}));
}

TEST_F(Dispatcher, ARussianWordThatIsNoStoredFormFindsNothing) {
  f->eInput->setText("дом");
  s_find(*f);
  f->eInput->setText("домик");
  s_find(*f);
  // The unknown form finds nothing, but it still enters the history ahead of the earlier word.
  EXPECT_EQ(f->lbSelA->text(), "[0/0]");
  EXPECT_EQ(f_items(*f->lbHistoryRu), QStringList({"домик", "дом"}));
}

}  // namespace
