#include "tutor/user_word_list.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/alloc_fault.h"
#include "common/bind_mount.h"
#include "common/file_access_dropped.h"
#include "common/folder_files.h"
#include "common/given_to.h"
#include "common/private_mounts.h"
#include "common/thread_user.h"
#include "platform/core/text_file.h"
#include "tutor_fixture.h"

namespace {

class UserWordList : public TutorTest {
 protected:
  // The tutor on the page "User's" with the fixture's user list ("* кошка", "  собака").
  TfTutor& f_on_user_page() {
    s_installed();
    TfTutor& t = f_start();
    s_level_pick(t, 4);
    f_main().user_word_list_changed = 0;
    return t;
  }
  QString f_file(const QString& name) const { return files.path() + "/" + name; }
  void s_file_write(const QString& name, const QByteArray& bytes) {
    QFile file(f_file(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  QTemporaryDir files;
};

TEST_F(UserWordList, AddTakesTheHeadwordBeforeItsBracketAndOnlySelectsAKnownOne) {
  TfTutor& t = f_on_user_page();
  TfMain& f = f_main();
  f.entry.text = " собака ";
  t.b_addClick();
  EXPECT_EQ(t.lbLevel4->count(), 2);
  EXPECT_EQ(t.lbLevel4->item_index(), 1);
  EXPECT_EQ(f.user_word_list_changed, 0);
  f.entry.text = "дом [дома]";
  t.b_addClick();
  EXPECT_EQ(f_items(t.lbLevel4), QStringList({"* кошка", "  собака", "  дом"}));
  EXPECT_EQ(t.lbLevel4->item_index(), 2);
  EXPECT_EQ(t.l_count->text(), "3");
  EXPECT_EQ(f.user_word_list_changed, 1);
  EXPECT_EQ(t.list_changed, 1);
  f.entry.text = "  ";
  t.b_addClick();
  EXPECT_EQ(t.lbLevel4->count(), 3);
}

TEST_F(UserWordList, DeleteTakesTheSelectedItemOrTheOnlyOne) {
  TfTutor& t = f_on_user_page();
  t.b_delClick();  // two items, none selected
  EXPECT_EQ(t.lbLevel4->count(), 2);
  EXPECT_EQ(f_main().user_word_list_changed, 0);
  t.lbLevel4->set_item_index(0);
  t.b_delClick();
  EXPECT_EQ(f_items(t.lbLevel4), QStringList({"  собака"}));
  EXPECT_EQ(t.l_mark->text(), "0");
  EXPECT_EQ(t.lbLevel4->item_index(), 0);
  t.lbLevel4->set_item_index(-1);
  t.b_delClick();
  EXPECT_EQ(t.lbLevel4->count(), 0);
  EXPECT_EQ(t.l_count->text(), "0");
  EXPECT_EQ(f_main().user_word_list_changed, 1);
}

TEST_F(UserWordList, SortKeepsMarkedAndUnmarkedCopiesAndDropsBlanksAndDuplicates) {
  TfTutor& t = f_on_user_page();
  t.lbLevel4->clear();
  t.lbLevel4->addItems({"* б", "  а", "  а", "* а", "   "});
  t.b_sortClick();
  EXPECT_EQ(f_items(t.lbLevel4), QStringList({"  а", "* а", "* б"}));
  EXPECT_EQ(t.l_mark->text(), "2");
  EXPECT_EQ(t.l_count->text(), "3");
  EXPECT_EQ(t.ecurrent->text(), "0");
  EXPECT_EQ(t.lbLevel4->item_index(), -1);
  EXPECT_EQ(f_main().user_word_list_changed, 1);
}

TEST_F(UserWordList, SaveAddsTheExtensionAndWritesTheCodePage) {
  TfTutor& t = f_on_user_page();
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"a", "a.vwl"}, {"b.", "b.vwl"}, {"c.VWL", "c.VWL.vwl"}, {"d.vwl", "d.vwl"}};
  for (const auto& c : cases) {
    f_main().user_word_list_changed = 1;
    boxes.expect_save_file(f_file(c.chosen));
    t.b_saveClick();
    EXPECT_EQ(f_bytes(f_file(c.written)), platform::to_code_page("* кошка\r\n  собака\r\n")) << c.chosen;
    EXPECT_EQ(f_main().user_word_list_file, f_file(c.written));
    EXPECT_EQ(t.l_ul_file_d->text(), c.written);
    EXPECT_EQ(t.l_ul_path->text(), files.path() + "/");
    EXPECT_EQ(f_main().user_word_list_changed, 0);
  }
  EXPECT_EQ(boxes.shown.back().text, files.path() + "/");  // the dialog opens in the list's folder
  boxes.expect_save_file("");
  t.b_saveClick();
  EXPECT_EQ(f_main().user_word_list_file, f_file("d.vwl"));
}

TEST_F(UserWordList, LoadAsksFirstForAChangedListAndCancelKeepsEverything) {
  TfTutor& t = f_on_user_page();
  ASSERT_TRUE(
      platform::write_lines(f_file("w.vwl"), {"* один", "  два", "* три"}, platform::TextEncoding::CodePage));
  f_main().user_word_list_changed = 1;
  boxes.expect_question_cancel(platform::kAnswerCancel);
  t.b_loadClick();
  EXPECT_EQ(boxes.shown.back().text, "ユーザレベル単語リスト()は変更されています。保存しますか?");
  EXPECT_EQ(t.lbLevel4->count(), 2);
  EXPECT_EQ(f_main().user_word_list_changed, 1);
  // Yes, then a cancelled save dialog, still loads.
  boxes.expect_question_cancel(platform::kAnswerYes);
  boxes.expect_save_file("");
  boxes.expect_open_file(f_file("w.vwl"));
  t.b_loadClick();
  EXPECT_EQ(f_items(t.lbLevel4), QStringList({"* один", "  два", "* три"}));
  EXPECT_EQ(t.l_mark->text(), "2");
  EXPECT_EQ(t.l_count->text(), "3");
  EXPECT_EQ(t.ecurrent->text(), "0");
  EXPECT_EQ(t.l_ul_file_d->text(), "w.vwl");
  EXPECT_EQ(f_main().user_word_list_changed, 0);
  EXPECT_EQ(t.list_changed, 1);
  // An unchanged list is replaced without a question; a file that cannot be read changes nothing.
  boxes.expect_open_file(f_file("missing.vwl"));
  boxes.expect_message();
  t.b_loadClick();
  EXPECT_EQ(t.lbLevel4->count(), 3);
  EXPECT_EQ(f_main().user_word_list_file, f_file("w.vwl"));
}

TEST_F(UserWordList, AListReadWithAByteOrderMarkIsSavedWithIt) {
  TfTutor& t = f_on_user_page();
  QFile utf16(f_file("u.vwl"));
  ASSERT_TRUE(utf16.open(QIODevice::WriteOnly));
  const QString text = "* я\r\n  ты\r\n";
  utf16.write(QByteArray("\xFF\xFE") +
              QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
  utf16.close();
  boxes.expect_open_file(f_file("u.vwl"));
  t.b_loadClick();
  EXPECT_EQ(f_items(t.lbLevel4), QStringList({"* я", "  ты"}));
  boxes.expect_save_file(f_file("v.vwl"));
  t.b_saveClick();
  EXPECT_EQ(f_bytes(f_file("v.vwl")), f_bytes(f_file("u.vwl")));
}

TEST_F(UserWordList, NewEmptiesTheListAndTheNavigationThenDoesNothing) {
  TfTutor& t = f_on_user_page();
  f_main().user_word_list_file = f_file("w.vwl");
  t_user_path_show(t, f_file("w.vwl"));
  f_main().user_word_list_changed = 1;
  boxes.expect_question_cancel(platform::kAnswerNo);
  t.b_newClick();
  EXPECT_EQ(t.lbLevel4->count(), 0);
  EXPECT_EQ(t.l_ul_file_d->text(), "");
  EXPECT_EQ(t.l_ul_path->text(), files.path() + "/");
  EXPECT_TRUE(f_main().user_word_list_file.isEmpty());
  EXPECT_EQ(f_main().user_word_list_changed, 0);
  EXPECT_EQ(t.l_count->text(), "0");
  t.b_go_lastClick();
  EXPECT_EQ(t.ecurrent->text(), "0");
}

TEST_F(UserWordList, PathShowSplitsAtTheTenthSeparatorAtMost) {
  TfTutor& t = f_on_user_page();
  t_user_path_show(t, "/a/b/w.vwl");
  EXPECT_EQ(t.l_ul_path->text(), "/a/b/");
  EXPECT_EQ(t.l_ul_file_d->text(), "w.vwl");
  t_user_path_show(t, "/1/2/3/4/5/6/7/8/9/10/11/w.vwl");
  EXPECT_EQ(t.l_ul_path->text(), "/1/2/3/4/5/6/7/8/9/");
  EXPECT_EQ(t.l_ul_file_d->text(), "10/11/w.vwl");
}

// A folder that cannot be written: a path under a regular file.
TEST_F(UserWordList, ASaveThatFailsStopsNewAndLoadAndTheListIsKept) {
  for (bool load : {false, true}) {
    TfTutor& t = f_on_user_page();
    s_file_write("plain", "");
    const QString path_before = f_main().user_word_list_file;
    f_main().entry.text = "дом";
    t.b_addClick();
    ASSERT_EQ(f_main().user_word_list_changed, 1);
    boxes.expect_question_cancel(platform::kAnswerYes);
    boxes.expect_save_file(f_file("plain/w.vwl"));
    boxes.expect_message();
    if (load)
      t.b_loadClick();  // no open dialog may follow
    else
      t.b_newClick();
    // In the interface language, Japanese here.
    EXPECT_EQ(boxes.messages().back(),
              "ファイル" + f_file("plain/w.vwl") + "に書き込めません。(フォルダではありません)");
    EXPECT_EQ(f_items(t.lbLevel4), QStringList({"* кошка", "  собака", "  дом"})) << load;
    EXPECT_EQ(t.l_count->text(), "3");
    EXPECT_EQ(f_main().user_word_list_changed, 1);
    EXPECT_EQ(f_main().user_word_list_file, path_before);
    t.close();
    EXPECT_EQ(f_bytes(f_data("lv_4.mp3")), platform::to_code_page("* кошка\r\n  собака\r\n  дом\r\n"));
    windows.reset();
  }
}

// Київ and Ґанок have letters that code page 932 lacks.
TEST_F(UserWordList, AListKeepsItsEncodingThroughTheWorkingCopyAndSave) {
  TfTutor& t = f_on_user_page();
  const QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + QString("  Київ\r\n* Львів\r\n").toUtf8();
  s_file_write("k.vwl", utf8);
  boxes.expect_open_file(f_file("k.vwl"));
  t.b_loadClick();
  t.close();
  EXPECT_EQ(f_bytes(f_data("lv_4.mp3")), utf8);
  // After a restart the list comes back whole, and a save keeps every letter.
  windows.reset();
  TfTutor& again = f_start();
  s_level_pick(again, 4);
  EXPECT_EQ(f_items(again.lbLevel4), QStringList({"  Київ", "* Львів"}));
  boxes.expect_save_file(f_file("s.vwl"));
  again.b_saveClick();
  EXPECT_EQ(f_bytes(f_file("s.vwl")), utf8);

  // A new list is in the code page until it holds what the code page cannot.
  f_main().user_word_list_changed = 0;
  again.b_newClick();
  f_main().entry.text = "Ґанок";
  again.b_addClick();
  again.close();
  EXPECT_EQ(f_bytes(f_data("lv_4.mp3")), QByteArray("\xEF\xBB\xBF") + QString("  Ґанок\r\n").toUtf8());
}

TEST_F(UserWordList, AFileWithoutAMarkIsSavedAsItWasRead) {
  TfTutor& t = f_on_user_page();
  const QString text = "  мама\r\n* Москва\r\n";
  // "мама" in UTF-8 alone would also decode without error in the code page, as half-width kana.
  for (const QByteArray& bytes : {text.toUtf8(), platform::to_code_page(text)}) {
    s_file_write("in.vwl", bytes);
    boxes.expect_open_file(f_file("in.vwl"));
    t.b_loadClick();
    EXPECT_EQ(f_items(t.lbLevel4), QStringList({"  мама", "* Москва"}));
    boxes.expect_save_file(f_file("out.vwl"));
    t.b_saveClick();
    EXPECT_EQ(f_bytes(f_file("out.vwl")), bytes);
  }
}

}  // namespace

namespace {

// The user's list saved into the installation folder, directly or through a link in a folder of
// the user's (to a level list, to the folder itself, dangling): refused, naming the file and where
// the link leads; the installation's file keeps its bytes and the list stays unsaved.
TEST_F(UserWordList, ASaveIntoOrThroughALinkIntoTheInstallationIsRefused) {
  TfTutor& t = f_on_user_page();
  f_main().st.lang_flag = 0;
  const QString folder = install->folder();
  const QString level = f_data("lv_4.mp3");
  const QByteArray level_bytes = f_bytes(level);
  const auto link = [&](const QString& name, const QString& to) {
    EXPECT_TRUE(QFile::link(to, f_file(name)));
    return f_file(name);
  };
  const QString refused =
      ", which holds the dictionary's own files: nothing was written. Please choose another folder.";
  const struct {
    QString chosen;
    QString told;
  } cases[] = {
      {f_data("mine.vwl"), "File " + f_data("mine.vwl") + " lies in the installation folder " +
                               f_main().st.install_folder + refused},
      {link("level.vwl", level), "File " + f_file("level.vwl") + " leads to " + level +
                                     " in the installation folder " + f_main().st.install_folder + refused},
      {link("new.vwl", f_data("new.vwl")), "File " + f_file("new.vwl") + " leads to " + f_data("new.vwl") +
                                               " in the installation folder " + f_main().st.install_folder +
                                               refused},
      {link("folder.vwl", folder), "File " + f_file("folder.vwl") + " leads to " + folder +
                                       " in the installation folder " + f_main().st.install_folder + refused},
  };
  f_main().entry.text = "дом";
  t.b_addClick();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    boxes.shown.clear();
    boxes.expect_save_file(c.chosen);
    boxes.expect_message();
    t.b_saveClick();
    EXPECT_EQ(boxes.messages(), QStringList({c.told}));
    EXPECT_EQ(f_bytes(level), level_bytes);
    EXPECT_FALSE(QFile::exists(f_data("new.vwl")));
    EXPECT_FALSE(QFile::exists(f_data("mine.vwl")));
    EXPECT_EQ(f_main().user_word_list_changed, 1);
  }
}

// Memory running out once anywhere in the Save, from its first allocation until one completes: one
// message, the program going on, the list still unsaved and the file it names as it was.
TEST_F(UserWordList, ASaveThatRunsOutOfMemoryTellsItOnceAndKeepsTheList) {
  TfTutor& t = f_on_user_page();
  f_main().st.lang_flag = 0;
  f_main().entry.text = "дом";
  t.b_addClick();
  const QString path = f_file("w.vwl");
  s_file_write("w.vwl", "old");
  bool completed = false;
  for (long n = 1; !completed; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    boxes.shown.clear();
    boxes.script.clear();
    boxes.allow_messages = true;
    boxes.expect_save_file(path);
    testing_support::s_alloc_fault_arm(n);
    t.b_save->click();
    testing_support::f_alloc_fault_disarm();
    completed = !testing_support::f_alloc_fault_hit();
    if (completed) {
      EXPECT_EQ(f_bytes(path), platform::to_code_page("* кошка\r\n  собака\r\n  дом\r\n"));
      EXPECT_EQ(f_main().user_word_list_changed, 0);
      break;
    }
    EXPECT_EQ(
        boxes.messages(),
        QStringList({"Memory ran out: the operation could not be completed. Each file is saved whole or "
                     "left as it was."}));
    EXPECT_EQ(f_bytes(path), "old");
    EXPECT_EQ(f_main().user_word_list_changed, 1);
    EXPECT_EQ(f_items(t.lbLevel4), QStringList({"* кошка", "  собака", "  дом"}));
    ASSERT_FALSE(HasFailure());
  }
}

// The data folder, the journal's folder and a level list bind-mounted into a folder of the user's,
// where walking up from the folder the Save writes into leaves the mount at its root and never
// meets the installation: refused by device and inode, the list unsaved and nothing written.
TEST_F(UserWordList, ASaveThroughABindMountOfAFolderOrFileOfTheInstallationIsRefused) {
  TfTutor& t = f_on_user_page();
  f_main().st.lang_flag = 0;
  const QString install_folder = f_main().st.install_folder;
  // The journal's folder, as an operation keeps it while it runs.
  ASSERT_TRUE(QDir().mkpath(f_data("undo")));
  const QString vbind = f_file("vbind");
  const QString ubind = f_file("ubind");
  const QString fbind = f_file("level0.vwl");
  ASSERT_TRUE(QDir().mkdir(vbind) && QDir().mkdir(ubind));
  s_file_write("level0.vwl", "");
  const testing_support::BindMount voice(f_data(""), vbind);
  if (!voice.why_not().isEmpty()) GTEST_SKIP() << voice.why_not().toStdString();
  const testing_support::BindMount undo(f_data("undo"), ubind);
  const testing_support::BindMount level(f_data("lv_0.mp3"), fbind);
  ASSERT_TRUE(undo.why_not().isEmpty() && level.why_not().isEmpty());
  ASSERT_TRUE(QFile::link(vbind + "/lv_4.mp3", f_file("level.vwl")));
  const QString refused =
      ", which holds the dictionary's own files: nothing was written. Please choose another folder.";
  const struct {
    QString chosen;
    QString told;
  } cases[] = {
      {vbind + "/mine.vwl",
       "File " + vbind + "/mine.vwl lies in the installation folder " + install_folder + refused},
      {ubind + "/mine.vwl",
       "File " + ubind + "/mine.vwl lies in the installation folder " + install_folder + refused},
      {f_file("level.vwl"), "File " + f_file("level.vwl") + " leads to " + vbind +
                                "/lv_4.mp3 in the installation folder " + install_folder + refused},
      {fbind, "File " + fbind + " is a file of the installation folder " + install_folder + refused},
  };
  f_main().entry.text = "дом";
  t.b_addClick();
  const auto installed = testing_support::f_files(install_folder);
  const auto mine = testing_support::f_files(files.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    boxes.shown.clear();
    boxes.expect_save_file(c.chosen);
    boxes.expect_message();
    t.b_save->click();
    EXPECT_EQ(boxes.messages(), QStringList({c.told}));
    EXPECT_EQ(testing_support::f_changed(installed, testing_support::f_files(install_folder)), QStringList());
    EXPECT_EQ(testing_support::f_changed(mine, testing_support::f_files(files.path())), QStringList());
    EXPECT_EQ(f_main().user_word_list_changed, 1);
  }
}

// Folders of the installation that a listing from its top does not reach, bind-mounted into a
// folder of the user's: one below a folder its user may pass through but not list (0311), and one
// 130 levels below the data folder. Walking up from the mount's root never meets the installation;
// the Save, run as that user, is refused in the interface language, writes nothing and keeps the
// list unsaved.
TEST_F(UserWordList, ASaveThroughABindMountOfAFolderItsListingCannotReachIsRefused) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  TfTutor& t = f_on_user_page();
  f_main().entry.text = "дом";
  t.b_addClick();
  const QString install_folder = f_main().st.install_folder;
  QString deep = f_data("d");
  for (int level = 1; level < 130; ++level) deep += "/d";
  ASSERT_TRUE(QDir().mkpath(f_data("priv/sub")) && QDir().mkpath(deep));
  ASSERT_TRUE(QFile::setPermissions(
      QFileInfo(install->folder()).path(),
      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  ASSERT_TRUE(testing_support::s_give_to(install->folder(), saver));
  ASSERT_EQ(::chmod(QFile::encodeName(f_data("priv")).constData(), 0311), 0);
  ASSERT_TRUE(QDir().mkdir(f_file("bp")) && QDir().mkdir(f_file("bd")) &&
              testing_support::s_give_to(files.path(), saver));
  const testing_support::BindMount priv_bound(f_data("priv/sub"), f_file("bp"));
  if (!priv_bound.why_not().isEmpty()) GTEST_SKIP() << priv_bound.why_not().toStdString();
  const testing_support::BindMount deep_bound(deep, f_file("bd"));
  ASSERT_TRUE(deep_bound.why_not().isEmpty());
  for (const QString& chosen : {f_file("bp/mine.vwl"), f_file("bd/mine.vwl")}) {
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(chosen.toStdString() + (lang == 0 ? "" : ", in Japanese"));
      f_main().st.lang_flag = lang;
      boxes.shown.clear();
      boxes.expect_save_file(chosen);
      boxes.expect_message();
      {
        const testing_support::ThreadUser as_saver(saver);
        ASSERT_TRUE(as_saver.ok());
        t.b_save->click();
      }
      f_main().st.lang_flag = 0;
      EXPECT_EQ(
          boxes.messages(),
          QStringList({lang == 0 ? "File " + chosen + " lies in the installation folder " + install_folder +
                                       ", which holds the dictionary's own files: nothing was written. "
                                       "Please choose another folder."
                                 : "ファイル" + chosen + "はインストールフォルダ" + install_folder +
                                       "の中にあります。このフォルダには辞書自身のファイルがあるため、"
                                       "何も書き込みませんでした。別のフォルダを選んでください。"}));
      EXPECT_TRUE(boxes.script.empty());
      EXPECT_EQ(
          QDir(QFileInfo(chosen).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
          QStringList());
      EXPECT_EQ(f_main().user_word_list_changed, 1);
    }
  }
}

// In a mount namespace of the test's own, the Save run as a user: a folder of the user's bound
// onto itself is saved into; a folder of a tmpfs mounted below a folder of the installation its
// user may not list, shown elsewhere, a folder there bound onto a folder below itself, and one shown
// elsewhere whose own path a mount then covers, are the installation's: refused, nothing written,
// the list unsaved.
TEST_F(UserWordList, ASaveWhereMountsShowAFolderElsewhereIsJudgedByWhereItLies) {
  const testing_support::PrivateMounts own_mounts;
  if (!own_mounts.why_not().isEmpty()) GTEST_SKIP() << own_mounts.why_not().toStdString();
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  TfTutor& t = f_on_user_page();
  f_main().st.lang_flag = 0;
  const QString install_folder = f_main().st.install_folder;
  ASSERT_TRUE(QDir().mkpath(f_data("priv/t")) && QDir().mkpath(f_data("priv/d/m")) &&
              QDir().mkpath(f_data("shut/hid")) && QDir().mkpath(f_file("self")) &&
              QDir().mkdir(f_file("a")) && QDir().mkdir(f_file("h")));
  ASSERT_TRUE(QFile::setPermissions(
      QFileInfo(install->folder()).path(),
      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  ASSERT_TRUE(testing_support::s_give_to(install->folder(), saver) &&
              testing_support::s_give_to(files.path(), saver));
  const testing_support::TmpfsMount tmpfs(f_data("priv/t"));
  if (!tmpfs.why_not().isEmpty()) GTEST_SKIP() << tmpfs.why_not().toStdString();
  ASSERT_TRUE(QDir().mkdir(f_data("priv/t/sub")) && testing_support::s_give_to(f_data("priv/t/sub"), saver));
  ASSERT_EQ(::chmod(QFile::encodeName(f_data("priv")).constData(), 0311), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(f_data("shut")).constData(), 0311), 0);
  const testing_support::BindMount self(f_file("self"), f_file("self"));
  const testing_support::BindMount shown(f_data("priv/t/sub"), f_file("a"));
  const testing_support::BindMount below(f_data("priv/d"), f_data("priv/d/m"));
  const testing_support::BindMount hidden(f_data("shut/hid"), f_file("h"));
  const testing_support::TmpfsMount covered(f_data("shut"));
  ASSERT_TRUE(self.why_not().isEmpty() && shown.why_not().isEmpty() && below.why_not().isEmpty() &&
              hidden.why_not().isEmpty() && covered.why_not().isEmpty());
  f_main().entry.text = "дом";
  t.b_addClick();
  const struct {
    const char* what;
    QString chosen;
    bool saved;
  } cases[] = {
      {"a folder of the user's bound onto itself", f_file("self/mine.vwl"), true},
      {"a tmpfs inside, shown elsewhere", f_file("a/mine.vwl"), false},
      {"a folder bound onto a folder below itself", f_data("priv/d/m/mine.vwl"), false},
      {"a folder shown elsewhere, its own path covered", f_file("h/mine.vwl"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f_main().user_word_list_changed = 1;
    boxes.shown.clear();
    boxes.expect_save_file(c.chosen);
    if (!c.saved) boxes.expect_message();
    {
      const testing_support::ThreadUser as_saver(saver);
      ASSERT_TRUE(as_saver.ok());
      t.b_save->click();
    }
    EXPECT_EQ(boxes.messages(),
              c.saved
                  ? QStringList()
                  : QStringList({"File " + c.chosen + " lies in the installation folder " + install_folder +
                                 ", which holds the dictionary's own files: nothing was "
                                 "written. Please choose another folder."}));
    EXPECT_TRUE(boxes.script.empty());
    EXPECT_EQ(QDir(QFileInfo(c.chosen).path()).entryList(QDir::Files | QDir::Hidden),
              c.saved ? QStringList({"mine.vwl"}) : QStringList());
    EXPECT_EQ(f_main().user_word_list_changed, c.saved ? 0 : 1);
  }
}

// A folder the user may not write: the Save tells it once, in the interface language, naming the
// file with the system's reason, writes nothing and keeps the list unsaved.
TEST_F(UserWordList, ASaveIntoAFolderTheUserMayNotWriteIsToldOnceWithTheReason) {
  TfTutor& t = f_on_user_page();
  f_main().entry.text = "дом";
  t.b_addClick();
  const QString not_mine = f_file("not_mine");
  ASSERT_TRUE(QDir().mkdir(not_mine));
  ASSERT_TRUE(QFile::setPermissions(not_mine, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
  for (const int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    f_main().st.lang_flag = lang;
    boxes.shown.clear();
    boxes.expect_save_file(not_mine + "/mine");
    boxes.expect_message();
    {
      const testing_support::FileAccessDropped as_a_user;
      ASSERT_TRUE(as_a_user.ok());
      t.b_save->click();
    }
    EXPECT_EQ(boxes.messages(),
              QStringList({lang == 0 ? "File " + not_mine + "/mine.vwl cannot be written: Permission denied."
                                     : "ファイル" + not_mine +
                                           "/mine.vwlに書き込めません。(アクセスが拒否されました)"}));
    EXPECT_TRUE(boxes.script.empty());
    EXPECT_EQ(QDir(not_mine).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    EXPECT_EQ(f_main().user_word_list_changed, 1);
  }
}

// A list file in the user's own folder that the user may not write: one of their own of mode
// 0444, and one of root's of mode 0644; and a folder of their own of mode 0555. The Save, run as
// that user, tells it once in the interface language with the system's reason, leaves the file
// and the folders as they were and keeps the list unsaved. Root may replace the first, as the
// kernel lets root.
TEST_F(UserWordList, ASaveNeverReplacesAFileItsUserMayNotWrite) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  TfTutor& t = f_on_user_page();
  f_main().entry.text = "дом";
  t.b_addClick();
  s_file_write("own.vwl", "old");
  s_file_write("roots.vwl", "old");
  ASSERT_TRUE(QDir().mkdir(f_file("shut")));
  ASSERT_TRUE(testing_support::s_give_to(files.path(), saver));
  ASSERT_EQ(::chmod(QFile::encodeName(f_file("shut")).constData(), 0555), 0);
  ASSERT_EQ(::lchown(QFile::encodeName(f_file("roots.vwl")).constData(), 0, 0), 0);
  ASSERT_TRUE(::chmod(QFile::encodeName(f_file("own.vwl")).constData(), 0444) == 0 &&
              ::chmod(QFile::encodeName(f_file("roots.vwl")).constData(), 0644) == 0);
  const auto mode_owner = [](const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0
               ? std::make_pair(st.st_mode & 07777, st.st_uid)
               : std::make_pair(mode_t{0}, uid_t{0});
  };
  for (const QString& name :
       {QStringLiteral("own.vwl"), QStringLiteral("roots.vwl"), QStringLiteral("shut/mine.vwl")}) {
    const QString chosen = f_file(name);
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(chosen.toStdString() + (lang == 0 ? "" : ", in Japanese"));
      const auto before = testing_support::f_files(files.path());
      const auto mode_owner_before = mode_owner(chosen);
      f_main().st.lang_flag = lang;
      boxes.shown.clear();
      boxes.expect_save_file(chosen);
      boxes.expect_message();
      {
        const testing_support::ThreadUser as_saver(saver);
        ASSERT_TRUE(as_saver.ok());
        t.b_save->click();
      }
      EXPECT_EQ(
          boxes.messages(),
          QStringList({lang == 0 ? "File " + chosen + " cannot be written: Permission denied."
                                 : "ファイル" + chosen + "に書き込めません。(アクセスが拒否されました)"}));
      EXPECT_TRUE(boxes.script.empty());
      EXPECT_EQ(testing_support::f_changed(before, testing_support::f_files(files.path())), QStringList());
      EXPECT_EQ(mode_owner(chosen), mode_owner_before);
      EXPECT_EQ(f_main().user_word_list_changed, 1);
    }
  }
  f_main().st.lang_flag = 0;
  boxes.shown.clear();
  boxes.expect_save_file(f_file("own.vwl"));
  t.b_save->click();
  EXPECT_EQ(boxes.messages(), QStringList());
  EXPECT_EQ(f_bytes(f_file("own.vwl")), platform::to_code_page("* кошка\r\n  собака\r\n  дом\r\n"));
  EXPECT_EQ(mode_owner(f_file("own.vwl")).first, 0444u);
  EXPECT_EQ(f_main().user_word_list_changed, 0);
}

}  // namespace
