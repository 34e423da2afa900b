// Where the save dialog of an export opens: in the folder a Save last wrote, or the user's home
// before any, never in a folder a Save was refused. The real file dialog, answered as a user
// would; the questions and messages from the script.
#include <QDir>

#include "common/modal_steps.h"
#include "export_fixture.h"
#include "platform/dialogs_qt.h"

namespace {

// The program's real file dialogs, installed while the object lives; every other box is the
// script's.
class RealFileDialogs : public platform::QtDialogs {
 public:
  explicit RealFileDialogs(platform::ScriptedDialogs& boxes) : boxes_(boxes) { platform::set_dialogs(this); }
  ~RealFileDialogs() override { platform::set_dialogs(&boxes_); }
  RealFileDialogs(const RealFileDialogs&) = delete;
  RealFileDialogs& operator=(const RealFileDialogs&) = delete;
  void message(const QString& text) override { boxes_.message(text); }
  int question(const QString& title, const QString& text) override { return boxes_.question(title, text); }
  int question_cancel(const QString& title, const QString& text) override {
    return boxes_.question_cancel(title, text);
  }
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& default_text) override {
    return boxes_.input(caption, prompt, default_text);
  }

 private:
  platform::ScriptedDialogs& boxes_;
};

class SaveDialogFolderTest : public ExportTest {
 protected:
  // Runs the exchange-file export; the file dialog is looked at and answered with `answer`, or
  // cancelled when it is empty. The folder it opened in.
  QString f_opened_in(const QString& answer) {
    boxes.shown.clear();
    boxes.expect_question(platform::kAnswerYes);
    return testing_support::f_file_dialog_seen([] { f_export->b_file->click(); }, answer).folder;
  }
};

TEST_F(SaveDialogFolderTest, TheNextSaveOpensInTheFolderASaveWroteNeverInARefusedOne) {
  f_open({});
  const RealFileDialogs dialogs(boxes);
  boxes.allow_messages = true;
  const QString home = QDir::homePath();
  const QString installation = QDir(install->folder()).absolutePath();

  EXPECT_EQ(f_opened_in(installation + "/Mine.vud"), home);
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_TRUE(boxes.messages()[0].contains("nothing was written")) << boxes.messages()[0].toStdString();

  // Refused: the next dialog opens at home again, and a Save written there moves it.
  EXPECT_EQ(f_opened_in(f_outside("Mine.vud")), home);
  EXPECT_EQ(boxes.messages(), QStringList({"Export has completed."}));
  EXPECT_EQ(f_opened_in(QString()), QDir(f_outside("")).absolutePath());

  // A refusal after a written Save leaves the dialog where that Save wrote.
  EXPECT_EQ(f_opened_in(installation + "/Mine.vud"), QDir(f_outside("")).absolutePath());
  EXPECT_EQ(f_opened_in(QString()), QDir(f_outside("")).absolutePath());
  EXPECT_TRUE(boxes.script.empty());
}

}  // namespace
