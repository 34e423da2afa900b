/*
 * Tests the tutor's phrasebook page against the master file lv_mast.mp3 in an installed data
 * folder. Clicks on the topic menu load the section chosen by the topic, the language button and
 * the contents button. Leaving a section writes its marks back into the master, and every other
 * section's bytes stay as they were. The fixture installs the default source before starting the
 * windows, and f_master reads the master's bytes so a test can compare the file before and after.
 */
#include "tutor/phrasebook.h"

#include "common/file_bytes.h"
#include "data/phrasebook_tags.h"
#include "tutor/tutor_lists.h"
#include "tutor/tutor_window.h"
#include "tutor_fixture.h"

namespace {

class Phrasebook : public TutorTest {
 protected:
  // Installation must come first, because the windows read the installed folder when they start.
  TfTutor& f_started() {
    s_installed();
    return f_start();
  }
  QByteArray f_master() { return f_bytes(f_data("lv_mast.mp3")); }
};

// Item 0 of the menu is a heading. The content buttons end up unchecked and disabled, even though
// rbCont0 was enabled just before.
TEST_F(Phrasebook, HeadingOnlyDisablesTheContentButtons) {
  TfTutor& t = f_started();
  t.rbCont0->setEnabled(true);
  s_click(t, t.lbLevel, 0);
  EXPECT_EQ(t.l_talk->text(), "51");
  EXPECT_EQ(t.l_former->text(), "51");
  EXPECT_EQ(t.lbLine->text(), "0");
  for (QRadioButton* rb : {t.rbCont0, t.rbCont1}) EXPECT_FALSE(rb->isChecked() || rb->isEnabled());
}

// Item 3 opens the Japanese phrase section, whose items carry a two-space unmarked prefix. Item 1
// has only a word section, which the source lacks, so the list is empty and only rbCont0 is
// usable.
TEST_F(Phrasebook, TopicChoiceReadsTheSectionOfItsLevelLanguageAndContents) {
  TfTutor& t = f_started();
  s_click(t, t.lbLevel, 3);  // 01.03: words and phrases
  EXPECT_EQ(t.l_talk->text(), "01t03t0011");
  EXPECT_EQ(t.l_former->text(), "01t03t0011");
  EXPECT_TRUE(t.rbCont1->isChecked() && t.rbCont1->isEnabled() && t.rbCont0->isEnabled());
  EXPECT_EQ(f_items(t.lbLevel), QStringList({"  私の荷物はどこですか。", "  これは私のスーツケースです。"}));
  EXPECT_EQ(t.ecurrent->text(), "0");
  EXPECT_EQ(t.l_count->text(), "2");
  for (QPushButton* b : {t.b_mark, t.b_all_set, t.b_all_clear}) EXPECT_TRUE(b->isEnabled());
  t.b_menuClick();
  EXPECT_EQ(t.l_talk->text(), "51");
  EXPECT_EQ(t.ecurrent->text(), "4");
  s_click(t, t.lbLevel, 1);  // 01.01: words only
  EXPECT_EQ(t.l_talk->text(), "01t01t0001");
  EXPECT_TRUE(t.rbCont0->isChecked());
  EXPECT_FALSE(t.rbCont1->isEnabled());
  EXPECT_EQ(t.lbLevel->count(), 0);
}

TEST_F(Phrasebook, LanguageSwitchKeepsThePositionAndContentSwitchGoesToTheFirstItem) {
  TfTutor& t = f_started();
  s_click(t, t.lbLevel, 3);
  t.lbLevel->set_item_index(1);
  boxes.allow_messages = true;
  t.lbLevelClick();
  EXPECT_EQ(t.ecurrent->text(), "2");
  // A language switch keeps the second item current. A contents switch goes to the first item, so
  // ecurrent reads 1.
  t.rbLang0->setChecked(true);
  EXPECT_EQ(t.l_talk->text(), "01t03t0010");
  EXPECT_EQ(t.lbLevel->item(t.lbLevel->item_index())->text(), "  Это мой чемодан.");
  EXPECT_EQ(t.ecurrent->text(), "2");
  t.rbCont0->setChecked(true);
  EXPECT_EQ(t.l_talk->text(), "01t03t0000");
  EXPECT_EQ(f_items(t.lbLevel), QStringList({"  чемодан"}));
  EXPECT_EQ(t.ecurrent->text(), "1");
  EXPECT_EQ(t.lbLevel->item_index(), 0);
  t.b_menuClick();
  EXPECT_EQ(t.l_talk->text(), "50");
  EXPECT_EQ(t.lbLevel->item(0)->text(), "  01. Въезд");
}

TEST_F(Phrasebook, MarksAreWrittenBackWhenTheSectionIsLeftAndOtherSectionsKeepTheirText) {
  TfTutor& t = f_started();
  const QByteArray before = f_master();
  s_click(t, t.lbLevel, 3);
  t.lbLevel->set_item_index(1);
  t.b_markClick();
  t.rbCont0->setChecked(true);
  QByteArray expected = before;
  // The master is compared as UTF-8 bytes: marking swaps the two leading spaces of that one line
  // for "* ".
  expected.replace(QString("  これは私の").toUtf8(), QString("* これは私の").toUtf8());
  EXPECT_EQ(f_master(), expected);
  // The closing, run twice at shut-down, writes the same text again.
  t.rbCont1->setChecked(true);
  t.lbLevel->set_item_index(0);
  t.b_markClick();
  expected.replace(QString("  私の荷物").toUtf8(), QString("* 私の荷物").toUtf8());
  // A second close-save must leave the file exactly as the first one did.
  t_close_save(t);
  t_close_save(t);
  EXPECT_EQ(f_master(), expected);
  // Leaving the page and coming back reloads the list from the master, which shows both marks were
  // saved.
  s_page_pick(t, t.ts_word);
  s_page_pick(t, t.ts_talk);
  EXPECT_EQ(f_items(t.lbLevel), QStringList({"* 私の荷物はどこですか。", "* これは私のスーツケースです。"}));
}

TEST_F(Phrasebook, AnEmptiedSectionIsItsTagRightBeforeTheNextOne) {
  TfTutor& t = f_started();
  s_click(t, t.lbLevel, 3);
  t.lbLevel->clear();
  // An emptied section is saved as its tag placed directly before the next tag, lv_02t0000. The
  // Russian section before it keeps its line.
  t_talk_save(t, "01t03t0011");
  EXPECT_TRUE(f_master().contains("lv_01t03t0011lv_02t0000"));
  EXPECT_TRUE(f_master().contains(QString("lv_01t03t0010  Где мой багаж?\r\n").toUtf8()));
  t.lbLevel->addItem("  x");
  t_talk_load(t, "01t03t0011");
  EXPECT_EQ(t.lbLevel->count(), 0);
  // A code that names no section leaves the list as it was.
  t.lbLevel->addItem("  x");
  t_talk_load(t, "99t0001");
  EXPECT_EQ(f_items(t.lbLevel), QStringList({"  x"}));
}

// A master whose tag 01t03t0011 also stands before 01t03t0010, and again in mid-line behind it:
// the sections next to the disorder cannot be told apart, so they read as empty lists and are
// never written, and saving every section as it was read leaves every byte of the file as it was.
TEST_F(Phrasebook, SavingSectionsAsReadKeepsEveryLineOfAMasterWithTagsOutOfOrder) {
  // Every tag of the table gets the body "  " plus its own code, except two. lv_01t03t0011 loses
  // its own slot, and lv_01t03t0010's line also holds a copy of lv_01t03t0011 in mid-line.
  TfTutor& t = f_started();
  const QStringList& tags = data::f_phrasebook_tags();
  const QStringList disordered = {"lv_01t03t0001", "lv_01t03t0010", "lv_01t03t0011"};
  QString text;
  for (const QString& tag : tags) {
    if (tag == "lv_01t03t0010") {
      text += "lv_01t03t0011  early\r\nlv_01t03t0010  p lv_01t03t0011  q\r\n";
    } else if (tag != "lv_01t03t0011") {
      text += tag + "  " + tag.mid(3) + "\r\n";
    }
  }
  // A UTF-8 byte-order mark is prepended before the text.
  const QByteArray master = "\xEF\xBB\xBF" + text.toUtf8();
  ASSERT_TRUE(testing_support::s_put(t.talk_master_path, master));
  QList<QStringList> before;
  for (const QString& tag : tags) {
    // The three tags around the disorder read as empty lists. Every other tag reads its one item.
    t_talk_load(t, tag.mid(3));
    before << f_items(t.lbLevel);
    const QStringList own = {"  " + tag.mid(3)};
    EXPECT_EQ(before.back(), disordered.contains(tag) ? QStringList() : own) << tag.toStdString();
  }
  // Each section is loaded and then saved twice. The file must keep every byte, including the
  // sections read as empty.
  for (const QString& tag : tags) {
    t_talk_load(t, tag.mid(3));
    t_talk_save(t, tag.mid(3));
    t_talk_save(t, tag.mid(3));
  }
  EXPECT_EQ(f_master(), master);
  for (qsizetype k = 0; k < tags.size(); ++k) {
    t_talk_load(t, tags[k].mid(3));
    EXPECT_EQ(f_items(t.lbLevel), before[k]) << tags[k].toStdString();
  }
}

// This installation has no phrasebook sections. Setting list_changed makes the close try to save,
// yet the master stays byte for byte as before.
TEST_F(Phrasebook, ClosingOnAnEmptyMenuWritesNoSection) {
  s_installed("[level 0]\nмама\n");
  TfTutor& t = f_start();
  const QByteArray before = f_master();
  EXPECT_EQ(t.l_former->text(), "51");
  t.list_changed = 1;
  t_close_save(t);
  EXPECT_EQ(f_master(), before);
}

}  // namespace
