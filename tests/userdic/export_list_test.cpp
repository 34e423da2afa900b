// The word-list export and the export dialog's captions.
#include "userdic/export_list.h"

#include <QFile>

#include "export_fixture.h"
#include "platform/core/text_file.h"
#include "userdic/dic_windows.h"
#include "userdic/export_connect.h"
#include "userdic/word_lists.h"

namespace {

using testing_support::f_fixture_text;

// Each run calls the word-list handler b_listClick directly rather than clicking the button, and
// writes to out.vwl in the temporary folder outside the installation.
class ExportListTest : public ExportTest {
 protected:
  QString f_out() const { return f_outside("out.vwl"); }
  // `language` is the index of rg_lang: 0 writes the Russian words and 1 the Japanese ones, as the
  // tests below show.
  QByteArray f_export_run(TfMain& f, int language) {
    f_export->rg_lang->set_item_index(language);
    return f_export_to(f_out(), [&f] { b_listClick(f); });
  }
};

TEST_F(ExportListTest, JapaneseWordsFollowingEachOtherAreWrittenOnce) {
  // Keys 101001 and 101002 both give 猫, 100001 gives 家, and 101001 gives 猫 again. Only
  // neighbouring repeats merge, so the result is 猫, 家, 猫.
  TfMain& f = f_open({"000000101001", "000000101002", "000000100001", "000000101001"});
  const QByteArray file = f_export_run(f, 1);
  // shown[0] is the opening question and shown[1] the save dialog. The name it suggests is the
  // dictionary name plus "j" for Japanese, or "r" for Russian.
  EXPECT_EQ(boxes.shown[1].text, "Minej.vwl");
  EXPECT_EQ(file, platform::to_code_page("  猫\r\n  家\r\n  猫\r\n"));
  // The progress bar counts every key read, all four, including the repeat that was not written.
  EXPECT_EQ(f_progress->ProgressBar1->maximum(), 4);
  EXPECT_EQ(f_progress->ProgressBar1->value(), 4);
  EXPECT_EQ(f_progress->Label1->text(), "4/4");
  EXPECT_EQ(f_progress->windowTitle(), "User Dictionary(Minej) Export to RTF File");
  EXPECT_FALSE(f_progress->isVisible());
  EXPECT_EQ(f.st.user_dic_switch, 0);
}

TEST_F(ExportListTest, RussianWordsAndSortByTheChosenLanguage) {
  TfMain& f = f_open({"000000101001", "000000100001", "000000100002"});
  // Unsorted, the list order holds: кот, then дом from 100001 and 100002 merged into one. Ticking
  // cb_sort_lang sorts by the chosen language, so дом comes first.
  EXPECT_EQ(f_export_run(f, 0), platform::to_code_page("  кот\r\n  дом\r\n"));
  EXPECT_EQ(boxes.shown[1].text, "Miner.vwl");
  f_export->cb_sort_lang->setChecked(true);
  EXPECT_EQ(f_export_run(f, 0), platform::to_code_page("  дом\r\n  кот\r\n"));
}

TEST_F(ExportListTest, APairWithoutATranslationIsLeftOut) {
  // 100009 has no translation in the fixture, so only two lines are written.
  TfMain& f = f_open({"000000100001", "000000100009", "000000101001"});
  EXPECT_EQ(f_export_run(f, 1), platform::to_code_page("  家\r\n  猫\r\n"));
}

// Three runs in turn: an empty list with a file chosen, a cancelled dialog, and No to the
// question. None of them shows a message or creates the file.
TEST_F(ExportListTest, NoCancelOrAnEmptyListWritesNothing) {
  TfMain& f = f_open({});
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(f_out());
  b_listClick(f);
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(QString());
  b_listClick(f);
  boxes.expect_question(platform::kAnswerNo);
  b_listClick(f);
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_FALSE(QFile::exists(f_out()));
  EXPECT_TRUE(boxes.script.empty());
}

// The captions are set again from lang_flag on each show, so hiding, changing the language and
// showing again switches them.
TEST_F(ExportListTest, DialogCaptionsFollowTheInterfaceLanguageAtEachShow) {
  TfMain& f = f_start(f_fixture_text("userdic/fixtures/export.txt"));
  f.st.lang_flag = 1;
  f_export->show();
  EXPECT_EQ(f_export->windowTitle(), "ユーザ辞書のエクスポート");
  EXPECT_EQ(f_export->b_list->text(), "単語リスト出力");
  f_export->hide();
  f.st.lang_flag = 0;
  f_export->show();
  EXPECT_EQ(f_export->windowTitle(), "Export of User Dictionary");
  EXPECT_EQ(f_export->b_list->text(), "Word List Export");
  EXPECT_EQ(f_export->rgRik->title(), "Accent Display");
  EXPECT_FALSE(f_export->cb_r_dsc_ru->isVisibleTo(f_export));
  EXPECT_FALSE(f_export->l_dic_name->isVisibleTo(f_export));
  f_export->hide();
}

}  // namespace
