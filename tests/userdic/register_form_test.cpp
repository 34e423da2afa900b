// The registration form: the stress editors and slider, Add, loading a stored pair, the
// user-dictionary radios and the menu command that opens the pages.
#include "userdic/register_form.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "common/app_test.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"
#include "userdic/stress_editors.h"
#include "userdic/word_register.h"

namespace {

using testing_support::AppTest;
using testing_support::f_fixture_text;

// Each test starts from the registration fixture with English messages and a user name already
// set, so the menu command asks for a name only where a test clears it.
class RegisterFormTest : public AppTest {
 protected:
  TfMain& f_open() {
    TfMain& f = f_start(f_fixture_text("userdic/fixtures/register.txt"));
    f.st.lang_flag = 0;
    f.user_name = "Taro";
    return f;
  }
};

TEST_F(RegisterFormTest, StressShowTidiesTheEditors) {
  TfMain& f = f_open();
  struct Case {
    int a, b;
    QString rik, rik2;
  };
  const Case cases[] = {{5, 5, "x", "0"}, {0, 3, "3", "0"}, {104, 2, "x", "y"}, {0, 0, "x", "y"}};
  for (const Case& c : cases) {
    f.e_rik->setText("x");
    f.e_rik2->setText("y");
    // Both editors are reset to x and y first, so each case shows which one s_rik_show rewrote: 5
    // and 5 turn only the second into 0, 0 and 3 give 3 and 0, and 104 and 2 or 0 and 0 leave both
    // as they were.
    s_rik_show(f, c.a, c.b);
    EXPECT_EQ(f.e_rik->text(), c.rik) << c.a << " " << c.b;
    EXPECT_EQ(f.e_rik2->text(), c.rik2) << c.a << " " << c.b;
  }
}

TEST_F(RegisterFormTest, SliderAndEditorsFollowEachOther) {
  TfMain& f = f_open();
  f.rb_rik1->setChecked(true);
  // With the second radio checked, the slider writes into e_rik2; typing into e_rik then switches
  // to the first radio and moves the slider to 4.
  f.TrackBar2->setValue(7);
  EXPECT_EQ(f.e_rik2->text(), "7");
  f.e_rik->setText("4");
  EXPECT_TRUE(f.rb_rik0->isChecked());
  EXPECT_EQ(f.TrackBar2->value(), 4);
  // Checking the second radio again takes the slider back to e_rik2's 7.
  f.rb_rik1->setChecked(true);
  EXPECT_EQ(f.TrackBar2->value(), 7);
  f.e_rik2->setText("x");  // not a number: the slider stays
  EXPECT_EQ(f.TrackBar2->value(), 7);
  // e_rikClick selects the first radio again and brings the slider back to e_rik's 4.
  e_rikClick(f);
  EXPECT_TRUE(f.rb_rik0->isChecked());
  EXPECT_EQ(f.TrackBar2->value(), 4);
}

TEST_F(RegisterFormTest, AddFillsOnlyAnEmptyFieldFromTheSearchBox) {
  TfMain& f = f_open();
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("дом");
  b_word_addClick(f);
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_user);
  EXPECT_EQ(f.e_new_word_ru->text(), "дом");
  EXPECT_FALSE(f.b_word_save->isEnabled());
  // The Russian field already holds дом, so this second Add leaves it alone even though the search
  // box now says кот.
  f.eInput->setText("кот");
  b_word_addClick(f);
  EXPECT_EQ(f.e_new_word_ru->text(), "дом");
  b_word_cancelClick(f);
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_user_list);
}

TEST_F(RegisterFormTest, MenuSelectsTheCurrentDictionaryOrTheLast) {
  TfMain& f = f_open();
  // Gives dictionary 2 a one-line word file and a one-line index file, whose lines the menu must
  // load into lb_user_word and lb_user_word_ndx.
  ASSERT_TRUE(platform::write_lines(install->data_folder() + "uwl002.mp3", {"дом / 家 [いえ]"},
                                    platform::TextEncoding::Utf8));
  ASSERT_TRUE(platform::write_lines(install->data_folder() + "uwn002.mp3", {"000000100001"},
                                    platform::TextEncoding::Utf8));
  f.user_dic_no = 2;
  UserDic1Click(f);
  EXPECT_EQ(f.lb_user_word->count(), 1);
  EXPECT_EQ(f.lb_user_word_ndx->item(0)->text(), "000000100001");
  EXPECT_EQ(f.lb_dic_name->currentRow(), 1);
  EXPECT_EQ(f.l_user_dic_name->text(), "Second (0 items)");
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_user_list);
  EXPECT_EQ(f.PageControl1->currentWidget(), f.ts_dic_list);
  // Dictionary 7 is not in the list, so the menu falls back to the last row, 1, and user_dic_no
  // becomes that row's 2.
  f.user_dic_no = 7;
  UserDic1Click(f);
  EXPECT_EQ(f.lb_dic_name->currentRow(), 1);
  EXPECT_EQ(f.user_dic_no, 2);
  EXPECT_EQ(f.l_user_dic->text(), "  2");

  // With both lists emptied there is no dictionary left: the number becomes 0 and the word-list
  // tab is hidden.
  f.lb_dic_num->clear();
  f.lb_dic_name->clear();
  UserDic1Click(f);
  EXPECT_EQ(f.user_dic_no, 0);
  EXPECT_EQ(f.l_user_dic->text(), "0");
  EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.ts_word_list)));
}

