// Where an export may write: never into the installation folder, which holds the program's own
// files. The file dialog's answer is refused with a message naming the file, in the interface
// language, and every file of the installation keeps its inode and bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "common/bind_mount.h"
#include "common/file_access_dropped.h"
#include "common/given_to.h"
#include "common/immutable_folder.h"
#include "common/private_mounts.h"
#include "common/thread_user.h"
#include "export_fixture.h"
#include "platform/core/locked_folder.h"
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

class ExportTargetTest : public ExportTest {
 protected:
  struct ExportButton {
    const char* what;
    QPushButton* button;
  };
  // The three exports that save a file the user chooses.
  static std::vector<ExportButton> f_export_buttons() {
    return {{"the exchange-file export", f_export->b_file},
            {"the RTF export", f_export->b_rtf_ru},
            {"the word-list export", f_export->b_list}};
  }

  void TearDown() override {
    platform::s_locked_folder_forget();
    ExportTest::TearDown();
  }

  // The installation folder `folder` known as the one nelvo locked, as in a started copy.
  static void s_locked_folder_known(const QString& folder) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    platform::s_locked_folder_set(folder, {st.st_dev, st.st_ino});
  }

  // Each export, through its button, to `chosen`, in each language, run as `as` when given:
  // refused with what `told` gives for the language; the installation's files keep their inodes
  // and bytes, and a link stays.
  void s_refused(TfMain& f, const QString& chosen, const std::function<QString(int lang)>& told,
                 const testing_support::TestUser* as = nullptr) {
    const QString folder = install->folder();
    for (const ExportButton& e : f_export_buttons()) {
      for (const int lang : {0, 1}) {
        SCOPED_TRACE(std::string(e.what) + (lang == 0 ? "" : ", in Japanese"));
        f.st.lang_flag = lang;
        const auto before = f_files(folder);
        const QString link_to = QFile::symLinkTarget(chosen);
        boxes.shown.clear();
        boxes.expect_question(platform::kAnswerYes);
        boxes.expect_save_file(chosen);
        if (as != nullptr) {
          const testing_support::ThreadUser user(*as);
          ASSERT_TRUE(user.ok());
          e.button->click();
        } else {
          e.button->click();
        }
        f.st.lang_flag = 0;
        EXPECT_EQ(boxes.messages(), QStringList({told(lang)}));
        EXPECT_TRUE(boxes.script.empty());
        boxes.script.clear();
        EXPECT_TRUE(f_files(folder) == before);
        EXPECT_EQ(QFile::symLinkTarget(chosen), link_to);
      }
    }
  }

  // Each export, through its button, to `chosen`, run as `saver`, in each language: told once that
  // the file cannot be written, for the system's reason `en` (`jp` in Japanese); the file and its
  // folder stay as they were.
  void s_unwritable_told(TfMain& f, const QString& chosen, const testing_support::TestUser& saver,
                         const QString& en, const QString& jp);
};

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
    QString path;
  } targets[] = {
      {"the lock file", lock},
      {"a user file", install->data_folder() + "du03_0.mp3"},
      {"the catalogue, through a link to the folder", linked + "/voice/dc_0rrr.mp3"},
      {"a standard dictionary file", install->data_folder() + "d1_0rrr.mp3"},
      {"a word list not yet made, in the data folder", install->data_folder() + "uwl009.mp3"},
  };
  for (const auto& t : targets) {
    SCOPED_TRACE(t.what);
    s_refused(f, t.path, [&](int lang) {
      return lang == 0
                 ? "File " + t.path + " lies in the installation folder " + f.st.install_folder +
                       ", which holds the dictionary's own files: nothing was written. Please choose "
                       "another folder."
                 : "ファイル" + t.path + "はインストールフォルダ" + f.st.install_folder +
                       "の中にあります。このフォルダには辞書自身のファイルがあるため、何も書き込みません"
                       "でした。別のフォルダを選んでください。";
    });
    EXPECT_FALSE(QFile::exists(install->data_folder() + "uwl009.mp3"));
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

// How a refusal names the file: in a folder of the installation, or one of its files elsewhere;
// `leads_to` is the file a link leads to, empty for no link.
enum class Refused { InFolder, File };

QString f_refused_text(Refused how, const QString& chosen, const QString& leads_to, const QString& install,
                       int lang) {
  const QString en_end =
      ", which holds the dictionary's own files: nothing was written. Please choose another folder.";
  const QString jp_end =
      "このフォルダには辞書自身のファイルがあるため、何も書き込みませんでした。"
      "別のフォルダを選んでください。";
  if (how == Refused::File && !leads_to.isEmpty())
    return lang == 0 ? "File " + chosen + " leads to " + leads_to + ", a file of the installation folder " +
                           install + en_end
                     : "ファイル" + chosen + "はインストールフォルダ" + install + "のファイル" + leads_to +
                           "へのリンクです。" + jp_end;
  if (how == Refused::File)
    return lang == 0 ? "File " + chosen + " is a file of the installation folder " + install + en_end
                     : "ファイル" + chosen + "はインストールフォルダ" + install + "のファイルです。" + jp_end;
  if (!leads_to.isEmpty())
    return lang == 0 ? "File " + chosen + " leads to " + leads_to + " in the installation folder " + install +
                           en_end
                     : "ファイル" + chosen + "はインストールフォルダ" + install + "の中の" + leads_to +
                           "へのリンクです。" + jp_end;
  return lang == 0 ? "File " + chosen + " lies in the installation folder " + install + en_end
                   : "ファイル" + chosen + "はインストールフォルダ" + install + "の中にあります。" + jp_end;
}

// The data folder, the journal's folder and a user file bind-mounted into a folder of the user's,
// where walking up from the folder a Save writes into leaves the mount at its root and never meets
// the installation. The folder nelvo locked is known, as in a started copy. Each export, through a
// file straight in a mount, a link into one, a mounted file or a hard link: refused by device and
// inode.
TEST_F(ExportTargetTest, ASaveThroughABindMountOfAFolderOrFileOfTheInstallationIsRefused) {
  TfMain& f = f_open({"000000100001"});
  boxes.allow_messages = true;
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  const QString install_folder = f.st.install_folder;
  const QString data = install->data_folder();
  s_locked_folder_known(install_folder);
  // The journal's folder, as an operation keeps it while it runs.
  ASSERT_TRUE(QDir().mkpath(data + "undo"));
  QTemporaryDir mine;
  const QString vbind = mine.filePath("vbind");
  const QString ubind = mine.filePath("ubind");
  const QString fbind = mine.filePath("file.vud");
  ASSERT_TRUE(QDir().mkdir(vbind) && QDir().mkdir(ubind) && testing_support::s_put(fbind, ""));
  const testing_support::BindMount voice(data, vbind);
  if (!voice.why_not().isEmpty()) GTEST_SKIP() << voice.why_not().toStdString();
  const testing_support::BindMount undo(data + "undo", ubind);
  const testing_support::BindMount file(data + "du1_0rr.mp3", fbind);
  ASSERT_TRUE(undo.why_not().isEmpty() && file.why_not().isEmpty());
  const QString catalogue = mine.filePath("catalogue.vud");
  const QString to_file = mine.filePath("to_file.vud");
  ASSERT_TRUE(QFile::link(vbind + "/dc_0rrr.mp3", catalogue) && QFile::link(fbind, to_file));
  // The same file under a second name in a folder of the user's.
  const QString hard = mine.filePath("hard.vud");
  ASSERT_EQ(::link(QFile::encodeName(data + "du04_0r.mp3").constData(), QFile::encodeName(hard).constData()),
            0);
  const QStringList mine_before =
      QDir(mine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

  const struct {
    const char* what;
    QString chosen;
    Refused how;
    QString leads_to;
  } targets[] = {
      {"a user file in the mounted data folder", vbind + "/du03_0r.mp3", Refused::InFolder, {}},
      {"a new file in the mounted journal folder", ubind + "/new.vud", Refused::InFolder, {}},
      {"a link to the catalogue in the mounted data folder", catalogue, Refused::InFolder,
       vbind + "/dc_0rrr.mp3"},
      {"a user file mounted on a file of the user's", fbind, Refused::File, {}},
      {"a link to the mounted user file", to_file, Refused::File, fbind},
      {"a hard link to a user file", hard, Refused::File, {}},
  };
  for (const auto& t : targets) {
    SCOPED_TRACE(t.what);
    s_refused(f, t.chosen,
              [&](int lang) { return f_refused_text(t.how, t.chosen, t.leads_to, install_folder, lang); });
    EXPECT_EQ(QDir(mine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              mine_before);
    EXPECT_EQ(QDir(data + "undo").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
  }
}

// A folder the user may not write: each export tells it once, in the interface language, naming
// the file with the system's reason, and writes nothing.
TEST_F(ExportTargetTest, ASaveIntoAFolderTheUserMayNotWriteIsToldOnceWithTheReason) {
  TfMain& f = f_open({"000000100001"});
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  QTemporaryDir mine;
  const QString locked_out = mine.filePath("not_mine");
  ASSERT_TRUE(QDir().mkdir(locked_out));
  ASSERT_TRUE(QFile::setPermissions(locked_out, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
  const struct {
    const char* what;
    QPushButton* button;
    QString chosen;
  } exports[] = {
      {"the exchange-file export", f_export->b_file, locked_out + "/x.vud"},
      {"the RTF export", f_export->b_rtf_ru, locked_out + "/x.rtf"},
      {"the word-list export", f_export->b_list, locked_out + "/x.vwl"},
  };
  for (const auto& e : exports) {
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(std::string(e.what) + (lang == 0 ? "" : ", in Japanese"));
      f.st.lang_flag = lang;
      boxes.shown.clear();
      boxes.expect_question(platform::kAnswerYes);
      boxes.expect_save_file(e.chosen);
      boxes.expect_message();
      {
        const testing_support::FileAccessDropped as_a_user;
        ASSERT_TRUE(as_a_user.ok());
        e.button->click();
      }
      f.st.lang_flag = 0;
      EXPECT_EQ(
          boxes.messages(),
          QStringList({lang == 0 ? "File " + e.chosen + " cannot be written: Permission denied."
                                 : "ファイル" + e.chosen + "に書き込めません。(アクセスが拒否されました)"}));
      EXPECT_TRUE(boxes.script.empty());
      boxes.script.clear();
      EXPECT_EQ(QDir(locked_out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList());
    }
  }
}

// Answers as the scripted boxes do; before the question the exchange export asks once the file is
// chosen, runs `act`, as another program would while the box is open.
class ActingBoxes : public platform::ScriptedDialogs {
 public:
  std::function<void()> act;
  int question(const QString& title, const QString& text) override {
    if (act && text.startsWith("Do you set the User Dictionary file")) std::exchange(act, nullptr)();
    return ScriptedDialogs::question(title, text);
  }
};

TEST_F(ExportTargetTest, ASaveThroughALinkIntoTheInstallationIsRefusedAndTheLinkedFileKept) {
  TfMain& f = f_open({"000000100001"});
  boxes.allow_messages = true;
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  const QString folder = install->folder();
  const QString data = install->data_folder();
  if (!QFile::exists(folder + "/nelvo.lock")) {
    ASSERT_TRUE(testing_support::s_put(folder + "/nelvo.lock", ""));
  }
  QTemporaryDir mine;
  const auto link = [&](const QString& name, const QString& to) {
    const QString path = mine.filePath(name);
    EXPECT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(path).constData()), 0);
    return path;
  };
  const struct {
    const char* what;
    QString chosen;
    QString leads_to;  // the file the save would have written
  } targets[] = {
      {"a user file", link("out.vud", data + "du03_0r.mp3"), data + "du03_0r.mp3"},
      {"the lock file", link("lock.vud", folder + "/nelvo.lock"), folder + "/nelvo.lock"},
      {"the catalogue, under its own extension", link("catalogue.mp3", data + "dc_0rrr.mp3"),
       data + "dc_0rrr.mp3"},
      {"a link to a link to a user file", link("chain.vud", mine.filePath("out.vud")), data + "du03_0r.mp3"},
      {"a dangling link into the data folder", link("new.vud", data + "new.vud"), data + "new.vud"},
      {"the installation folder itself", link("folder.vud", folder), folder},
      {"a relative link up into the installation",
       link("up.vud", QDir(mine.path()).relativeFilePath(data + "du1_0rr.mp3")), data + "du1_0rr.mp3"},
  };
  for (const auto& t : targets) {
    SCOPED_TRACE(t.what);
    s_refused(f, t.chosen, [&](int lang) {
      return lang == 0
                 ? "File " + t.chosen + " leads to " + t.leads_to + " in the installation folder " +
                       f.st.install_folder +
                       ", which holds the dictionary's own files: nothing was written. Please choose "
                       "another folder."
                 : "ファイル" + t.chosen + "はインストールフォルダ" + f.st.install_folder + "の中の" +
                       t.leads_to +
                       "へのリンクです。このフォルダには辞書自身のファイルがあるため、何も書き込みません"
                       "でした。別のフォルダを選んでください。";
    });
  }
}

TEST_F(ExportTargetTest, ASaveReplacesTheFileALinkLeadsToOutsideAndNeverALinkSwappedInAfterTheChoice) {
  TfMain& f = f_open({"000000100001"});
  boxes.allow_messages = true;
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  const QString user_file = install->data_folder() + "du03_0r.mp3";
  QTemporaryDir mine;
  // A link to a file of the user's: the file it leads to gets the export, the link stays.
  const QString real = mine.filePath("real.vud");
  ASSERT_TRUE(testing_support::s_put(real, "old"));
  const QString linked = mine.filePath("linked.vud");
  ASSERT_TRUE(QFile::link(real, linked));
  const QByteArray written = f_export_to(linked, [&] { f_export->b_file->click(); });
  EXPECT_TRUE(written.startsWith(QByteArray(1, '\x04')) && written != "old")
      << written.left(20).toHex().toStdString();
  EXPECT_EQ(QFile::symLinkTarget(linked), real);

  // A name chosen free, made a link into the installation while the export asks its question: the
  // export replaces the link, and the user file keeps its inode and bytes.
  const auto user_before = f_files(install->data_folder());
  const QString chosen = mine.filePath("swapped.vud");
  f.user_name = "Taro";  // the owner: the export asks whether others may edit
  ActingBoxes acting;
  acting.allow_messages = true;
  acting.act = [&] { ASSERT_TRUE(QFile::link(user_file, chosen)); };
  acting.expect_question(platform::kAnswerYes);
  acting.expect_save_file(chosen);
  acting.expect_question(platform::kAnswerNo);
  platform::set_dialogs(&acting);
  f_export->b_file->click();
  platform::set_dialogs(&boxes);
  EXPECT_EQ(acting.messages(), QStringList({"Export has completed."}));
  EXPECT_TRUE(acting.unexpected.isEmpty()) << acting.unexpected.join("|").toStdString();
  EXPECT_TRUE(f_files(install->data_folder()) == user_before);
  EXPECT_TRUE(QFileInfo(chosen).isFile() && !QFileInfo(chosen).isSymLink());
}

// A file as a Save could change it: its bytes, inode, mode and owner.
struct Kept {
  QByteArray bytes;
  ino_t inode = 0;
  mode_t mode = 0;
  uid_t owner = 0;
  bool operator==(const Kept& o) const {
    return bytes == o.bytes && inode == o.inode && mode == o.mode && owner == o.owner;
  }
};

Kept f_kept(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {testing_support::f_bytes(path), st.st_ino, st.st_mode & 07777, st.st_uid};
}

// The installation handed to a test user, as one they installed themselves, in a folder they may
// pass through.
void s_installation_given(const testing_support::TempInstall& install,
                          const testing_support::TestUser& user) {
  ASSERT_TRUE(QFile::setPermissions(
      QFileInfo(install.folder()).path(),
      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  ASSERT_TRUE(testing_support::s_give_to(install.folder(), user));
}

void ExportTargetTest::s_unwritable_told(TfMain& f, const QString& chosen,
                                         const testing_support::TestUser& saver, const QString& en,
                                         const QString& jp) {
  const Kept before = f_kept(chosen);
  for (const ExportButton& e : f_export_buttons()) {
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(std::string(e.what) + (lang == 0 ? "" : ", in Japanese"));
      f.st.lang_flag = lang;
      boxes.shown.clear();
      boxes.expect_question(platform::kAnswerYes);
      boxes.expect_save_file(chosen);
      boxes.expect_message();
      {
        const testing_support::ThreadUser as_saver(saver);
        ASSERT_TRUE(as_saver.ok());
        e.button->click();
      }
      f.st.lang_flag = 0;
      EXPECT_EQ(boxes.messages(),
                QStringList({lang == 0 ? "File " + chosen + " cannot be written: " + en + "."
                                       : "ファイル" + chosen + "に書き込めません。(" + jp + ")"}));
      EXPECT_TRUE(boxes.script.empty());
      boxes.script.clear();
      EXPECT_TRUE(f_kept(chosen) == before);
    }
  }
}

// A file in the user's own folder that the user may not write: one of their own of mode 0444, and
// one of root's of mode 0644. Each export, run as that user, tells it once in the interface
// language with the system's reason, and the file and its folder stay as they were. Root may
// replace the first, as the kernel lets root.
TEST_F(ExportTargetTest, ASaveNeverReplacesAFileItsUserMayNotWrite) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  TfMain& f = f_open({"000000100001"});
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  s_installation_given(*install, saver);
  QTemporaryDir mine;
  const QString own = mine.filePath("own.vud");
  const QString roots = mine.filePath("roots.vud");
  ASSERT_TRUE(testing_support::s_put(own, "old") && testing_support::s_put(roots, "old"));
  ASSERT_TRUE(testing_support::s_give_to(own, saver) && testing_support::s_give_to(mine.path(), saver));
  ASSERT_EQ(::lchown(QFile::encodeName(roots).constData(), 0, 0), 0);
  ASSERT_TRUE(::chmod(QFile::encodeName(own).constData(), 0444) == 0 &&
              ::chmod(QFile::encodeName(roots).constData(), 0644) == 0);
  const QStringList listed =
      QDir(mine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

  for (const QString& chosen : {own, roots}) {
    SCOPED_TRACE(chosen.toStdString());
    s_unwritable_told(f, chosen, saver, "Permission denied", "アクセスが拒否されました");
    EXPECT_EQ(QDir(mine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), listed);
  }
  const QByteArray written = f_export_to(own, [&] { f_export->b_file->click(); });
  EXPECT_TRUE(written.startsWith(QByteArray(1, '\x04'))) << written.left(20).toHex().toStdString();
  EXPECT_EQ(f_kept(own).mode, 0444u);
}

// The user's own file that the kernel keeps from change (immutable), in a folder of theirs with
// the sticky bit: each export, run as that user, tells it once at the choice with the system's
// reason, never as the sticky bit's, and the file and its folder stay as they were.
TEST_F(ExportTargetTest, ASaveOverTheUsersOwnImmutableFileIsToldWithTheSystemsReason) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  testing_support::ImmutableFolder flags;
  if (!flags.why_not().isEmpty()) GTEST_SKIP() << flags.why_not().toStdString();
  TfMain& f = f_open({"000000100001"});
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  s_installation_given(*install, saver);
  const QString folder = flags.filePath("shared");
  const QString chosen = folder + "/fixed.vud";
  ASSERT_TRUE(QDir().mkdir(folder) && ::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
  ASSERT_TRUE(testing_support::s_put(chosen, "old") && testing_support::s_give_to(chosen, saver));
  ASSERT_TRUE(flags.s_flag(chosen, "+i"));
  const QStringList listed = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  s_unwritable_told(f, chosen, saver, "Operation not permitted", "操作が許可されていません");
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), listed);
}

// Folders of the installation that a listing from its top does not reach: one below a folder its
// user may pass through but not list (0311), as that user, and one 130 levels below the data
// folder; each also bind-mounted into a folder of the user's, where walking up from the mount's
// root never meets the installation. Each export into them is refused as one into the
// installation folder, and nothing is written.
TEST_F(ExportTargetTest, ASaveIntoAFolderOfTheInstallationThatItsListingCannotReachIsRefused) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  TfMain& f = f_open({"000000100001"});
  boxes.allow_messages = true;
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  const QString install_folder = f.st.install_folder;
  const QString data = install->data_folder();
  QString deep = data + "d";
  for (int level = 1; level < 130; ++level) deep += "/d";
  ASSERT_TRUE(QDir().mkpath(data + "priv/sub") && QDir().mkpath(deep));
  s_installation_given(*install, saver);
  ASSERT_EQ(::chmod(QFile::encodeName(data + "priv").constData(), 0311), 0);
  s_locked_folder_known(install_folder);
  QTemporaryDir mine;
  const QString bp = mine.filePath("bp");
  const QString bd = mine.filePath("bd");
  ASSERT_TRUE(QDir().mkdir(bp) && QDir().mkdir(bd) && testing_support::s_give_to(mine.path(), saver));
  const testing_support::BindMount priv_bound(data + "priv/sub", bp);
  if (!priv_bound.why_not().isEmpty()) GTEST_SKIP() << priv_bound.why_not().toStdString();
  const testing_support::BindMount deep_bound(deep, bd);
  ASSERT_TRUE(deep_bound.why_not().isEmpty());

  const struct {
    const char* what;
    QString chosen;
    const testing_support::TestUser* as;
  } targets[] = {
      {"below a folder its user may not list", data + "priv/sub/x.vud", &saver},
      {"130 folders below the data folder", deep + "/x.vud", nullptr},
      {"below a folder its user may not list, bind-mounted", bp + "/x.vud", &saver},
      {"130 folders below the data folder, bind-mounted", bd + "/x.vud", nullptr},
      {"130 folders below the data folder, bind-mounted, as the user", bd + "/x.vud", &saver},
  };
  for (const auto& t : targets) {
    SCOPED_TRACE(t.what);
    s_refused(
        f, t.chosen,
        [&](int lang) { return f_refused_text(Refused::InFolder, t.chosen, {}, install_folder, lang); },
        t.as);
    EXPECT_EQ(
        QDir(QFileInfo(t.chosen).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
  }
}

// A folder of the user's bind-mounted into another of theirs on the installation's device: each
// export, run as the user, writes into it.
TEST_F(ExportTargetTest, ASaveIntoABindMountOfAFolderOutsideTheInstallationIsWritten) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  TfMain& f = f_open({"000000100001"});
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  s_installation_given(*install, saver);
  s_locked_folder_known(f.st.install_folder);
  QTemporaryDir mine;
  const QString source = mine.filePath("docs/sub");
  const QString bound = mine.filePath("out");
  ASSERT_TRUE(QDir().mkpath(source) && QDir().mkdir(bound) && testing_support::s_give_to(mine.path(), saver));
  const testing_support::BindMount mount(source, bound);
  if (!mount.why_not().isEmpty()) GTEST_SKIP() << mount.why_not().toStdString();
  for (const ExportButton& e : f_export_buttons()) {
    SCOPED_TRACE(e.what);
    QFile::remove(source + "/x.out");
    const QByteArray written = f_export_to(bound + "/x.out", [&] {
      const testing_support::ThreadUser as_saver(saver);
      ASSERT_TRUE(as_saver.ok());
      e.button->click();
    });
    EXPECT_FALSE(written.isEmpty());
    EXPECT_EQ(testing_support::f_bytes(source + "/x.out"), written);
  }
}

// In a mount namespace of the test's own, each export run as a user: a folder of the user's bound
// onto itself and a private /tmp bound from a folder of the /tmp it covers take the export; a
// folder of the installation below one its user may not list, bound onto itself; a folder of a
// tmpfs mounted there, shown elsewhere; and a folder there bound onto a folder below itself are
// refused as folders of the installation.
TEST_F(ExportTargetTest, ASaveWhereMountsShowAFolderElsewhereIsJudgedByWhereItLies) {
  const testing_support::PrivateMounts own_mounts;
  if (!own_mounts.why_not().isEmpty()) GTEST_SKIP() << own_mounts.why_not().toStdString();
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  TfMain& f = f_open({"000000100001"});
  boxes.allow_messages = true;
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  const QString install_folder = f.st.install_folder;
  const QString priv = install->data_folder() + "priv";
  ASSERT_TRUE(QDir().mkpath(priv + "/self") && QDir().mkpath(priv + "/t") && QDir().mkpath(priv + "/d/m"));
  s_installation_given(*install, saver);
  s_locked_folder_known(install_folder);
  QTemporaryDir mine;
  ASSERT_TRUE(QDir().mkpath(mine.filePath("self")) &&
              QDir().mkpath(mine.filePath("tmp/systemd-private-1a/tmp")) &&
              QDir().mkdir(mine.filePath("a")) && testing_support::s_give_to(mine.path(), saver));
  const testing_support::TmpfsMount tmpfs(priv + "/t");
  if (!tmpfs.why_not().isEmpty()) GTEST_SKIP() << tmpfs.why_not().toStdString();
  ASSERT_TRUE(QDir().mkdir(priv + "/t/sub") && testing_support::s_give_to(priv + "/t/sub", saver));
  ASSERT_EQ(::chmod(QFile::encodeName(priv).constData(), 0311), 0);
  const testing_support::BindMount self(mine.filePath("self"), mine.filePath("self"));
  const testing_support::BindMount tmp(mine.filePath("tmp/systemd-private-1a/tmp"), mine.filePath("tmp"));
  const testing_support::BindMount installed_self(priv + "/self", priv + "/self");
  const testing_support::BindMount shown(priv + "/t/sub", mine.filePath("a"));
  const testing_support::BindMount below(priv + "/d", priv + "/d/m");
  ASSERT_TRUE(self.why_not().isEmpty() && tmp.why_not().isEmpty() && installed_self.why_not().isEmpty() &&
              shown.why_not().isEmpty() && below.why_not().isEmpty());
  for (const QString& folder : {mine.filePath("self"), mine.filePath("tmp")}) {
    for (const ExportButton& e : f_export_buttons()) {
      SCOPED_TRACE(folder.toStdString() + ", " + e.what);
      QFile::remove(folder + "/x.out");
      const QByteArray written = f_export_to(folder + "/x.out", [&] {
        const testing_support::ThreadUser as_saver(saver);
        ASSERT_TRUE(as_saver.ok());
        e.button->click();
      });
      EXPECT_FALSE(written.isEmpty());
    }
  }
  for (const QString& chosen : {priv + "/self/x.vud", mine.filePath("a/x.vud"), priv + "/d/m/x.vud"}) {
    SCOPED_TRACE(chosen.toStdString());
    s_refused(
        f, chosen,
        [&](int lang) { return f_refused_text(Refused::InFolder, chosen, {}, install_folder, lang); },
        &saver);
    EXPECT_EQ(QDir(QFileInfo(chosen).path()).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
}

// A Save that cannot be made is told right after the file is chosen, in the interface language
// with the system's reason, before any further question and before the export's work (no word
// list read, no progress shown), and nothing is written: a folder shown by a bind mount whose
// source lies beyond a folder its user may not pass through, a folder of the user's of mode 0555,
// and the user's own file of mode 0444. Each export, run as the user; the exchange export would
// ask the dictionary's owner whether others may edit it.
TEST_F(ExportTargetTest, ASaveThatCannotBeMadeIsToldBeforeAnyFurtherQuestion) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  TfMain& f = f_open({"000000100001"});
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  f.user_name = "Taro";  // the owner: the export would ask whether others may edit
  QTemporaryDir elsewhere;
  QTemporaryDir mine;
  ASSERT_TRUE(QDir().mkpath(elsewhere.filePath("closed/sub")) && QDir().mkdir(mine.filePath("out")) &&
              QDir().mkdir(mine.filePath("shut")) &&
              testing_support::s_put(mine.filePath("own.vud"), "old") &&
              testing_support::s_give_to(mine.path(), saver) &&
              testing_support::s_give_to(elsewhere.filePath("closed/sub"), saver));
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.filePath("closed")).constData(), 0700), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(mine.filePath("shut")).constData(), 0555), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(mine.filePath("own.vud")).constData(), 0444), 0);
  const testing_support::BindMount bound(elsewhere.filePath("closed/sub"), mine.filePath("out"));
  if (!bound.why_not().isEmpty()) GTEST_SKIP() << bound.why_not().toStdString();
  const struct {
    const char* what;
    QString chosen;
  } targets[] = {
      {"a folder whose source lies beyond one its user may not pass", mine.filePath("out/x.vud")},
      {"a folder of mode 0555", mine.filePath("shut/x.vud")},
      {"the user's own file of mode 0444", mine.filePath("own.vud")},
  };
  using Kind = platform::ScriptedDialogs::Answer::Kind;
  for (const auto& t : targets) {
    const QStringList listed =
        QDir(QFileInfo(t.chosen).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const ExportButton& e : f_export_buttons()) {
      for (const int lang : {0, 1}) {
        SCOPED_TRACE(std::string(t.what) + ", " + e.what + (lang == 0 ? "" : ", in Japanese"));
        f.st.lang_flag = lang;
        f.lb_user_word_ndx->clear();
        f_progress->Label1->setText("-");
        boxes.shown.clear();
        boxes.expect_question(platform::kAnswerYes);
        boxes.expect_save_file(t.chosen);
        boxes.expect_message();
        {
          const testing_support::ThreadUser as_saver(saver);
          ASSERT_TRUE(as_saver.ok());
          e.button->click();
        }
        f.st.lang_flag = 0;
        std::vector<Kind> kinds;
        for (const auto& shown : boxes.shown) kinds.push_back(shown.kind);
        EXPECT_EQ(kinds, std::vector<Kind>({Kind::Question, Kind::SaveFile, Kind::Message}));
        EXPECT_EQ(boxes.messages(),
                  QStringList(
                      {lang == 0 ? "File " + t.chosen + " cannot be written: Permission denied."
                                 : "ファイル" + t.chosen + "に書き込めません。(アクセスが拒否されました)"}));
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("|").toStdString();
        boxes.script.clear();
        boxes.unexpected.clear();
        EXPECT_EQ(f.lb_user_word_ndx->count(), 0) << "no word list read";
        EXPECT_EQ(f_progress->Label1->text(), "-") << "no progress shown";
        EXPECT_EQ(QDir(QFileInfo(t.chosen).path())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  listed);
        EXPECT_EQ(testing_support::f_bytes(mine.filePath("own.vud")), QByteArray("old"));
      }
    }
  }
}

