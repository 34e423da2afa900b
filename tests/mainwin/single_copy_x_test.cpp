// What a second start brings forward, seen on a bare X server: with no window manager the server
// stacks windows only as programs ask it to, so its order shows what the running copy raised
// before it answered.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"
#include "mainwin/x_server.h"
#include "mainwin/x_windows.h"

namespace {

using testing_support::f_waited;
using testing_support::f_windows_of;
using testing_support::f_x_environment;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::XDisplay;

using testing_support::XServer;

// The `count` shown windows of process `pid`, bottom first, once they have stayed the same for a
// second and a half; empty when they do not within `ms`.
std::vector<unsigned long> f_settled_windows(XDisplay& x, qint64 pid, size_t count, int ms = 180000) {
  std::vector<unsigned long> last;
  int same = 0;
  const bool settled = f_waited(
      [&] {
        const std::vector<unsigned long> now = f_windows_of(x, pid);
        same = now.size() == count && now == last ? same + 1 : 0;
        last = now;
        return same >= 30;
      },
      ms);
  return settled ? last : std::vector<unsigned long>();
}

// The one shown window of process `pid` once it has stayed the same for a second and a half; 0
// when it does not within three minutes.
unsigned long f_settled_window(XDisplay& x, qint64 pid) {
  const std::vector<unsigned long> windows = f_settled_windows(x, pid, 1);
  return windows.empty() ? 0 : windows[0];
}

// Whether `upper` is stacked above `lower`.
bool f_above(XDisplay& x, unsigned long upper, unsigned long lower) {
  const std::vector<unsigned long> order = x.f_shown_windows();
  const auto u = std::find(order.begin(), order.end(), upper);
  const auto l = std::find(order.begin(), order.end(), lower);
  return u != order.end() && l != order.end() && u > l;
}

// Opens the tutor by its key in the one shown window of process `pid`: the two windows, bottom
// first, once settled; empty when they do not come within five minutes. A key sent to a window
// that the toolkit makes anew a moment later is lost, so the key is pressed again, which only
// shows the tutor once more if it came after all.
std::vector<unsigned long> f_tutor_opened(XDisplay& x, qint64 pid) {
  for (QDeadlineTimer deadline(300000); !deadline.hasExpired();) {
    const std::vector<unsigned long> shown = f_windows_of(x, pid);
    if (shown.size() == 1) x.s_key(shown[0], "F7");
    const std::vector<unsigned long> windows = f_settled_windows(x, pid, 2, 20000);
    if (!windows.empty()) return windows;
  }
  return {};
}

// Starts nelvo once more on `inst`, once the running copy is idle; its status, once it has ended
// by itself (-1 if it did not).
int f_second_status(const QProcessEnvironment& env, QString* errors) {
  EXPECT_TRUE(testing_support::f_programs_idle()) << "the running copy stayed busy";
  Program second(env, {});
  const bool ended = second.f_ended_within(120000);
  *errors = second.f_errors();
  return ended ? second.process().exitCode() : -1;
}

// A box of start-up (a dictionary file missing) shows before the main window; another window
// covers it. A second start brings the box forward, above that window, and shows nothing else.
// Once the box is closed and the main window shows, the main window comes forward the same way.
TEST(SingleCopyOnX, WhatTheUserMustSeeComesForwardAboveAnotherWindow) {
  XServer server;
  // scripts/deps installs Xvfb; without it this check cannot be made, which must not pass.
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  ASSERT_TRUE(QFile::remove(inst.data_folder() + "d8_0rrr.mp3"));
  const QProcessEnvironment env = f_x_environment(inst, server);
  XDisplay x(server.display());
  ASSERT_TRUE(x.ok());
  const QString answered = "nelvo: already running on " + inst.folder() + "; its window comes to the front\n";

  Program first(env, {});
  std::vector<unsigned long> shown;
  ASSERT_TRUE(f_waited([&] { return (shown = f_windows_of(x, first.pid())).size() == 1; }))
      << first.f_errors().toStdString();
  const unsigned long box = shown[0];
  const unsigned long cover = x.f_cover();
  ASSERT_TRUE(f_above(x, cover, box));
  QString errors;
  EXPECT_EQ(f_second_status(env, &errors), 0);
  EXPECT_EQ(errors, answered);
  EXPECT_TRUE(f_above(x, box, cover));
  // The main window, not yet shown, stays so until start-up goes on.
  EXPECT_EQ(f_windows_of(x, first.pid()), std::vector<unsigned long>{box});

  x.s_close(box);
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  // The page views, made once the window shows, have the toolkit make the window anew, later on a
  // loaded machine; a new window is mapped on top, so a round in which the window changed proves
  // nothing and is tried again.
  bool held = false;
  for (int round = 0; round < 5 && !held; ++round) {
    const unsigned long main = f_settled_window(x, first.pid());
    ASSERT_NE(main, 0u);
    EXPECT_NE(main, box);
    const unsigned long cover_main = x.f_cover();
    ASSERT_TRUE(f_above(x, cover_main, main));
    EXPECT_EQ(f_second_status(env, &errors), 0);
    EXPECT_EQ(errors, answered);
    held = f_windows_of(x, first.pid()) == std::vector<unsigned long>{main};
    if (held) {
      EXPECT_TRUE(f_above(x, main, cover_main));
    }
  }
  EXPECT_TRUE(held) << "the main window was made anew in every round";
}

// The tutor, opened over the main window by its key, stays above the main window when a second
// start brings the main window forward over another program's window: nothing the user had in
// front goes under the main window, on a bare X server as under a window manager. The manager
// restacks when it takes the requests, which may be after the answer.
TEST(SingleCopyOnX, WhatStoodAboveTheMainWindowStaysAboveIt) {
  for (const QString& manager : {QString(), QStringLiteral("openbox")}) {
    SCOPED_TRACE(manager.isEmpty() ? "bare X server" : manager.toStdString());
    // scripts/deps installs Xvfb and openbox.
    XServer server(manager);
    ASSERT_FALSE(server.display().empty()) << "Xvfb or the window manager did not start";
    const int restacked_ms = manager.isEmpty() ? 0 : 10000;
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    const QProcessEnvironment env = f_x_environment(inst, server);
    XDisplay x(server.display());
    ASSERT_TRUE(x.ok());

    Program first(env, {});
    ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
    ASSERT_TRUE(testing_support::f_programs_idle()) << "the running copy stayed busy";
    const unsigned long shown = f_settled_window(x, first.pid());
    ASSERT_NE(shown, 0u);
    const std::string main_title = x.f_window_title(shown);
    // As in the test above, a round in which the toolkit made a window anew proves nothing.
    bool held = false;
    for (int round = 0; round < 5 && !held; ++round) {
      const std::vector<unsigned long> windows = f_tutor_opened(x, first.pid());
      ASSERT_EQ(windows.size(), 2u) << "the tutor did not open";
      const bool main_first = x.f_window_title(windows[0]) == main_title;
      const unsigned long main = main_first ? windows[0] : windows[1];
      const unsigned long tutor = main_first ? windows[1] : windows[0];
      ASSERT_NE(x.f_window_title(tutor), main_title);
      // A main window made anew stands above the tutor it was below: the tutor is opened again.
      if (!f_above(x, tutor, main)) {
        x.s_close(tutor);
        ASSERT_NE(f_settled_window(x, first.pid()), 0u);
        continue;
      }
      const unsigned long cover = x.f_cover();
      ASSERT_TRUE(f_waited([&] { return f_above(x, cover, tutor); }));
      QString errors;
      EXPECT_EQ(f_second_status(env, &errors), 0);
      EXPECT_EQ(errors, "nelvo: already running on " + inst.folder() + "; its window comes to the front\n");
      const bool in_order =
          f_waited([&] { return f_above(x, main, cover) && f_above(x, tutor, main); }, restacked_ms);
      std::vector<unsigned long> now = f_windows_of(x, first.pid());
      std::sort(now.begin(), now.end());
      held = now == std::vector<unsigned long>{std::min(main, tutor), std::max(main, tutor)};
      if (held) {
        EXPECT_TRUE(in_order);
        EXPECT_TRUE(f_above(x, main, cover));
        EXPECT_TRUE(f_above(x, tutor, main));
      }
    }
    EXPECT_TRUE(held) << "a window was made anew in every round";
  }
}

// The main window stood above the tutor when the user minimised it, and the window manager then
// made the tutor the active window. A second start brings the main window back above the tutor,
// as it stood, not below it.
TEST(SingleCopyOnX, AMinimisedMainWindowComesBackAboveWhatStoodBelowIt) {
  XServer server(QStringLiteral("openbox"));
  // scripts/deps installs Xvfb and openbox.
  ASSERT_FALSE(server.display().empty()) << "Xvfb or the window manager did not start";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  const QProcessEnvironment env = f_x_environment(inst, server);
  XDisplay x(server.display());
  ASSERT_TRUE(x.ok());

  Program first(env, {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  const unsigned long shown = f_settled_window(x, first.pid());
  ASSERT_NE(shown, 0u);
  const std::string main_title = x.f_window_title(shown);
  x.s_key(shown, "F7");
  const std::vector<unsigned long> windows = f_settled_windows(x, first.pid(), 2);
  ASSERT_EQ(windows.size(), 2u) << "the tutor did not open";
  const bool main_first = x.f_window_title(windows[0]) == main_title;
  const unsigned long main = main_first ? windows[0] : windows[1];
  const unsigned long tutor = main_first ? windows[1] : windows[0];
  x.s_activate(main);
  ASSERT_TRUE(f_waited([&] { return f_above(x, main, tutor); }));
  x.s_minimize(main);
  ASSERT_EQ(f_settled_windows(x, first.pid(), 1), std::vector<unsigned long>{tutor});

  QString errors;
  EXPECT_EQ(f_second_status(env, &errors), 0);
  EXPECT_EQ(errors, "nelvo: already running on " + inst.folder() + "; its window comes to the front\n");
  // The manager restacks when it takes the requests, which may be after the answer; the order
  // must then hold.
  const std::vector<unsigned long> now = f_settled_windows(x, first.pid(), 2);
  EXPECT_EQ(now, (std::vector<unsigned long>{tutor, main}));
}

// A copy that can open no more files is asked to close. Its settings cannot be saved, and a box
// saying so would hang unpainted for good: it says on standard error what failed, and ends.
TEST(SingleCopyOnX, ACopyWhoseFilesRunOutSaysWhatFailedAndEnds) {
#ifdef __SANITIZE_ADDRESS__
  // Their checks read memory through a pipe they open, and take memory they cannot read so for a
  // broken object, which ends the copy before it can say anything.
  GTEST_SKIP() << "the sanitizers need files of their own";
#endif
  XServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  XDisplay x(server.display());
  ASSERT_TRUE(x.ok());
  Program first(f_x_environment(inst, server), {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  // Its start-up work done (the page views' engine, the fonts), which on a loaded machine goes on
  // long after the window shows: what is tried is the close alone.
  ASSERT_TRUE(testing_support::f_programs_idle()) << "the running copy stayed busy";
  const unsigned long main = f_settled_window(x, first.pid());
  ASSERT_NE(main, 0u);
  // Below the files it has open: it can open none.
  const rlimit none{3, 3};
  ASSERT_EQ(::prlimit(static_cast<pid_t>(first.pid()), RLIMIT_NOFILE, &none, nullptr), 0);
  x.s_close(main);
  EXPECT_TRUE(first.f_ended_within(60000)) << "it hangs";
  EXPECT_EQ(first.process().exitCode(), 1) << first.f_errors().toStdString();
  const QStringList said = testing_support::f_own_lines(first.f_errors());
  EXPECT_EQ(said, (QStringList{"nelvo: File " + inst.ini() + " cannot be written.",
                               "nelvo: no window can be shown: " +
                                   QString::fromLocal8Bit(std::strerror(EMFILE)) + "; nelvo ends"}));
}

}  // namespace
