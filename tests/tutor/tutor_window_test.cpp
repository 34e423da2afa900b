/*
 * Exercises the tutor window as a whole: settings read at start-up and written at shut-down, font
 * sizes, where it opens beside the main window, the main window's step key, and which level lists
 * closing writes back. The TutorWindow fixture installs a virtual clock after the base SetUp and
 * removes it after the base TearDown, so draws that depend on the time start from the same moment
 * in every run.
 */
#include "tutor/tutor_window.h"

#include <QDir>
#include <QFileInfo>

#include "platform/clock.h"
#include "platform/core/text_file.h"
#include "platform/media.h"
#include "tutor_fixture.h"

namespace {

class TutorWindow : public TutorTest {
 protected:
  void SetUp() override {
    TutorTest::SetUp();
    platform::set_clock(&clock);
  }
  void TearDown() override {
    TutorTest::TearDown();
    platform::set_clock(nullptr);
  }
  platform::VirtualClock clock;
};

TEST_F(TutorWindow, StartUpTakesCaptionsSizeLevelAndWordFilterFromTheMainWindow) {
  s_installed();
  // Stored ExerciseLevel 3 and ExerciseWord 2 select level tab index 3 and the third word filter.
  // Captions start in Japanese, and t_caption(t, 0) switches them to English.
  s_store("ExerciseLevel", "3");
  s_store("ExerciseWord", "2");
  s_store("TutorWidth", "350");
  s_store("TutorHeight", "500");
  TfTutor& t = f_start();
  EXPECT_EQ(t.pc_level->currentIndex(), 3);
  EXPECT_TRUE(t.rbExerciseWord2->isChecked());
  EXPECT_EQ(t.size(), QSize(350, 500));
  EXPECT_EQ(t.windowTitle(), "基本単語リスト");
  EXPECT_EQ(t.b_mark->text(), "マーク");
  EXPECT_EQ(t.l_u_count->text(), "語");
  EXPECT_EQ(t.gbCont->title(), "内容");
  EXPECT_EQ(t.PageControl1->tabText(t.PageControl1->indexOf(t.ts_talk)), "会話帳");
  EXPECT_EQ(t.b_go_first->toolTip(), "最初の単語に移動");
  EXPECT_EQ(t.pc_level->tabText(4), "User's");
  EXPECT_TRUE(t.l_former->isHidden());
  t_caption(t, 0);
  EXPECT_EQ(t.windowTitle(), "Basic Word List");
  EXPECT_EQ(t.b_snd_start->text(), "Snd Exercise/START");
  EXPECT_EQ(t.PageControl1->tabText(t.PageControl1->indexOf(t.ts_word)), "Basic Word List");
  EXPECT_EQ(t.b_add->toolTip(), "Add Word to List");
  EXPECT_EQ(t.Label1->text(), "Marked:");
}

// A size the settings file holds is outside input: what does not read as a length above 0 opens
// the tutor at its default size, and shut-down then stores that size, never one no one can see.
TEST_F(TutorWindow, UnreadableOrAbsurdStoredSizesOpenAndCloseAtTheDefault) {
  s_installed();
  // Negative numbers, text, the smallest int, a number beyond 64 bits, zero, and a stored value
  // that is not a plain number all fall back to the default 328 x 478.
  const char* const values[] = {
      "-40", "abc", "-2147483648", "12345678901234567890", "0", "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)"};
  for (const char* value : values) {
    SCOPED_TRACE(value);
    // Each value starts from empty settings with the install folder set again, so no case reads
    // the size another case stored.
    testing_support::clear_settings();
    testing_support::set_install_dir(install->folder());
    s_store_raw("TutorWidth", value);
    s_store_raw("TutorHeight", value);
    TfTutor& t = f_start();
    EXPECT_EQ(t.size(), QSize(328, 478));
    TfMain& f = f_main();
    b_tutorClick(f);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.size(), QSize(328, 478));
    // Closing the main window stores the tutor's size under SetUp, which here is the default.
    f.close();
    platform::Registry reg;
    EXPECT_EQ(reg.read_text("SetUp", "TutorWidth", {}), "328");
    EXPECT_EQ(reg.read_text("SetUp", "TutorHeight", {}), "478");
    windows.reset();
  }
}

// A stored size that reads but is too small to use, or a window made smaller by hand, ends at the
// tutor's least size, in the window and in what shut-down stores.
TEST_F(TutorWindow, TheTutorKeepsAUsableLeastSize) {
  s_installed();
  s_store("TutorWidth", "1");
  s_store("TutorHeight", "5");
  TfTutor& t = f_start();
  // A stored 1 x 5 opens at the least size of 240 x 240, and a later resize to 1 x 1 is held there
  // too.
  EXPECT_EQ(t.size(), QSize(240, 240));
  t.resize(300, 300);
  t.resize(1, 1);
  EXPECT_EQ(t.size(), QSize(240, 240));
  f_main().close();
  platform::Registry reg;
  EXPECT_EQ(reg.read_text("SetUp", "TutorWidth", {}), "240");
  EXPECT_EQ(reg.read_text("SetUp", "TutorHeight", {}), "240");
}

