// The built updater started on a display whose server never answers.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "common/silent_x_server.h"

namespace {

// By its local socket and by TCP, the server takes the connection and stays silent: one line, the
// updater's own, says so after a few seconds, before the updater reads or touches anything.
TEST(UpdateProgram, ADisplayThatNeverAnswersIsToldInOneLine) {
  testing_support::SilentXServer server;
  ASSERT_FALSE(server.f_displays().isEmpty()) << "Xvfb did not start";
  for (const QString& display : server.f_displays()) {
    QTemporaryDir dir;
    QProcess update;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("DISPLAY", display);
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    update.setProcessEnvironment(env);
    update.start(UPDATE_PROGRAM, {});
    ASSERT_TRUE(update.waitForFinished(120000)) << display.toStdString();
    EXPECT_EQ(update.exitStatus(), QProcess::NormalExit) << display.toStdString();
    EXPECT_EQ(update.exitCode(), 1) << display.toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(update.readAllStandardError()),
              "update: the X server of the display \"" + display +
                  "\" named by DISPLAY did not answer within 5 seconds. Start it under a virtual one:  "
                  "xvfb-run -a -s '-screen 0 1280x800x24' " UPDATE_PROGRAM "\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  }
}

}  // namespace
