// The user-file operations under a real address-space limit (RLIMIT_AS), each run in a child
// process of this test program: the child opens the installation the test built, limits its own
// address space to what it holds plus a little (as `prlimit` or `ulimit -v` would from outside),
// runs the operation, and prints the messages it showed. Memory running out anywhere must fail the
// operation with its message, every file as it was: no abort, no hang. A limit that leaves no room
// for a thread's stack shows the other way a limit bites: the toolkit's painting threads.
#include <malloc.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/file_hooks.h"
#include "user_dic_fixture.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_export.h"
#include "userdic/progress_window.h"

namespace {

using testing_support::UserDicTest;

const QString kMemoryEn = QStringLiteral(
    "Memory ran out: the operation could not be completed. The user dictionaries are left as they were "
    "before this operation.");
const QString kNotChangedEn =
    QStringLiteral("Memory ran out: the operation could not be completed. The user dictionaries were not changed.");
const QString kThreadsEn = QStringLiteral(
    "The progress window cannot be shown: the system could not start the threads it is painted with (memory "
    "or threads ran out). Nothing was changed.");
constexpr char kMessage[] = "MESSAGE\t";

long f_address_space_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
  return -1;
}

// What a child's run gave.
struct ChildRun {
  bool ended = false;    // within the time allowed
  bool crashed = false;  // ended by a signal (an abort)
  int code = -1;
  QStringList messages;
  QString output;
};

// The child: runs in a process of its own, started by the test below.
class MemoryLimitDriver : public UserDicTest {};

TEST_F(MemoryLimitDriver, DISABLED_RunsOneOperationUnderTheLimit) {
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  testing_support::set_install_dir(env.value("NELVO_LIMIT_INSTALL"));
  boxes.allow_messages = true;
  TfMain& f = f_start();
  f.st.lang_flag = 0;
  f.user_name = "Taro";
  s_dic_use(f, 1);
  const QString operation = env.value("NELVO_LIMIT_OPERATION");
  if (operation == "import") {
    f.rbImportCheck0->setChecked(true);
    boxes.expect_question(platform::kAnswerYes);
    boxes.expect_open_file(env.value("NELVO_LIMIT_EXCHANGE"));
    boxes.expect_question(platform::kAnswerYes);  // the same dictionary is registered
  } else if (operation == "register") {
    s_form(f, QStringLiteral("собака"), 2, QStringLiteral("犬"), QStringLiteral("いぬ"));
    f.b_word_reg->setEnabled(true);
  } else if (operation == "export") {
    f_export->l_dic_name->setText(f.lb_dic_name->item(0)->text());
    f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
    boxes.expect_question(platform::kAnswerYes);
    boxes.expect_save_file(env.value("NELVO_LIMIT_OUT"));
    boxes.expect_question(platform::kAnswerYes);  // editable by others
  } else {
    boxes.expect_question(platform::kAnswerYes);
  }
  if (env.contains("NELVO_LIMIT_THREADS_KEPT"))
    ASSERT_TRUE(f_progress_ready(f.st));  // as an earlier long operation left them
  else
    f_progress->resize(800, 400);  // a window the user made larger, painted in pieces on threads
  // The heap's free memory goes back to the system: what the operation needs beyond what the
  // process holds must come from the room the limit leaves.
  malloc_trim(0);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  const rlimit before = limit;
  limit.rlim_cur =
      static_cast<rlim_t>(f_address_space_kb() + env.value("NELVO_LIMIT_ROOM_KB").toLong()) * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
  if (operation == "import")
    f.b_dic_import->click();
  else if (operation == "export")
    f_export->b_file->click();
  else if (operation == "register")
    f.b_word_reg->click();
  else
    f.b_dic_del->click();
  ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
  for (QString text : boxes.messages()) std::printf("%s%s\n", kMessage, qPrintable(text.replace('\n', ' ')));
  std::fflush(stdout);
  boxes.script.clear();
}

class MemoryLimitTest : public UserDicTest {
 protected:
  static constexpr int kPairs = 40;

  ChildRun f_child(const QString& operation, long room_kb, bool threads_kept) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NELVO_LIMIT_INSTALL", install->folder());
    env.insert("NELVO_LIMIT_EXCHANGE", exchange_);
    env.insert("NELVO_LIMIT_OUT", out_.filePath("out.vud"));
    env.insert("NELVO_LIMIT_OPERATION", operation);
    env.insert("NELVO_LIMIT_ROOM_KB", QString::number(room_kb));
    if (threads_kept) env.insert("NELVO_LIMIT_THREADS_KEPT", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MemoryLimitDriver.DISABLED_RunsOneOperationUnderTheLimit",
                 "--gtest_also_run_disabled_tests"});
    ChildRun run;
    run.ended = child.waitForFinished(120000);
    if (!run.ended) {
      child.kill();
      child.waitForFinished();
    }
    run.output = QString::fromUtf8(child.readAll());
    run.crashed = child.exitStatus() == QProcess::CrashExit;
    run.code = child.exitCode();
    for (const QString& line : run.output.split('\n'))
      if (line.startsWith(kMessage)) run.messages << line.mid(int(std::strlen(kMessage)));
    return run;
  }

  // The installation: two dictionaries, the first with pairs whose descriptions of `description`
  // characters (50,000: the user files are some megabytes, more than the heap holds free), and its
  // exchange file.
  void s_prepare(int description) {
    TfMain& f = f_open();
    const QString letters = QStringLiteral("бвгдклмнпрст");
    const QString kana = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");
    for (int k = 0; k < kPairs; ++k) {
      s_form(f, QStringLiteral("па") + letters[k % 12] + letters[k / 12] + QStringLiteral("о"), 2,
             QStringLiteral("ことば") + kana[k % 20] + kana[k / 20], QStringLiteral("ことば"));
      f.Memo4->setPlainText(QString::number(k) + letters.repeated(description / letters.size()));
      f.Memo5->setPlainText(QString::number(k) + kana.repeated(description / kana.size()));
      s_ndx_ins_allow(f, 1);
      s_word_reg(f, 0);
      s_ndx_ins_allow(f, 0);
    }
    EXPECT_EQ(f.lb_user_word->count(), kPairs);
    exchange_ = out_.filePath("first.vud");
    s_exchange_export(f, 1, exchange_);
    windows.reset();  // the child runs on the installation alone
  }

  // Runs `operation` in a child at each room above the limit, smallest first: each run fails with
  // the memory message and changes nothing, or completes; the first fails, the last completes.
  void s_sweep(const QString& operation, const QString& done,
               const std::vector<long>& rooms_kb = {0L, 256L, 1024L, 4096L, 65536L, 1048576L}) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer maps memory of its own at will, and a limit on the address space ends it there
    // before the operation ever runs out.
    GTEST_SKIP() << "an address-space limit ends the sanitizer's own allocator";