TEST_F(TutorWindow, FontSizesFollowTheTouchPadSetting) {
  s_installed();
  s_store("TouchPd", "1");
  TfTutor& t = f_start();
  // With TouchPd 1 the window, the phrasebook panel, the control panel and the level list take 16,
  // 12, 8 and 16 points. Checking rbTouchPad0 and calling t_font_size brings the window to 8.
  EXPECT_EQ(t.font().pointSize(), 16);
  EXPECT_EQ(t.p_phasebook->font().pointSize(), 12);
  EXPECT_EQ(t.p_control->font().pointSize(), 8);
  EXPECT_EQ(t.lbLevel0->font().pointSize(), 16);
  f_main().rbTouchPad0->setChecked(true);
  t_font_size(t);
  EXPECT_EQ(t.font().pointSize(), 8);
}

TEST_F(TutorWindow, OpeningPutsTheTutorRightOfTheMainWindowOrAt700) {
  s_installed();
  TfTutor& t = f_start();
  TfMain& f = f_main();
  f.resize(300, 400);
  // The frame width is read after the resize, so the expected positions follow the real frame.
  const int width = f.frameGeometry().width();
  ASSERT_LE(width, 600);
  struct Case {
    int left;
    int tutor_left;
  } cases[] = {{800, 700}, {100, 100 + width}, {-10, 700}};
  // The tutor button puts the tutor at left + width for a main window at 100, but at 700 for one
  // at 800 or at -10. The phrasebook command puts it at left + width in all three cases.
  for (const Case& c : cases) {
    f.move(c.left, 20);
    // With the tutor hidden, the tutor button opens it instead of stepping, which it does when the
    // tutor is visible.
    t.hide();
    b_tutorClick(f);
    EXPECT_EQ(t.pos(), QPoint(c.tutor_left, 20)) << c.left;
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.PageControl1->currentWidget(), t.ts_word);
    EXPECT_EQ(t.l_former->text(), "0");
    t.hide();
    mmPhasebook1Click(f);
    EXPECT_EQ(t.pos(), QPoint(c.left + width, 20)) << c.left;
    EXPECT_EQ(t.PageControl1->currentWidget(), t.ts_talk);
  }
}

TEST_F(TutorWindow, StepKeyDrawsAnItemIntoTheInputBox) {
  s_installed();
  TfTutor& t = f_start();
  TfMain& f = f_main();
  // With this option checked the draws play nothing, as the empty MediaPlayer1 log at the end
  // shows.
  f.rbExerciseSound0->setChecked(true);
  b_tutorClick(f);  // opens on level 1
  // At 00:00:00 the first draw is the first item, the next one the second.
  b_tutorClick(f);
  EXPECT_EQ(f.eInput->text(), "мама");
  EXPECT_EQ(t.ecurrent->text(), "1");
  b_tutorClick(f);
  EXPECT_EQ(f.eInput->text(), "вода");
  EXPECT_EQ(t.lbLevel0->item_index(), 1);
  EXPECT_EQ(f.st.tutor_lookup_flag, 0);
  EXPECT_TRUE(f.MediaPlayer1->log().isEmpty());
}

TEST_F(TutorWindow, StepKeyWithMarkedFilterAndNoMarkedItemChangesNothing) {
  s_installed();
  s_store("ExerciseLevel", "1");
  s_store("ExerciseWord", "1");
  TfTutor& t = f_start();
  TfMain& f = f_main();
  b_tutorClick(f);
  ASSERT_EQ(t.l_former->text(), "1");
  // The preset "x" shows that the step changed nothing, since level 1 under the marked filter has
  // no item to draw.
  f.eInput->setText("x");
  b_tutorClick(f);
  EXPECT_EQ(f.eInput->text(), "x");
  EXPECT_EQ(t.ecurrent->text(), "0");
  EXPECT_EQ(f.st.tutor_lookup_flag, 0);
}

TEST_F(TutorWindow, StepKeyOnThePhrasebookDrawsFromTheTopicAndOnlyShowsOnAMenu) {
  s_installed();
  TfTutor& t = f_start();
  TfMain& f = f_main();
  f.rbExerciseSound0->setChecked(true);
  mmPhasebook1Click(f);
  f.eInput->setText("x");
  // On the topic menu the step leaves the input alone. After a click on the line at index 3, it
  // draws a phrase of that topic.
  b_tutorClick(f);
  EXPECT_EQ(f.eInput->text(), "x");
  boxes.allow_messages = true;
  s_click(t, t.lbLevel, 3);
  b_tutorClick(f);
  EXPECT_EQ(f.eInput->text(), "私の荷物はどこですか。");
}

