/*
 * Tests the clipboard search: f_clip_join turns the first hundred CR LF pairs into " | ", and the
 * F4 action reads the clipboard, joins it, moves to the find page, sets the input and searches it.
 * The search adds the text to the history list of its language. The fixture installs a fake
 * clipboard before starting the search window and removes it after teardown, so each test sets the
 * clipboard text before triggering.
 */
#include "lookup/clip_find.h"

#include "lookup/lookup_fixture.h"
#include "platform/clipboard.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

TEST(ClipJoin, FirstHundredLineBreaksBecomeSeparators) {
  struct Case {
    const char* what;
    QString text;
    QString joined;
  } cases[] = {
      {"one line", "кот", "кот"},
      {"three lines", "a\r\nb\r\nc", "a | b | c"},
      {"a break at the end", "a\r\n", "a | "},
      {"only CR LF pairs", "a\nb\rc\r\r\nd", "a\nb\rc\r | d"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(f_clip_join(c.text), c.joined) << c.what;

  QStringList lines;
  for (int i = 1; i <= 150; ++i) lines << QString::number(i);
  const QString joined = f_clip_join(lines.join("\r\n"));
  EXPECT_EQ(joined.count(" | "), 100);
  EXPECT_EQ(joined.count("\r\n"), 49);
  EXPECT_TRUE(joined.startsWith("1 | 2 | "));
  EXPECT_TRUE(joined.contains("100 | 101\r\n102\r\n"));
}

class ClipFind : public LookupTest {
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
  // Triggers the same action the menu runs.
  void s_f4() { f->mmTranslateTextfromClipboard1->trigger(); }

  platform::FakeClipboard clip;
  TfMain* f = nullptr;
};

TEST_F(ClipFind, TwoLinesAreSearchedAsOneFromAnyPage) {
  f->PageControl2->setCurrentWidget(f->ts_history);
  // Bare LF as Linux programs copy it: the clipboard layer makes it CR LF, so the lines join.
  clip.set_text("l1\nl2");
  s_f4();
  EXPECT_EQ(f->PageControl2->currentWidget(), f->ts_find);
  EXPECT_EQ(f->eInput->text(), "l1 | l2");
  EXPECT_EQ(f_items(*f->lbHistoryJp), QStringList({"l1 | l2"}));

  // The same clipboard again: the same text, nothing of the first run added.
  s_f4();
  EXPECT_EQ(f->eInput->text(), "l1 | l2");
}

// Cyrillic text moves the input radio from mode 1 to mode 0 and its entry to lbHistoryRu. The
// raised input_limit keeps the 150 lines from being cut.
TEST_F(ClipFind, RussianLinesTurnTheInputRussianAndManyLinesKeepTheirLaterBreaks) {
  f->rbInputMode1->setChecked(true);
  f->input_limit = 100000;
  QStringList lines;
  for (int i = 0; i < 150; ++i) lines << "кот";
  clip.set_text(lines.join("\r\n"));
  s_f4();
  EXPECT_TRUE(f->rbInputMode0->isChecked());
  EXPECT_EQ(f->eInput->text().count(" | "), 100);
  EXPECT_EQ(f->eInput->text().count("\r\n"), 49);
  ASSERT_EQ(f->lbHistoryRu->count(), 1);
}

// An empty clipboard clears the old input and adds no history.
TEST_F(ClipFind, AClipboardWithoutTextSearchesNothing) {
  f->eInput->setText("дом");
  clip.set_text("");
  s_f4();
  EXPECT_EQ(f->eInput->text(), "");
  EXPECT_EQ(f->lbHistoryRu->count() + f->lbHistoryJp->count(), 0);
}

// Joining happens before cutting: the text starts with the first line, " | " and "abcd", then is
// cut to input_limit with one message. The history holds the trimmed text.
TEST_F(ClipFind, AnOverLongTextIsReportedOnceShortenedAndSearched) {
  QString line;
  for (int i = 0; i < 60; ++i) line += "abcd ";
  clip.set_text(line + "\r\n" + line);  // 300 + 3 + 300 units
  boxes.expect_message();
  s_f4();
  EXPECT_EQ(boxes.messages().size(), 1);
  const QString text = f->eInput->text();
  EXPECT_LE(text.size(), f->input_limit);
  EXPECT_TRUE(text.startsWith(line + " | abcd"));
  EXPECT_EQ(f_items(*f->lbHistoryJp), QStringList({text.trimmed()}));
}

// With Translate1 disabled, the action leaves the input and history untouched.
TEST_F(ClipFind, MenuItemsDoNothingWhileTheirMenuIsDisabled) {
  clip.set_text("l1");
  f->Translate1->setEnabled(false);
  s_f4();
  EXPECT_EQ(f->eInput->text(), "");
  EXPECT_EQ(f->lbHistoryJp->count(), 0);
}

}  // namespace
