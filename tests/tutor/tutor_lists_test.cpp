/*
 * Drives the tutor window's lists through the TutorTest fixture. s_installed lays out the
 * installed data, f_start opens the tutor, and s_level_pick or s_page_pick switch the active list
 * before the count, mark, position and l_former labels are read. The tests cover the start state
 * on the phrasebook topics, the refill that turns the marking buttons on, joined continuation
 * lines in the user list, single and bulk marking, moving under the exercise word filter, and the
 * lookup that an item click starts.
 */
#include "tutor/tutor_lists.h"

#include <QFile>

#include "platform/core/text_file.h"
#include "tutor/tutor_marks.h"
#include "tutor_fixture.h"

namespace {

// The tutor opens on the phrasebook page with the four topic lines and its first line selected, so
// the position reads 1 while the marking buttons stay off.
TEST_F(TutorTest, StartsOnTheJapaneseTopicMenuWithItsFirstLineSelected) {
  s_installed();
  TfTutor& t = f_start();
  EXPECT_EQ(t.PageControl1->currentWidget(), t.ts_talk);
  EXPECT_EQ(t.l_former->text(), "51");
  EXPECT_EQ(f_items(t.lbLevel),
            QStringList({"  01. 出入国", "  01.01. 出入国手続き", "  01.02. 通関", "  01.03. 荷物"}));
  EXPECT_EQ(t.lbLevel->item_index(), 0);
  EXPECT_EQ(t.ecurrent->text(), "1");
  EXPECT_EQ(t.l_count->text(), "4");
  EXPECT_EQ(t.l_mark->text(), "0");
  for (QPushButton* b : {t.b_mark, t.b_all_set, t.b_all_clear}) EXPECT_FALSE(b->isEnabled());
  for (QRadioButton* rb : {t.rbCont0, t.rbCont1}) EXPECT_FALSE(rb->isChecked() || rb->isEnabled());
  EXPECT_TRUE(t.b_snd_start->isHidden());
  // The fixture's level 0 list holds one marked item, so the mark label reads 1 once that page is
  // active.
  EXPECT_EQ(f_items(t.lbLevel0), QStringList({"  мама", "* вода", "  папа"}));
}

TEST_F(TutorTest, RefillMakesThePageListActiveAndEnablesTheMarksAfterAMenu) {
  s_installed();
  TfTutor& t = f_start();
  s_page_pick(t, t.ts_word);
  EXPECT_EQ(t.l_former->text(), "0");
  EXPECT_EQ(t.l_count->text(), "3");
  EXPECT_EQ(t.l_mark->text(), "1");
  // A freshly refilled list has no selection, so the 1-based position reads 0.
  EXPECT_EQ(t.ecurrent->text(), "0");
  for (QPushButton* b : {t.b_mark, t.b_all_set, t.b_all_clear}) EXPECT_TRUE(b->isEnabled());
  EXPECT_FALSE(t.b_snd_start->isHidden());
  s_level_pick(t, 1);
  EXPECT_EQ(t.l_former->text(), "1");
  EXPECT_EQ(f_main().exercise_level, 1);
  EXPECT_EQ(t.l_count->text(), "1");
  // Each list keeps its selection: back on level 1 the position is its selection + 1.
  s_level_pick(t, 0);
  t.lbLevel0->set_item_index(2);
  s_level_pick(t, 1);
  s_level_pick(t, 0);
  EXPECT_EQ(t.ecurrent->text(), "3");
}

// Lines of the user list that begin with neither mark field continue the item before them.
TEST_F(TutorTest, UserListJoinsContinuationLinesAtTheRefill) {
  s_installed();
  ASSERT_TRUE(platform::write_lines(f_data("lv_4.mp3"),
                                    {"продолжение", "  мама  ", "мыла", " раму", "* вода", "  папа"},
                                    platform::TextEncoding::CodePage));
  ASSERT_TRUE(platform::write_lines(f_data("lv_1.mp3"), {"  a", "b"}, platform::TextEncoding::CodePage));
  TfTutor& t = f_start();
  s_level_pick(t, 4);
  // Traced: "  мама  " loses its trailing blanks, "мыла" is appended as it is, and " раму" keeps
  // its leading blank. "продолжение" has no item before it and stays alone, which leaves four
  // items with one mark.
  EXPECT_EQ(f_items(t.lbLevel4), QStringList({"продолжение", "  мамамыла раму", "* вода", "  папа"}));
  EXPECT_EQ(t.l_count->text(), "4");
  EXPECT_EQ(t.l_mark->text(), "1");
  // A graded list joins nothing.
  s_level_pick(t, 1);
  EXPECT_EQ(f_items(t.lbLevel1), QStringList({"  a", "b"}));
}

TEST_F(TutorTest, MarkToggleCountsAndSetsBothChangedFlags) {
  s_installed();
  TfTutor& t = f_start();
  s_level_pick(t, 0);
  f_main().user_word_list_changed = 0;
  t.b_markClick();  // no selection: nothing
  EXPECT_EQ(t.l_mark->text(), "1");
  EXPECT_EQ(f_main().user_word_list_changed, 0);
  t.lbLevel0->set_item_index(0);
  // Toggling flips the two-character mark field: "  мама" becomes "* мама" and the count goes from
  // 1 to 2, then "* вода" loses its mark and the count falls back to 1.
  t.b_markClick();
  EXPECT_EQ(t.lbLevel0->item(0)->text(), "* мама");
  EXPECT_EQ(t.l_mark->text(), "2");
  t.lbLevel0->set_item_index(1);
  t.b_markClick();
  EXPECT_EQ(t.lbLevel0->item(1)->text(), "  вода");
  EXPECT_EQ(t.l_mark->text(), "1");
  EXPECT_EQ(t.list_changed, 1);
  EXPECT_EQ(f_main().user_word_list_changed, 1);
}

TEST_F(TutorTest, MarkAllAsksAndLeavesALineWithoutMarkFieldAlone) {
  s_installed();
  ASSERT_TRUE(platform::write_lines(f_data("lv_0.mp3"), {"  мама", "xпапа", "* вода"},
                                    platform::TextEncoding::CodePage));
  TfTutor& t = f_start();
  s_level_pick(t, 0);
  // Answering No to the confirmation leaves every item as it was.
  boxes.expect_question(platform::kAnswerNo);
  t.b_all_setClick();
  EXPECT_EQ(t.lbLevel0->item(0)->text(), "  мама");
  boxes.expect_question(platform::kAnswerYes);
  t.b_all_setClick();
  EXPECT_EQ(boxes.shown.back().text, "全ての単語をマークします。");
  // "xпапа" starts with neither mark field, so both setting all and clearing all pass over it.
  EXPECT_EQ(f_items(t.lbLevel0), QStringList({"* мама", "xпапа", "* вода"}));
  EXPECT_EQ(t.l_mark->text(), "3");
  boxes.expect_question(platform::kAnswerYes);
  t.b_all_clearClick();
  EXPECT_EQ(boxes.shown.back().text, "全ての単語のマークをクリアします。");
  EXPECT_EQ(f_items(t.lbLevel0), QStringList({"  мама", "xпапа", "  вода"}));
  EXPECT_EQ(t.l_mark->text(), "0");
  EXPECT_EQ(f_main().user_word_list_changed, 1);
}

TEST_F(TutorTest, NavigationFollowsTheExerciseWordFilter) {
  s_installed();
  ASSERT_TRUE(platform::write_lines(f_data("lv_0.mp3"), {"  a", "* b", "  c", "* d", "  e"},
                                    platform::TextEncoding::CodePage));
  TfTutor& t = f_start();
  s_level_pick(t, 0);
  // Filter 0 walks every item, 1 only marked ones and 2 only unmarked ones; kind 0 to 3 is first,
  // previous, next and last. With a, *b, c, *d, e, the case {1,4,1,2} moves back from d to the
  // marked b, and {1,2,1,2} stays put because no marked item lies before b.
  struct Case {
    int filter;
    int from;  // ecurrent before
    int kind;
    int to;  // ecurrent after
  } cases[] = {
      {0, 3, 0, 1}, {0, 3, 1, 2}, {0, 1, 1, 1}, {0, 3, 2, 4}, {0, 5, 2, 5}, {0, 2, 3, 5},
      {1, 0, 0, 2}, {1, 4, 1, 2}, {1, 2, 1, 2}, {1, 2, 2, 4}, {1, 4, 2, 4}, {1, 0, 3, 4},
      {2, 0, 0, 1}, {2, 5, 1, 3}, {2, 1, 2, 3}, {2, 5, 2, 5}, {2, 0, 3, 5},
  };
  for (const Case& c : cases) {
    f_main().exercise_word = static_cast<unsigned char>(c.filter);
    t.ecurrent->setText(QString::number(c.from));
    t_go(t, c.kind);
    EXPECT_EQ(t.ecurrent->text(), QString::number(c.to)) << c.filter << " " << c.from << " " << c.kind;
    // ecurrent is 1-based, so the selected row is one less than it.
    EXPECT_EQ(t.lbLevel0->item_index(), c.to - 1);
  }
  // "Marked" with no marked item: nothing moves.
  boxes.expect_question(platform::kAnswerYes);
  t.b_all_clearClick();
  f_main().exercise_word = 1;
  t.ecurrent->setText("3");
  t.b_go_firstClick();
  t.b_go_lastClick();
  EXPECT_EQ(t.ecurrent->text(), "3");
}

TEST_F(TutorTest, ItemClickLooksTheItemUpWithoutItsBracketedPart) {
  s_installed();
  ASSERT_TRUE(platform::write_lines(
      f_data("lv_0.mp3"), {"  мама", "* кот (зверь)", "  (ср.) дом", "  дом(а)", "  а(б)в", "  ж(з"},
      platform::TextEncoding::CodePage));
  TfTutor& t = f_start();
  TfMain& f = f_main();
  boxes.allow_messages = true;
  s_level_pick(t, 0);
  t.lbLevelClick();  // nothing selected
  EXPECT_EQ(t.ecurrent->text(), "0");
  EXPECT_TRUE(f.eInput->text().isEmpty());
  // Each lookup drops the mark field and every bracketed part but keeps the blanks around it. "*
  // кот (зверь)" gives "кот ", "а(б)в" gives "ав", and the unclosed "ж(з" loses everything from
  // the bracket on.
  const QStringList expected = {"мама", "кот ", " дом", "дом", "ав", "ж"};
  for (int i = 0; i < expected.size(); ++i) {
    // Each pass starts from the history page, so the switch to the find page can only come from
    // the click.
    f.PageControl2->setCurrentWidget(f.ts_history);
    s_click(t, t.lbLevel0, i);
    EXPECT_EQ(f.eInput->text(), expected[i]) << i;
    EXPECT_EQ(t.ecurrent->text(), QString::number(i + 1));
    EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find) << i;
    EXPECT_TRUE(f.rbInputMode0->isChecked()) << i;
  }
}

}  // namespace
