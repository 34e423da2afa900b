// The maintenance page's small tools: the memo, catalogue lines, the user word check and the
// OS-language radios.
#include "datacheck/mainte_handlers.h"

#include "common/app_test.h"
#include "platform/widgets.h"

namespace {

using testing_support::AppTest;
using testing_support::f_items;
using testing_support::f_sample_source;

class MainteHandlersTest : public AppTest {};

// Clearing works on the memo as it starts and on a memo with text.
TEST_F(MainteHandlersTest, ClearEmptiesTheMemo) {
  TfMain& f = f_start(f_sample_source());
  f.b_clear_memo2->click();
  EXPECT_EQ(f.Memo2->toPlainText(), "");
  f.Memo2->setPlainText("line 1\nline 2");
  f.b_clear_memo2->click();
  EXPECT_EQ(f.Memo2->toPlainText(), "");
}

// With an empty list or no selection, nothing is added. Each click appends the selected line on a
// new line below the memo text, so the empty memo leaves an empty first line, then "line b", then
// "line a".
TEST_F(MainteHandlersTest, CatalogueLinesGoBelowTheMemoText) {
  TfMain& f = f_start(f_sample_source());
  f.lb_dic_num->clear();
  lb_dic_numClick(f);
  EXPECT_EQ(f.Memo2->toPlainText(), "");

  f.lb_dic_num->addItems({"line a", "line b"});
  lb_dic_numClick(f);  // nothing selected
  EXPECT_EQ(f.Memo2->toPlainText(), "");
  f.lb_dic_num->setCurrentRow(1);
  lb_dic_numClick(f);
  f.lb_dic_num->setCurrentRow(0);
  lb_dic_numClick(f);
  EXPECT_EQ(f.Memo2->toPlainText().split(QRegularExpression("\r?\n")), QStringList({"", "line b", "line a"}));
}

// The check copies e_new_word_ru into eInput, moves to ts_find and searches, filling lbWordTrans;
// an empty word still moves there with an empty input.
TEST_F(MainteHandlersTest, UserWordCheckSearchesTheRegistrationWord) {
  TfMain& f = f_start(f_sample_source());
  f.PageControl2->setCurrentWidget(f.ts_mainte);
  f.e_new_word_ru->setText("книга");
  f.b_mnt_user_word_chk->click();
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
  EXPECT_EQ(f.eInput->text(), "книга");
  EXPECT_FALSE(f_items(*f.lbWordTrans).isEmpty());

  f.e_new_word_ru->setText("");
  f.PageControl2->setCurrentWidget(f.ts_mainte);
  f.b_mnt_user_word_chk->click();
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
  EXPECT_EQ(f.eInput->text(), "");
}

TEST_F(MainteHandlersTest, OsLanguageRadiosSetTheModeThatIsSaved) {
  TfMain& f = f_start(f_sample_source());
  f.rbOSLangMode1->click();
  EXPECT_EQ(f.os_language, 1);
  f.rbOSLangMode0->click();
  EXPECT_EQ(f.os_language, 0);
  f.rbOSLangMode1->click();
  // Closing saves the mode, and windows.reset() drops the window, so the next f_start builds one
  // that reads the saved mode back.
  f.close();
  windows.reset();
  TfMain& again = f_start();
  EXPECT_TRUE(again.rbOSLangMode1->isChecked());
  EXPECT_EQ(again.os_language, 1);
  again.rbOSLangMode0->click();
  again.close();
  windows.reset();
  EXPECT_TRUE(f_start().rbOSLangMode0->isChecked());
}

}  // namespace
