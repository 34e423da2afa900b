// The name an export writes is the name the user was asked about: a name chosen without an
// extension gets the filter's, and where that name is a file that exists, the user is asked before
// anything is written, after a refusal would have been told.
#include <QFile>
#include <QPushButton>

#include "export_fixture.h"
#include "userdic/dic_windows.h"

namespace {

struct Export {
  const char* what;
  QPushButton* Tf_export::*button;
  const char* extension;
};

const Export kExports[] = {{"the exchange-file export", &Tf_export::b_file, ".vud"},
                           {"the RTF export", &Tf_export::b_rtf_ru, ".rtf"},
                           {"the word-list export", &Tf_export::b_list, ".vwl"}};

class ExportFileNameTest : public ExportTest {
 protected:
  TfMain& f_open_pair() { return f_open({"000000100001"}); }

  // The question of replacing `path` in the interface language `lang`.
  static QString f_replace_question(const QString& path, int lang) {
    return lang == 0 ? "File " + path + " already exists. Do you want to replace it?"
                     : "ファイル" + path + "は既に存在します。置き換えますか?";
  }
};

TEST_F(ExportFileNameTest, ANameChosenWithoutAnExtensionGetsTheFilters) {
  f_open_pair();
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.what);
    const QString named = f_outside(QStringLiteral("Moi") + e.extension);
    const QByteArray written = f_export_to(f_outside("Moi"), [&] { (f_export->*e.button)->click(); });
    EXPECT_TRUE(written.isEmpty());
    EXPECT_FALSE(QFile::exists(f_outside("Moi")));
    EXPECT_FALSE(testing_support::f_bytes(named).isEmpty());
    EXPECT_TRUE(boxes.script.empty());
  }
}

// The dialog confirmed "Moi"; the export would write Moi.<ext>, which exists: asked in the interface
// language, right after the file dialog; No writes nothing and the old file stays whole, Yes
// replaces it.
TEST_F(ExportFileNameTest, AnExistingFileUnderTheNameGivenIsAskedAboutFirstAndNoKeepsIt) {
  TfMain& f = f_open_pair();
  for (const Export& e : kExports) {
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(std::string(e.what) + (lang == 0 ? "" : ", in Japanese"));
      f.st.lang_flag = lang;
      const QString named = f_outside(QStringLiteral("Moi") + e.extension);
      ASSERT_TRUE(testing_support::s_put(named, "old"));
      boxes.shown.clear();
      boxes.expect_question(platform::kAnswerYes);
      boxes.expect_save_file(f_outside("Moi"));
      boxes.expect_question(platform::kAnswerNo);
      (f_export->*e.button)->click();
      ASSERT_EQ(boxes.shown.size(), 3u);
      EXPECT_EQ(boxes.shown[2].kind, platform::ScriptedDialogs::Answer::Question);
      EXPECT_EQ(boxes.shown[2].title, lang == 0 ? "Save As" : "名前を付けて保存");
      EXPECT_EQ(boxes.shown[2].text, f_replace_question(named, lang));
      EXPECT_EQ(testing_support::f_bytes(named), "old");
      EXPECT_FALSE(QFile::exists(f_outside("Moi")));

      boxes.shown.clear();
      boxes.expect_question(platform::kAnswerYes);
      boxes.expect_save_file(f_outside("Moi"));
      boxes.expect_question(platform::kAnswerYes);
      boxes.expect_message();
      (f_export->*e.button)->click();
      EXPECT_EQ(boxes.messages(),
                QStringList({lang == 0 ? "Export has completed." : "エクスポートが完了しました。"}));
      EXPECT_NE(testing_support::f_bytes(named), "old");
      EXPECT_TRUE(boxes.script.empty());
      boxes.script.clear();
    }
  }
}

// The dialog itself asked about the name it confirmed: no second question.
TEST_F(ExportFileNameTest, TheNameTheDialogConfirmedIsNotAskedAboutAgain) {
  f_open_pair();
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.what);
    const QString named = f_outside(QStringLiteral("Moi") + e.extension);
    ASSERT_TRUE(testing_support::s_put(named, "old"));
    EXPECT_NE(f_export_to(named, [&] { (f_export->*e.button)->click(); }), "old");
    EXPECT_TRUE(boxes.script.empty());
  }
}

// A name the export would write in the installation folder is refused before the question, though
// a file of that name exists there; nothing is written.
TEST_F(ExportFileNameTest, ARefusalIsToldBeforeTheQuestion) {
  TfMain& f = f_open_pair();
  const QString named = install->folder() + "/Moi.vud";
  ASSERT_TRUE(testing_support::s_put(named, "old"));
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(install->folder() + "/Moi");
  boxes.expect_message();
  f_export->b_file->click();
  EXPECT_EQ(
      boxes.messages(),
      QStringList({"File " + named + " lies in the installation folder " + f.st.install_folder +
                   ", which holds the dictionary's own files: nothing was written. Please choose another "
                   "folder."}));
  EXPECT_TRUE(boxes.script.empty());
  EXPECT_EQ(testing_support::f_bytes(named), "old");
}

}  // namespace
