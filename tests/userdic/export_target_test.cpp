// Where an export may write: never into the installation folder, which holds the program's own
// files. The file dialog's answer is refused with a message naming the file, in the interface
// language, and every file of the installation keeps its inode and bytes.
#include <sys/stat.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <utility>

#include "export_fixture.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_export.h"
#include "userdic/export_connect.h"

namespace {

// Every file below `folder`, by path: its inode and bytes.
std::map<QString, std::pair<ino_t, QByteArray>> f_files(const QString& folder) {
  std::map<QString, std::pair<ino_t, QByteArray>> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    files[path] = {st.st_ino, testing_support::f_bytes(path)};
  }
  return files;
}

class ExportTargetTest : public ExportTest {};

TEST_F(ExportTargetTest, AnExportRefusesEveryFileOfTheInstallationFolderAndWritesNothing) {
  TfMain& f = f_open({"000000100001"});
  boxes.allow_messages = true;
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  const QString folder = install->folder();
  const QString lock = folder + "/nelvo.lock";
  if (!QFile::exists(lock)) {
    ASSERT_TRUE(testing_support::s_put(lock, ""));
  }
  // The folder by another name.
  QTemporaryDir elsewhere;
  const QString linked = elsewhere.filePath("linked");
  ASSERT_TRUE(QFile::link(folder, linked));

  const struct {
    const char* what;
    std::function<void()> click;
  } exports[] = {
      {"the exchange-file export", [&] { b_fileClick(f); }},
      {"the RTF export", [&] { b_rtf_ruClick(f); }},
      {"the word-list export", [&] { b_listClick(f); }},
  };
  const struct {
    const char* what;
    QString path;
  } targets[] = {
      {"the lock file", lock},
      {"a user file", install->data_folder() + "du03_0.mp3"},
      {"the catalogue, through a link to the folder", linked + "/voice/dc_0rrr.mp3"},
      {"a standard dictionary file", install->data_folder() + "d1_0rrr.mp3"},
      {"a word list not yet made, in the data folder", install->data_folder() + "uwl009.mp3"},
  };
  for (const auto& e : exports) {
    for (const auto& t : targets) {
      for (const int lang : {0, 1}) {
        SCOPED_TRACE(std::string(e.what) + " to " + t.what + (lang == 0 ? "" : ", in Japanese"));
        f.st.lang_flag = lang;
        const auto before = f_files(folder);
        boxes.shown.clear();
        boxes.expect_question(platform::kAnswerYes);
        boxes.expect_save_file(t.path);
        e.click();
        f.st.lang_flag = 0;
        const QString told =
            lang == 0
                ? "File " + t.path + " lies in the installation folder " + f.st.install_folder +
                      ", which holds the dictionary's own files: nothing was written. Please choose "
                      "another folder."
                : "ファイル" + t.path + "はインストールフォルダ" + f.st.install_folder +
                      "の中にあります。このフォルダには辞書自身のファイルがあるため、何も書き込みませんで"
                      "した。別のフォルダを選んでください。";
        EXPECT_EQ(boxes.messages(), QStringList({told}));
        EXPECT_TRUE(boxes.script.empty());
        boxes.script.clear();
        EXPECT_TRUE(f_files(folder) == before);
        EXPECT_FALSE(QFile::exists(install->data_folder() + "uwl009.mp3"));
      }
    }
  }
  // A folder beside the installation takes the same export.
  const QString beside = f_outside("Mine.vud");
  boxes.shown.clear();
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(beside);
  b_fileClick(f);
  EXPECT_EQ(boxes.messages(), QStringList({"Export has completed."}));
  EXPECT_TRUE(QFile::exists(beside));
}

}  // namespace
