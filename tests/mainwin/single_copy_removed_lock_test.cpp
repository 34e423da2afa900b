// A copy whose lock file is removed while it runs (a clean-up of "*.lock" files, another member of
// a group-shared installation): its next change of the installation's files makes the lock file
// again and holds it, and goes on, as it does with one that a start of its user made and let go of;
// where a start made one first and holds it, the copy writes nothing more into the folder and says
// so, in the interface language.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>

#include "common/app_test.h"
#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"
#include "mainwin/x_server.h"
#include "platform/core/locked_folder.h"
#include "platform/instance_lock.h"
#include "userdic/dic_manage.h"

namespace {

using testing_support::f_sample_source;
using State = platform::InstanceLock::State;

class RemovedLock : public testing_support::AppTest {
 protected:
  void TearDown() override {
    platform::s_locked_folder_forget();
    AppTest::TearDown();
  }
};

TEST_F(RemovedLock, IsMadeAgainUnlessAStartHoldsOneThenNothingIsWritten) {
  struct Case {
    const char* what;
    bool start_first;
    unsigned char lang;
    QString message;  // %1: the installation folder
  };
  const Case cases[] = {
      {"made again", false, 0, {}},
      {"a start holds one, English", true, 0,
       "The lock file nelvo.lock of the installation folder %1 was removed or replaced while nelvo was "
       "running, and nelvo could not lock it again: another start may be running on the folder. From now "
       "on nelvo writes nothing into it: no change of the user dictionaries, word lists, basic word lists or "
       "phrasebook is saved, nor are the search histories when nelvo quits, and no new search result can be "
       "shown. Quit nelvo and start it again."},
      {"a start holds one, Japanese", true, 1,
       "nelvoの実行中にインストールフォルダ%1のロックファイルnelvo.lockが削除または置き換えられ、"
       "もう一度ロックできませんでした。別に起動されたnelvoがこのフォルダで実行中の可能性があります。"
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
    platform::InstanceLock lock(folder);
    ASSERT_EQ(lock.state(), State::Held);
    platform::s_locked_folder_set(lock.identity(), [&lock] { return lock.f_file_kept(); });
    ASSERT_TRUE(QFile::remove(folder + "/nelvo.lock"));
    // Another member's start, as it makes and locks the file (a start of this user's own would
    // find the copy by the names it holds).
    const int start = c.start_first ? ::open(QFile::encodeName(folder + "/nelvo.lock").constData(),
                                             O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                                    : -1;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (c.start_first) {
      ASSERT_TRUE(start >= 0 && ::fcntl(start, F_OFD_SETLK, &whole) == 0);
    }
    const QString catalogue = install->data_folder() + "dc_0rrr.mp3";
    const QByteArray before = testing_support::f_bytes(catalogue);
    boxes.expect_question(6);
    boxes.expect_input("Words");
    b_dic_addClick(f);
    const bool catalogue_changed = testing_support::f_bytes(catalogue) != before;
    if (!c.start_first) {
      EXPECT_TRUE(catalogue_changed);
      EXPECT_EQ(boxes.messages(), QStringList());
      const platform::InstanceLock later(folder);
      EXPECT_EQ(later.state(), State::Busy);
      EXPECT_EQ(later.holder(), QCoreApplication::applicationPid());
    } else {
      EXPECT_FALSE(catalogue_changed);
      EXPECT_EQ(boxes.messages(), QStringList{c.message.arg(folder + "/")});
    }
    platform::s_locked_folder_forget();
    if (start >= 0) ::close(start);
  }
}

}  // namespace

namespace {

using testing_support::f_waited;
using testing_support::f_windows_of;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::SecondStart;
using testing_support::XDisplay;
using testing_support::XServer;

// The real case: nelvo runs, its lock file is removed, and a second start of the same user meets
// the copy (and on its way makes a lock file of its own and lets it go). A third start still meets
// the copy, and the copy still saves: quitting, it writes its search histories and ends, with no
// box saying that it lost its lock.
TEST(RemovedLockOnX, ASecondStartOfTheUserLeavesTheCopyItsLock) {
  XServer server;
  // scripts/deps installs Xvfb; without it this check cannot be made, which must not pass.
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  XDisplay x(server.display());
  ASSERT_TRUE(x.ok());
  Program first(testing_support::f_x_environment(inst, server), {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  ASSERT_TRUE(f_waited([&] { return testing_support::f_lock_holders(inst.folder()).contains(first.pid()); }));
  ASSERT_TRUE(QFile::remove(inst.folder() + "/nelvo.lock"));
  for (const char* start : {"second", "third"}) {
    const SecondStart met = testing_support::f_second_start(inst);
    EXPECT_TRUE(met.ended) << start;
    EXPECT_EQ(met.status, 0) << start;
    EXPECT_EQ(met.errors, testing_support::f_answered(inst)) << start;
  }
  // Histories older than the copy's, which it writes over when it quits.
  const QString history = inst.folder() + "/historyr";
  const QByteArray old = "\xEF\xBB\xBF" + QString("старое\r\n").toUtf8();
  ASSERT_TRUE(testing_support::s_put(history, old));
  const std::vector<unsigned long> windows = f_windows_of(x, first.pid());
  ASSERT_FALSE(windows.empty());
  x.s_close(windows.back());
  EXPECT_TRUE(first.f_ended_within(120000)) << "a box holds it: " << first.f_errors().toStdString();
  EXPECT_NE(testing_support::f_bytes(history), old);
}

}  // namespace
