// The tutor's Save adds ".vwl" to a name that does not end in it; where the name it then writes is
// a file that exists, which the file dialog never asked about, the user is asked before anything is
// written.
#include <QFile>
#include <QTemporaryDir>

#include "common/file_bytes.h"
#include "platform/core/text_file.h"
#include "tutor/user_word_list.h"
#include "tutor_fixture.h"

namespace {

class UserListSaveName : public TutorTest {
 protected:
  // The tutor on the page "User's" with the fixture's user list, which has changes to save.
  TfTutor& f_on_user_page() {
    s_installed();
    TfTutor& t = f_start();
    s_level_pick(t, 4);
    f_main().user_word_list_changed = 1;
    return t;
  }
  QString f_file(const QString& name) const { return files.path() + "/" + name; }
  QTemporaryDir files;
};

TEST_F(UserListSaveName, AnExistingListUnderTheNameWrittenIsAskedAboutAndNoKeepsIt) {
  TfTutor& t = f_on_user_page();
  const QByteArray list = platform::to_code_page("* кошка\r\n  собака\r\n");
  const struct {
    const char* confirmed;
    const char* written;
  } cases[] = {{"Moi", "Moi.vwl"}, {"Moi.", "Moi.vwl"}, {"X.VWL", "X.VWL.vwl"}};
  for (const auto& c : cases) {
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(std::string(c.confirmed) + (lang == 0 ? "" : ", in Japanese"));
      f_main().st.lang_flag = lang;
      const QString written = f_file(c.written);
      ASSERT_TRUE(testing_support::s_put(written, "old"));
      const QString path_before = f_main().user_word_list_file;
      boxes.shown.clear();
      boxes.expect_save_file(f_file(c.confirmed));
      boxes.expect_question(platform::kAnswerNo);
      t.b_saveClick();
      ASSERT_EQ(boxes.shown.size(), 2u);
      EXPECT_EQ(boxes.shown[1].title, lang == 0 ? "Save As" : "名前を付けて保存");
      EXPECT_EQ(boxes.shown[1].text, lang == 0
                                         ? "File " + written + " already exists. Do you want to replace it?"
                                         : "ファイル" + written + "は既に存在します。置き換えますか?");
      EXPECT_EQ(testing_support::f_bytes(written), "old");
      EXPECT_FALSE(QFile::exists(f_file(c.confirmed)));
      EXPECT_EQ(f_main().user_word_list_file, path_before);
      EXPECT_EQ(f_main().user_word_list_changed, 1);

      boxes.expect_save_file(f_file(c.confirmed));
      boxes.expect_question(platform::kAnswerYes);
      t.b_saveClick();
      EXPECT_EQ(testing_support::f_bytes(written), list);
      EXPECT_EQ(f_main().user_word_list_file, written);
      EXPECT_EQ(f_main().user_word_list_changed, 0);
      f_main().user_word_list_changed = 1;
    }
  }
  // The name the dialog confirmed is written as it is, without a second question.
  ASSERT_TRUE(testing_support::s_put(f_file("d.vwl"), "old"));
  boxes.expect_save_file(f_file("d.vwl"));
  t.b_saveClick();
  EXPECT_EQ(testing_support::f_bytes(f_file("d.vwl")), list);
}

// Declining to replace the list stops a Load that asked to save first, as a failed Save does: the
// list in the window is kept.
TEST_F(UserListSaveName, NoToTheQuestionKeepsTheListALoadWouldReplace) {
  TfTutor& t = f_on_user_page();
  ASSERT_TRUE(testing_support::s_put(f_file("Moi.vwl"), "old"));
  boxes.expect_question_cancel(platform::kAnswerYes);
  boxes.expect_save_file(f_file("Moi"));
  boxes.expect_question(platform::kAnswerNo);
  t.b_loadClick();
  EXPECT_TRUE(boxes.script.empty());
  EXPECT_EQ(t.lbLevel4->count(), 2);
  EXPECT_EQ(f_main().user_word_list_changed, 1);
  EXPECT_EQ(testing_support::f_bytes(f_file("Moi.vwl")), "old");
}

}  // namespace