TEST_F(TutorWindow, PhrasebookCommandMakesThePhrasebookListActive) {
  s_installed();
  TfTutor& t = f_start();
  TfMain& f = f_main();
  b_tutorClick(f);
  // Before the command the word page is active, with three items and marking on; afterwards the
  // topic list is active, with four lines and marking off.
  ASSERT_EQ(t.l_count->text(), "3");
  ASSERT_TRUE(t.b_mark->isEnabled());
  mmPhasebook1Click(f);
  EXPECT_EQ(t.l_former->text(), "51");
  EXPECT_EQ(t.l_count->text(), "4");
  EXPECT_FALSE(t.b_mark->isEnabled());
}

TEST_F(TutorWindow, ClosingWritesTheLevelListsInTheirEncodingAndTheSize) {
  s_installed();
  ASSERT_TRUE(platform::write_lines(f_data("lv_3.mp3"), {"  ёж"}, platform::TextEncoding::Utf8));
  // With lv_2 gone, start-up reports it once, and closing must not create the file again.
  ASSERT_TRUE(QFile::remove(f_data("lv_2.mp3")));
  boxes.expect_message();
  TfTutor& t = f_start();
  EXPECT_EQ(boxes.messages(), QStringList({"File " + f_data("lv_2.mp3") + " cannot be opened."}));
  t.lbLevel0->set_item_index(0);
  s_level_pick(t, 0);
  // Marking "мама" changes level 0, so closing writes that list in the code page with CRLF line
  // ends.
  t.b_markClick();
  t.resize(400, 520);
  t.close();
  EXPECT_EQ(f_bytes(f_data("lv_0.mp3")), platform::to_code_page("* мама\r\n* вода\r\n  папа\r\n"));
  // lv_3 keeps the UTF-8 form it was read in, byte order mark included.
  EXPECT_EQ(f_bytes(f_data("lv_3.mp3")), QByteArray("\xEF\xBB\xBF") + QString("  ёж\r\n").toUtf8());
  EXPECT_FALSE(QFile::exists(f_data("lv_2.mp3")));
  EXPECT_EQ(f_main().lTutorWidth->text(), "400");
  EXPECT_EQ(f_main().lTutorHeight->text(), "520");
}

TEST_F(TutorWindow, ClosingWritesOnlyTheListsThatChanged) {
  s_installed();
  // lv_1 was saved as UTF-8 without a mark by another editor.
  QFile utf8(f_data("lv_1.mp3"));
  ASSERT_TRUE(utf8.open(QIODevice::WriteOnly));
  utf8.write(QString("  дом\r\n  мама\r\n").toUtf8());
  utf8.close();
  // Opening each list for append lets its modification time be set without touching its bytes, so
  // a time that stays unchanged later shows the file was not written.
  const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
  QMap<int, QByteArray> before;
  for (int level = 0; level < 5; ++level) {
    QFile file(f_data(QString("lv_%1.mp3").arg(level)));
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    before[level] = f_bytes(file.fileName());
  }
  TfTutor& t = f_start();
  EXPECT_EQ(f_items(t.lbLevel1), QStringList({"  дом", "  мама"}));
  // Closing with no change leaves all five modification times at the old value.
  t.close();
  for (int level = 0; level < 5; ++level)
    EXPECT_EQ(QFileInfo(f_data(QString("lv_%1.mp3").arg(level))).lastModified(), old) << level;
  // A mark is a change: that list alone is written, in the encoding it was read in.
  s_level_pick(t, 1);
  t.lbLevel1->set_item_index(1);
  t.b_markClick();
  t.close();
  // No byte order mark is added, because lv_1 was read without one.
  EXPECT_EQ(f_bytes(f_data("lv_1.mp3")), QString("  дом\r\n* мама\r\n").toUtf8());
  for (int level : {0, 2, 3, 4})
    EXPECT_EQ(QFileInfo(f_data(QString("lv_%1.mp3").arg(level))).lastModified(), old) << level;
  // Written once, the list is not written again while it stays as it is.
  QFile written(f_data("lv_1.mp3"));
  ASSERT_TRUE(written.open(QIODevice::Append));
  ASSERT_TRUE(written.setFileTime(old, QFileDevice::FileModificationTime));
  written.close();
  // A further close with no new change must not rewrite the list, as the old time that remains
  // shows.
  t.close();
  EXPECT_EQ(QFileInfo(f_data("lv_1.mp3")).lastModified(), old);
}

}  // namespace