// A folder of the user's moved into the installation while the exchange export asks its question,
// after the file was chosen: the export is refused as one into the installation folder, and
// nothing is written there.
TEST_F(ExportTargetTest, AFolderMovedIntoTheInstallationWhileTheExportAsksIsRefused) {
  TfMain& f = f_open({"000000100001"});
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  f.user_name = "Taro";  // the owner: the export asks whether others may edit
  const QString install_folder = f.st.install_folder;
  QTemporaryDir mine;
  ASSERT_TRUE(QDir().mkdir(mine.filePath("later")));
  const QString chosen = mine.filePath("later/x.vud");
  const QString moved_to = install->data_folder() + "later";
  ActingBoxes acting;
  acting.allow_messages = true;
  acting.act = [&] {
    ASSERT_EQ(std::rename(QFile::encodeName(mine.filePath("later")).constData(),
                          QFile::encodeName(moved_to).constData()),
              0);
  };
  acting.expect_question(platform::kAnswerYes);
  acting.expect_save_file(chosen);
  acting.expect_question(platform::kAnswerNo);
  platform::set_dialogs(&acting);
  f_export->b_file->click();
  platform::set_dialogs(&boxes);
  EXPECT_EQ(acting.messages(),
            QStringList({f_refused_text(Refused::InFolder, chosen, {}, install_folder, 0)}));
  EXPECT_TRUE(acting.unexpected.isEmpty()) << acting.unexpected.join("|").toStdString();
  EXPECT_EQ(QDir(moved_to).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

}  // namespace
