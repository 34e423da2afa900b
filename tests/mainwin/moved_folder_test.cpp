// A copy works on its installation by path. When the folder it locked is moved aside while it runs
// and a copy of it is put at its path behind a link, that path leads into a folder the copy did
// not lock, where a second copy may run. The first then writes nothing there: no user-dictionary
// change, no list, no page and no history at exit; it says so once, in the interface language.
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>

#include "common/acting_dialogs.h"
#include "common/app_test.h"
#include "common/folder_files.h"
#include "mainwin/program_process.h"
#include "mainwin/x_server.h"
#include "platform/core/file_hooks.h"
#include "platform/core/locked_folder.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "userdic/dic_manage.h"

namespace {

using testing_support::f_changed;
using testing_support::f_files;
using testing_support::f_identity;
using testing_support::f_replaced_by_link;
using testing_support::f_sample_source;
using testing_support::f_waited;
using testing_support::f_windows_of;
using testing_support::f_x_environment;
using testing_support::FileState;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::XDisplay;
using testing_support::XServer;

// Every file whose change the file layer announced.
class ChangeLog : public platform::ChangeObserver {
 public:
  bool f_before_change(const QString& path) override {
    paths << path;
    return true;
  }
  void s_change_failed(const QString&) override {}
  QStringList paths;
};

class MovedFolder : public testing_support::AppTest {
 protected:
  void TearDown() override {
    platform::s_set_change_observer(nullptr);
    platform::s_locked_folder_forget();
    AppTest::TearDown();
  }
};

// A search (a page and a history entry), a user dictionary added, a basic word list changed, and
// the exit. Where the folder is still the one locked, each of them writes; where another took its
// place, none does, and one message says why.
TEST_F(MovedFolder, NothingIsWrittenIntoAFolderPutInPlaceOfTheOneLocked) {
  struct Case {
    const char* what;
    bool replaced;
    unsigned char lang;
    QString message;  // %1: the installation folder
  };
  const Case cases[] = {
      {"kept", false, 0, {}},
      {"replaced, English", true, 0,
       "The installation folder %1 was moved or replaced while nelvo was running. From now on nelvo writes "
       "nothing into it: no change of the user dictionaries, word lists, basic word lists or phrasebook is "
       "saved, nor are the search histories when nelvo quits, and no new search result can be shown. Quit "
       "nelvo and start it again."},
      {"replaced, Japanese", true, 1,
       "nelvoの実行中にインストールフォルダ%1が移動または置き換えられました。"
       "これ以降、nelvoはこのフォルダに何も書き込みません。"
       "ユーザ辞書、単語リスト、基本単語リスト、会話帳の変更も、終了時の検索履歴も保存されず、"
       "新しい検索結果も表示できません。nelvoを終了して、もう一度起動してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.shown.clear();
    boxes.allow_messages = true;
    windows.reset();
    TfMain& f = f_start(f_sample_source());
    f.st.lang_flag = c.lang;
    f.user_name = "Taro";
    const QString folder = install->folder();
    platform::s_locked_folder_set(folder, f_identity(folder));
    const QString there = c.replaced ? f_replaced_by_link(folder) : folder;
    ASSERT_FALSE(there.isEmpty());
    const QMap<QString, FileState> before = f_files(there);
    const QMap<QString, FileState> before_moved = f_files(folder + ".moved");
    ChangeLog log;
    platform::s_set_change_observer(&log);
    const long long steps = platform::f_step_total();

    f.show();
    f.eInput->setText("дом");
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(f.eInput, &enter);
    ASSERT_EQ(testing_support::f_items(*f.lbHistoryRu).value(0), "дом");
    boxes.expect_question(6);
    boxes.expect_input("Words");
    b_dic_addClick(f);
    // An operation's journal takes the observer's place while it runs, and leaves none.
    platform::s_set_change_observer(&log);
    fTutor->lbLevel0->addItem("  новое");
    f.close();

    const QStringList changed = f_changed(before, f_files(there));
    if (!c.replaced) {
      for (const char* file : {"samp2.htm", "historyr", "voice/dc_0rrr.mp3", "voice/lv_0.mp3"})
        EXPECT_TRUE(changed.contains(file)) << file;
      EXPECT_EQ(boxes.messages(), QStringList());
      continue;
    }
    EXPECT_EQ(changed, QStringList());
    EXPECT_EQ(f_changed(before_moved, f_files(folder + ".moved")), QStringList());
    EXPECT_EQ(log.paths, QStringList());
    EXPECT_EQ(platform::f_step_total(), steps);
    EXPECT_EQ(boxes.messages(), QStringList{c.message.arg(folder + "/")});
    platform::s_set_change_observer(nullptr);
    platform::s_locked_folder_forget();
  }
}

// A file of the exit that cannot be written shows a box before the next is written. A folder
// replaced while that box is open gets none of the files after it.
TEST_F(MovedFolder, AFolderReplacedWhileABoxOfTheExitIsOpenGetsNothingMore) {
  struct Case {
    const char* what;
    bool tutor_lists;    // two basic word lists changed, saved when the tutor closes; else the histories
    const char* failed;  // the file whose write fails, under the installation folder
  };
  const Case cases[] = {{"histories at exit", false, "historyr"},
                        {"basic word lists", true, "voice/lv_0.mp3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows.reset();
    TfMain& f = f_start(f_sample_source());
    f.st.lang_flag = 0;
    const QString folder = install->folder();
    platform::s_locked_folder_set(folder, f_identity(folder));
    testing_support::ActingDialogs acting;
    acting.allow_messages = true;
    platform::set_dialogs(&acting);
    QString copy;
    QMap<QString, FileState> before;
    acting.on_message = [&] {
      copy = f_replaced_by_link(folder);
      before = f_files(copy);
    };
    if (c.tutor_lists) {
      fTutor->lbLevel0->addItem("  новое");
      fTutor->lbLevel1->addItem("  другое");
    }
    platform::s_fault_arm(1);
    if (c.tutor_lists)
      fTutor->close();
    else
      f.close();
    platform::s_fault_disarm();
    platform::set_dialogs(&boxes);

    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(f_changed(before, f_files(copy)), QStringList());
    const QStringList messages = acting.messages();
    EXPECT_EQ(messages.size(), 2) << messages.join("\n").toStdString();
    EXPECT_EQ(messages.value(0), "File " + folder + "/" + c.failed + " cannot be written.");
    EXPECT_TRUE(messages.value(1).startsWith("The installation folder " + folder + "/ was moved or replaced"))
        << messages.value(1).toStdString();
    platform::s_locked_folder_forget();
    windows.reset();
    QFile::remove(folder);
    QDir(copy).removeRecursively();
    QDir().rename(folder + ".moved", folder);
  }
}

// The case with two real copies: the first runs; its folder is moved aside, a copy of it (with
// older histories) put at its path behind a link, and the settings then name that copy, which a
// second start locks and runs on. The first, quitting, writes nothing into the second's folder.
TEST(MovedFolderOnX, TheFirstCopyQuittingWritesNothingIntoTheFolderOfTheSecond) {
  XServer server;
  // scripts/deps installs Xvfb; without it this check cannot be made, which must not pass.
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  XDisplay x(server.display());
  ASSERT_TRUE(x.ok());
  Program first(f_x_environment(inst, server), {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();

  const QString copy = f_replaced_by_link(inst.folder());
  ASSERT_FALSE(copy.isEmpty());
  for (const char* name : {"historyr", "historyj", "historyy"})
    ASSERT_TRUE(testing_support::s_put(copy + "/" + name, "\xEF\xBB\xBF" + QString("старое\r\n").toUtf8()));
  ASSERT_TRUE(QFile::remove(copy + "/blank.htm"));
  inst.s_install_dir_set(copy);
  Program second(inst.f_environment(), {});
  ASSERT_TRUE(f_waited([&] { return QFileInfo::exists(copy + "/blank.htm"); }))
      << second.f_errors().toStdString();
  ASSERT_TRUE(second.running());
  const QMap<QString, FileState> before = f_files(copy);

  // Each of its windows is asked to close, as a window manager's close button does: the main
  // window, then any box the exit shows.
  EXPECT_TRUE(f_waited([&] {
    if (!first.running()) return true;
    for (const unsigned long w : f_windows_of(x, first.pid())) x.s_close(w);
    return false;
  })) << first.f_errors().toStdString();
  EXPECT_EQ(f_changed(before, f_files(copy)), QStringList());
  EXPECT_TRUE(second.running());
}

}  // namespace
