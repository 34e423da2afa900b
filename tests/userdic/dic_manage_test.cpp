// Managing user dictionaries: adding, renaming, deleting, selecting, the word-list page and
// clearing all.
#include "userdic/dic_manage.h"

#include <QFile>
#include <QPlainTextEdit>

#include "common/app_test.h"
#include "data/file_kinds.h"
#include "platform/widgets.h"
#include "userdic/register_form.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

namespace {

using testing_support::AppTest;
using testing_support::f_bytes;
using testing_support::f_fixture_text;
using testing_support::f_items;

// Starts on a catalogue of three dictionaries, "One", "Two" and "Three". Dictionary 2 is locked,
// as the tests further down show.
class DicManageTest : public AppTest {
 protected:
  // An English interface and a set user name let Add go straight to its question. With no user
  // name it asks for one first.
  TfMain& f_open() {
    TfMain& f = f_start(f_fixture_text("userdic/fixtures/three.txt"));
    f.st.lang_flag = 0;
    f.user_name = "Taro";
    return f;
  }
  // Sets the row and then runs the click handler, as a user's click would.
  void s_select(TfMain& f, int row) {
    f.lb_dic_name->set_item_index(row);
    lb_dic_nameClick(f);
  }
  // Reads the saved names file back: it skips the 3-byte mark and splits on CR LF.
  QStringList f_saved_names() {
    return QString::fromUtf8(f_bytes(install->data_folder() + "dc_0rrr.mp3").mid(3))
        .split("\r\n", Qt::SkipEmptyParts);
  }
};

// Deleting "Two" first frees number 2, so the next Add must take it and not 4.
TEST_F(DicManageTest, AddTakesTheLowestFreeNumberAndAppends) {
  TfMain& f = f_open();
  s_select(f, 1);
  boxes.expect_question(6);
  b_dic_delClick(f);
  EXPECT_EQ(f_items(*f.lb_dic_name), QStringList({"One", "Three"}));
  // After row 1 is deleted, row 1 now holds "Three", which becomes the current dictionary 3.
  EXPECT_EQ(f.lb_dic_name->currentRow(), 1);
  EXPECT_EQ(f.user_dic_no, 3);

  boxes.expect_question(6);
  boxes.expect_input(std::nullopt);  // cancel keeps the proposed name
  b_dic_addClick(f);
  // The new name is appended at the end, not placed in number order.
  EXPECT_EQ(f_items(*f.lb_dic_name), QStringList({"One", "Three", "user dictionary 2"}));
  EXPECT_EQ(f.user_dic_no, 2);
  EXPECT_EQ(f.lb_dic_name->currentRow(), 2);
  const QString line = f.lb_dic_num->item(2)->text();
  EXPECT_EQ(line.left(4), "  20");
  EXPECT_TRUE(line.endsWith("10 4Taro"));
  // 65 = 4 (number and flag) + 14 (stamp) + 39 (identity) + 2 ("10") + 6 (" 4Taro").
  EXPECT_EQ(line.size(), 65);
  EXPECT_TRUE(f.b_dic_edit->isEnabled());
  EXPECT_EQ(f_saved_names(), QStringList({"One", "Three", "user dictionary 2"}));
  EXPECT_TRUE(QFile::exists(install->data_folder() + "uwl002.mp3"));

  boxes.expect_question(6);
  boxes.expect_input("Words");
  b_dic_addClick(f);
  // Numbers 1, 2 and 3 are taken, so the next free number is 4.
  EXPECT_EQ(f.user_dic_no, 4);
  EXPECT_NE(f.lb_dic_num->item(3)->text().mid(18, 39), line.mid(18, 39));  // a new identity
}

TEST_F(DicManageTest, AddAsksForTheUserNameFirstAndNoCreatesNothing) {
  TfMain& f = f_open();
  f.user_name.clear();
  // An empty user name abandons the Add before any question. The second try takes the name, and
  // the answer 7 then creates nothing while the name is kept.
  boxes.expect_input(QString());
  b_dic_addClick(f);
  boxes.expect_input("Hanako");
  boxes.expect_question(7);
  b_dic_addClick(f);
  EXPECT_EQ(f.lb_dic_name->count(), 3);
  EXPECT_EQ(f.user_name, "Hanako");
}

TEST_F(DicManageTest, DeletingRowsSelectsTheNeighbourAndTheLastEmptiesEverything) {
  TfMain& f = f_open();
  // Deleting the last row makes the row before it, dictionary 2, current.
  s_select(f, 2);
  boxes.expect_question(6);
  b_dic_delClick(f);
  EXPECT_EQ(f.lb_dic_name->currentRow(), 1);
  EXPECT_EQ(f.l_user_dic->text(), "2");
  EXPECT_FALSE(f.b_dic_edit->isEnabled());  // dictionary 2 is locked
  s_select(f, 0);
  boxes.expect_question(6);
  b_dic_delClick(f);
  // Deleting row 0 leaves row 0, now dictionary 2, current.
  EXPECT_EQ(f.lb_dic_name->currentRow(), 0);
  EXPECT_EQ(f.user_dic_no, 2);

  // The last one, with a registered pair: its words go through the pair deletion.
  f.b_dic_edit->setEnabled(true);
  // Registering a pair shows messages, which the box double must allow.
  boxes.allow_messages = true;
  f.e_new_word_ru->setText("кошка");
  f.e_rik->setText("2");
  f.e_new_word_jp->setText("猫");
  f.e_new_word_yomi->setText("ねこ");
  b_word_regClick(f);
  ASSERT_EQ(f.lb_user_word->count(), 1);
  boxes.expect_question(6);
  b_dic_delClick(f);
  EXPECT_EQ(f.lb_dic_name->count(), 0);
  // With no dictionary left, the current number and its label fall back to 0 and the name label is
  // emptied.
  EXPECT_EQ(f.user_dic_no, 0);
  EXPECT_EQ(f.l_user_dic->text(), "0");
  EXPECT_TRUE(f.l_user_dic_name->text().isEmpty());
  EXPECT_FALSE(QFile::exists(install->data_folder() + "uwl002.mp3"));
  EXPECT_EQ(f_bytes(install->data_folder() + "dc_1rrr.mp3"), QByteArray("\xEF\xBB\xBF"));
  // du03_9 keeps a 4-byte count and no records, while du8_0 is left with no bytes at all.
  EXPECT_EQ(f_bytes(f.st.user_file_path[data::du03_9]).size(), 4);
  EXPECT_EQ(f_bytes(f.st.user_file_path[data::du8_0]).size(), 0);
}

// An empty answer to the rename keeps "One", yet the names file is still written.
TEST_F(DicManageTest, RenameKeepsTheOldNameForAnEmptyAnswerAndSavesAnyway) {
  TfMain& f = f_open();
  s_select(f, 0);
  boxes.expect_input(QString());
  b_dic_editClick(f);
  EXPECT_EQ(f.lb_dic_name->item(0)->text(), "One");
  EXPECT_EQ(f_saved_names(), QStringList({"One", "Two", "Three"}));
  boxes.expect_input("Eins");
  b_dic_editClick(f);
  EXPECT_EQ(f_saved_names(), QStringList({"Eins", "Two", "Three"}));
  EXPECT_EQ(f.l_user_dic_name->text(), "Eins (0 items)");
}

TEST_F(DicManageTest, WordListPageLoadsAndSavesTheCurrentDictionary) {
  TfMain& f = f_open();
  ASSERT_TRUE(QFile::exists(install->data_folder() + "dc_0rrr.mp3"));
  // Dictionary 3's lists are saved in reverse order: the word items with their parallel index
  // entries.
  f.user_dic_no = 3;
  f.lb_user_word->addItems({"b / б [b]", "a / а [a]"});
  f.lb_user_word_ndx->addItems({"000000000002", "000000000001"});
  s_word_list_save(f);
  f.lb_user_word->clear();
  f.lb_user_word_ndx->clear();

  f.lb_dic_name->set_item_index(2);
  // A double click on row 2 loads dictionary 3's lists, opens the word-list page and selects the
  // first word.
  lb_dic_nameDblClick(f);
  EXPECT_EQ(f.PageControl1->currentWidget(), f.ts_word_list);
  EXPECT_EQ(f.lb_user_word->count(), 2);
  EXPECT_EQ(f.lb_user_word->currentRow(), 0);
  EXPECT_TRUE(f.b_word_add->isEnabled());
  // After the sort, leaving the page through PageControl1Change saves the lists. The index file
  // then holds the entries in ascending order behind the mark, each ending in CR LF.
  f.b_dic_sort_r->click();
  f.PageControl1->setCurrentWidget(f.ts_dic_list);
  PageControl1Change(f);
  EXPECT_EQ(f_bytes(install->data_folder() + "uwn003.mp3"), QByteArray("\xEF\xBB\xBF"
                                                                       "000000000001\r\n000000000002\r\n"));

  // Opening the page on locked dictionary 2 disables adding and deleting and shows no words.
  s_select(f, 1);  // locked
  f.PageControl1->setCurrentWidget(f.ts_word_list);
  PageControl1Change(f);
  EXPECT_FALSE(f.b_word_add->isEnabled());
  EXPECT_FALSE(f.b_word_del->isEnabled());
  EXPECT_EQ(f.lb_user_word->count(), 0);
}

// Before any dictionary was current (a first start) the menu opens the pages with the word-list
// tab hidden. A dictionary made current, by a click or a double click, brings its tab back: a page
// shown without its tab is drawn as a torn caption above the tab bar, and one never shown cannot
// be reached.
TEST_F(DicManageTest, ADictionaryMadeCurrentShowsItsWordListTab) {
  TfMain& f = f_open();
  ASSERT_EQ(f.user_dic_no, 0);
  const int tab = f.PageControl1->indexOf(f.ts_word_list);
  const struct {
    const char* how;
    void (*pick)(TfMain&);
  } cases[] = {{"click", lb_dic_nameClick}, {"double click", lb_dic_nameDblClick}};
  for (const auto& c : cases) {
    // The number is reset to 0 on each pass, so that the menu hides the tab again before the pick.
    f.user_dic_no = 0;
    UserDic1Click(f);
    ASSERT_FALSE(f.PageControl1->isTabVisible(tab)) << c.how;
    f.lb_dic_name->set_item_index(2);
    c.pick(f);
    EXPECT_EQ(f.user_dic_no, 3) << c.how;
    EXPECT_TRUE(f.PageControl1->isTabVisible(tab)) << c.how;
    EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->currentIndex())) << c.how;
  }
  // The last pass was the double click, which also switches to the word-list page.
  EXPECT_EQ(f.PageControl1->currentWidget(), f.ts_word_list);
}

TEST_F(DicManageTest, ClearAllEmptiesTheCatalogueAndTheUserFiles) {
  TfMain& f = f_open();
  s_select(f, 0);
  // The answer 7 leaves the catalogue whole; 6 empties it and resets the current number and its
  // label.
  boxes.expect_question(7);
  b_ud_resetClick(f);
  EXPECT_EQ(f.lb_dic_name->count(), 3);
  boxes.expect_question(6);
  b_ud_resetClick(f);
  EXPECT_EQ(f.lb_dic_name->count(), 0);
  EXPECT_EQ(f.lb_dic_num->count(), 0);
  EXPECT_EQ(f.user_dic_no, 0);
  EXPECT_EQ(f.l_user_dic->text(), "0");
  EXPECT_EQ(f_bytes(install->data_folder() + "dc_0rrr.mp3"), QByteArray("\xEF\xBB\xBF"));
}

}  // namespace
