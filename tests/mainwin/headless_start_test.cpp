// Starts as a headless machine has them: alone on a virtual X server of their own, as under
// xvfb-run, and by root, as in a container.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <memory>

#include "mainwin/program_process.h"
#include "mainwin/x_server.h"

namespace {

using testing_support::f_children;
using testing_support::f_waited;
using testing_support::f_windows_of;
using testing_support::f_x_environment;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::XDisplay;
using testing_support::XServer;

// A virtual server resets when its last client goes, and drops the connections it took
// meanwhile. A start that lets go of its display check's connection before the toolkit has its
// own is then cut off where the server sees that close only with the toolkit's connection: a
// busy machine does that often, the preloaded library every time. The toolkit would say "could
// not connect to display" and abort.
TEST(HeadlessStart, AloneOnAVirtualServerEveryStartComesUp) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    // A server of its own for each start, as xvfb-run gives one.
    XServer server;
    ASSERT_FALSE(server.display().empty());
    QProcessEnvironment env = f_x_environment(inst, server);
    // No platform chosen: the start checks the display itself, as a user's does.
    env.remove("QT_QPA_PLATFORM");
    env.insert("LD_PRELOAD", LATE_X_SERVER);
    env.insert("LATE_X_SERVER_PID", QString::number(server.pid()));
    // A sanitizer's runtime lets a preloaded library come before it only when told.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    // Written right after the window shows.
    const QString shown = inst.folder() + "/blank.htm";
    QFile::remove(shown);
    Program p(env, {});
    f_waited([&] { return QFileInfo::exists(shown) || !p.running(); });
    EXPECT_TRUE(p.running()) << p.f_errors().toStdString();
    EXPECT_TRUE(QFileInfo::exists(shown));
  }
}

// Whether the browser engine's own processes of process `pid` are up.
bool f_engine_up(qint64 pid) {
  for (const qint64 child : f_children(pid))
    if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(child))
            .canonicalFilePath()
            .endsWith("QtWebEngineProcess"))
      return true;
  return false;
}

// nelvo started alone on a bare virtual server of its own, and the first main window the server
// showed of it, taken as soon as it showed; the set-up fails when none shows within three minutes.
class FirstWindowShown : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.display().empty()) << "Xvfb did not start";
    ASSERT_TRUE(inst_.ok()) << inst_.log().toStdString();
    ASSERT_TRUE(x_.ok());
    program_ = std::make_unique<Program>(f_x_environment(inst_, server_), QStringList());
    std::vector<unsigned long> shown;
    for (QDeadlineTimer deadline(180000); shown.empty() && program_->running() && !deadline.hasExpired();) {
      shown = f_windows_of(x_, program_->pid());
      if (shown.empty()) QThread::msleep(5);
    }
    ASSERT_EQ(shown.size(), 1u) << program_->f_errors().toStdString();
    first_ = shown[0];
  }

  XServer server_;
  ProgramInstall inst_;
  XDisplay x_{server_.display()};
  std::unique_ptr<Program> program_;
  unsigned long first_ = 0;
};

// The page views, made once the window shows, add the browser engine's view to it. The window the
// user first sees is the one that lasts: once the engine runs and the program waits for input,
// it is still the program's only window, under the same id and shown.
TEST_F(FirstWindowShown, IsTheOneThatLasts) {
  Program& p = *program_;
  ASSERT_TRUE(inst_.f_shown()) << p.f_errors().toStdString();
  ASSERT_TRUE(f_waited([&] { return f_engine_up(p.pid()) || !p.running(); }) && p.running())
      << p.f_errors().toStdString();
  ASSERT_TRUE(testing_support::f_programs_idle()) << "the program stayed busy";
  QThread::sleep(2);
  EXPECT_EQ(f_windows_of(x_, p.pid()), std::vector<unsigned long>{first_});
}

// Keys given to the window as soon as it shows reach it: Ctrl+Q, the Exit item's key, sent then
// to the window first shown, ends the program as the user asked.
TEST_F(FirstWindowShown, TakesAKeyGivenAsItShows) {
  Program& p = *program_;
  x_.s_key(first_, "q", true);
  EXPECT_TRUE(p.f_ended_within(120000)) << "the key was lost: " << p.f_errors().toStdString();
  EXPECT_EQ(p.process().exitCode(), 0) << p.f_errors().toStdString();
}

// The browser engine refuses to run as root with its sandbox on and ends the program as the page
// views start; the program switches the sandbox off itself and says so.
TEST(HeadlessStart, AsRootThePageViewsRunWithoutTheSandbox) {
  if (::getuid() != 0) GTEST_SKIP() << "needs to run as root";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  QProcessEnvironment env = inst.f_environment();
  // As a user's environment is: the sandbox not switched off already.
  env.remove("QTWEBENGINE_DISABLE_SANDBOX");
  env.insert("QTWEBENGINE_CHROMIUM_FLAGS", env.value("QTWEBENGINE_CHROMIUM_FLAGS").remove("--no-sandbox"));
  Program p(env, {});
  ASSERT_TRUE(inst.f_shown()) << p.f_errors().toStdString();
  // The engine's own processes are up, and the program with them.
  EXPECT_TRUE(f_waited([&] { return f_engine_up(p.pid()) || !p.running(); }) && f_engine_up(p.pid()))
      << p.f_errors().toStdString();
  EXPECT_TRUE(p.running()) << p.f_errors().toStdString();
  EXPECT_EQ(p.f_errors().count("nelvo: run as root: the page views' engine runs without its sandbox\n"), 1)
      << p.f_errors().toStdString();
}

}  // namespace