TEST_F(RegisterFormTest, MenuAsksForAUserNameAndStopsWithoutOne) {
  TfMain& f = f_open();
  f.user_name.clear();
  // A cancelled input box stops the command before the user-list page is shown.
  boxes.expect_input(std::nullopt);
  UserDic1Click(f);
  EXPECT_NE(f.PageControl2->currentWidget(), f.ts_user_list);
  // The typed name is kept with its surrounding spaces trimmed.
  boxes.expect_input("  Hanako ");
  UserDic1Click(f);
  EXPECT_EQ(f.user_name, "Hanako");
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_user_list);
}

TEST_F(RegisterFormTest, RadiosDriveTheSwitchAndEditsRaiseItWhileOff) {
  TfMain& f = f_open();
  f.rbUserDic1->setChecked(true);
  EXPECT_EQ(f.st.user_dic_switch, 1);
  // While the radios have the switch on, 0 leaves it at 1; once they turn it off, 1 raises it and
  // 0 lowers it again.
  s_ndx_ins_allow(f, 0);
  EXPECT_EQ(f.st.user_dic_switch, 1);
  f.rbUserDic0->setChecked(true);
  EXPECT_EQ(f.st.user_dic_switch, 0);
  s_ndx_ins_allow(f, 1);
  EXPECT_EQ(f.st.user_dic_switch, 1);
  s_ndx_ins_allow(f, 0);
  EXPECT_EQ(f.st.user_dic_switch, 0);
}

TEST_F(RegisterFormTest, EditLoadsTheRegisteredPairBack) {
  TfMain& f = f_open();
  f.user_dic_no = 1;
  f.lb_dic_name->set_item_index(0);
  boxes.allow_messages = true;
  f.e_new_word_ru->setText("Ёжик");
  f.e_rik2->setText("0");
  f.e_rik->setText("1");
  f.cb_hin->setCurrentText("男性名詞");
  f.cb_cate->setCurrentIndex(2);
  const QString cate = f.cb_cate->currentText();
  f.e_new_word_jp->setText("ハリネズミ");
  f.e_new_word_yomi->setText("はりねずみ");
  f.Memo4->setPlainText("зоол.");
  f.Memo5->setPlainText("動物");
  // Registers one pair into dictionary 1 with every field filled, then clears the form so that
  // Edit has to load each field back.
  b_word_regClick(f);
  ASSERT_EQ(f.lb_user_word->count(), 1);
  EXPECT_EQ(f.lb_user_word->item(0)->text(), "Ёжик / 【" + cate + "】ハリネズミ [はりねずみ]");

  for (QLineEdit* e : {static_cast<QLineEdit*>(f.e_new_word_ru), static_cast<QLineEdit*>(f.e_new_word_jp),
                       static_cast<QLineEdit*>(f.e_new_word_yomi), static_cast<QLineEdit*>(f.e_rik)})
    e->clear();
  f.Memo4->clear();
  f.Memo5->clear();
  f.cb_hin->setCurrentIndex(0);
  f.cb_cate->setCurrentIndex(0);
  f.lb_user_word->set_item_index(0);
  b_word_editClick(f);
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_user);
  EXPECT_EQ(f.e_new_word_ru->text(), "Ёжик");
  EXPECT_EQ(f.e_rik->text(), "1");
  EXPECT_TRUE(f.rb_rik0->isChecked());
  EXPECT_EQ(f.cb_hin->currentText(), "男性名詞");
  EXPECT_EQ(f.cb_cate->currentText(), cate);
  EXPECT_EQ(f.e_new_word_jp->text(), "ハリネズミ");
  EXPECT_EQ(f.e_new_word_yomi->text(), "はりねずみ");
  EXPECT_EQ(f.Memo4->toPlainText(), "зоол.");
  EXPECT_EQ(f.Memo5->toPlainText(), "動物");
  EXPECT_EQ(f.li_mid->text(), "16777217");
  EXPECT_EQ(f.ls_r2j->text(), "1");
  EXPECT_EQ(f.e_rik_bak->text(), "1");
  EXPECT_EQ(f.li_mid_jp->text(), "16777217");
  EXPECT_NE(f.ls_cate->text(), "0");
  // Loading the pair leaves every open slot pointing at the path that file_path holds for it.
  for (int s = 0; s < data::kSlotCount; ++s)
    if (f.st.slot[s].is_open()) {
      EXPECT_EQ(f.st.slot[s].path(), f.st.file_path[s]) << s;
    }
}

}  // namespace