#endif
    s_prepare(50000);
    const auto before = f_snapshot();
    bool failed = false;
    bool completed = false;
    for (const long room_kb : rooms_kb) {
      SCOPED_TRACE(std::to_string(room_kb) + " kB above what the child held");
      const ChildRun run = f_child(operation, room_kb, true);
      ASSERT_TRUE(run.ended) << "hung: " << run.output.right(2000).toStdString();
      ASSERT_FALSE(run.crashed) << run.output.right(2000).toStdString();
      ASSERT_EQ(run.code, 0) << run.output.right(2000).toStdString();
      const auto after = f_snapshot();
      // The checks before the change say the user dictionaries were not changed.
      if (run.messages == QStringList({kMemoryEn}) || run.messages == QStringList({kNotChangedEn})) {
        EXPECT_EQ(f_differ(before, after), QStringList());
        failed = true;
      } else {
        EXPECT_TRUE(done.isEmpty() ? run.messages.isEmpty() : run.messages == QStringList({done}))
            << run.messages.join("|").toStdString();
        EXPECT_FALSE(f_differ(before, after).isEmpty());
        completed = true;
        for (const QString& name : after.keys())
          if (!before.contains(name)) QFile::remove(install->data_folder() + name);
        for (auto it = before.begin(); it != before.end(); ++it)
          ASSERT_TRUE(testing_support::s_put(install->data_folder() + it.key(), it.value()));
      }
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(completed);
  }

  QTemporaryDir out_;
  QString exchange_;
};

// The export, which changes no user file: memory running out in it says so and writes nothing.
TEST_F(MemoryLimitTest, AnExportUnderAnAddressSpaceLimitFailsCleanlyOrCompletes) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "an address-space limit ends the sanitizer's own allocator";
#endif
  s_prepare(50000);
  const auto before = f_snapshot();
  const QString out = out_.filePath("out.vud");
  bool failed = false;
  bool completed = false;
  for (const long room_kb : {0L, 256L, 1024L, 4096L, 65536L, 1048576L}) {
    SCOPED_TRACE(std::to_string(room_kb) + " kB above what the child held");
    QFile::remove(out);
    const ChildRun run = f_child("export", room_kb, true);
    ASSERT_TRUE(run.ended) << "hung: " << run.output.right(2000).toStdString();
    ASSERT_FALSE(run.crashed) << run.output.right(2000).toStdString();
    ASSERT_EQ(run.code, 0) << run.output.right(2000).toStdString();
    EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
    if (run.messages == QStringList({kNotChangedEn})) {
      EXPECT_FALSE(QFile::exists(out));
      failed = true;
    } else {
      EXPECT_EQ(run.messages, QStringList({"Export has completed."})) << run.output.right(2000).toStdString();
      EXPECT_TRUE(QFile::exists(out));
      completed = true;
    }
  }
  EXPECT_TRUE(failed);
  EXPECT_TRUE(completed);
}

TEST_F(MemoryLimitTest, AnImportUnderAnAddressSpaceLimitFailsCleanlyOrCompletes) {
  s_sweep("import", "Import has completed.");
}

TEST_F(MemoryLimitTest, ARegistrationUnderAnAddressSpaceLimitFailsCleanlyOrCompletes) {
  std::vector<long> rooms;
  for (long room_kb = 0; room_kb <= 8192; room_kb += 128) rooms.push_back(room_kb);
  rooms.push_back(1048576L);
  s_sweep("register", "Registration has completed.", rooms);
}

TEST_F(MemoryLimitTest, ADictionaryDeletionUnderAnAddressSpaceLimitFailsCleanlyOrCompletes) {
  s_sweep("delete", QString());
}

// Room for the operation's memory (a small dictionary), but none for a thread's stack: the
// painting threads cannot start. The operation says so before it changes anything, instead of
// waiting for good, in the progress window's paint, for a thread that never ran.
TEST_F(MemoryLimitTest, AnOperationWhosePaintingThreadsCannotStartSaysSoAndChangesNothing) {
  s_prepare(0);
  const auto before = f_snapshot();
  for (const QString operation : {"import", "delete"}) {
    SCOPED_TRACE(operation.toStdString());
    const ChildRun run = f_child(operation, 2048, false);
    ASSERT_TRUE(run.ended) << "hung: " << run.output.right(2000).toStdString();
    ASSERT_FALSE(run.crashed) << run.output.right(2000).toStdString();
    EXPECT_EQ(run.messages, QStringList({kThreadsEn})) << run.output.right(2000).toStdString();
    EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
  }
}

}  // namespace
