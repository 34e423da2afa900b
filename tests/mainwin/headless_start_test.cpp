// Starts as a headless machine has them: alone on a virtual X server of their own, as under
// xvfb-run, and by root, as in a container.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "mainwin/program_process.h"
#include "mainwin/x_server.h"

namespace {

using testing_support::f_waited;
using testing_support::f_x_environment;
using testing_support::Program;
using testing_support::ProgramInstall;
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

}  // namespace
