// The built program, started as a user starts it, against a temporary installation.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include "common/xvfb.h"
#include "update/update_fixture.h"

using namespace update_test;

namespace {

// The offscreen platform lets the window open without a display. The old nelvo (3000 bytes, mode
// 0755) and nelvo.new (100000 bytes) share one temporary folder, which the settings name as both
// the install folder and the update folder.
TEST(UpdateProgram, ReplacesTheInstalledProgramAndWaitsForOk) {
  TempFolder dir;
  const QByteArray old_bytes = f_bytes(3000, 'o');
  const QByteArray new_bytes = f_bytes(100000, 'n');
  dir.s_file_write("nelvo", old_bytes, 0755);
  // No new module is placed beside the module, so only the program is replaced, and the entry
  // check below expects the module to stay.
  dir.s_file_write(c_module, c_kept_module);
  dir.s_file_write("nelvo.new", new_bytes);
  const QString config = dir.base() + "/config";
  // The child gets this config folder through XDG_CONFIG_HOME, so it reads the settings written
  // here.
  const QString ini = config + "/Orvandelle/Brenvik.ini";
  {
    // Leaving the block destroys the QSettings, which writes the file before the updater starts.
    // The recorded 2.08.999 is the version the run must replace.
    QSettings s(ini, QSettings::IniFormat);
    s.setValue("2.0/INSTALLDIR", dir.folder());
    s.setValue("1.0/UPDATEDIR", dir.folder());
    s.setValue("2.0/VERSION", "2.08.999");
  }

  QProcess update;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CONFIG_HOME", config);
  update.setProcessEnvironment(env);
  // There are no arguments, as a user would start it. UPDATE_PROGRAM holds the built program's
  // path.
  update.start(UPDATE_PROGRAM, {});
  ASSERT_TRUE(update.waitForStarted());

  // The version is recorded last, after the copy, and the run's lock file goes as the run ends;
  // the window then waits for OK.
  bool recorded = false;
  // Polls every 50 ms for up to 30 s, reopening the file each time, because the updater never
  // exits on its own. Success shows only as the new version line together with the lock file's
  // absence.
  for (QDeadlineTimer deadline(30000); !recorded && !deadline.hasExpired();) {
    QThread::msleep(50);
    QFile f(ini);
    // The newlines on both sides make the match a whole VERSION line, not part of a longer value.
    recorded = f.open(QIODevice::ReadOnly) && f.readAll().contains("\nVERSION=2.09.051\n") &&
               !dir.f_entries().contains("nelvo.update-lock");
  }
  EXPECT_TRUE(recorded);
  EXPECT_EQ(dir.f_file_read("nelvo"), new_bytes);
  EXPECT_EQ(dir.f_file_mode("nelvo"), 0755);
  // The update file stays in place, and no lock or other copy is left behind.
  EXPECT_EQ(dir.f_entries(), QStringList({c_module, "nelvo", "nelvo.new"}));
  // A process still running shows that the window waits for OK. Stderr is printed only when this
  // check fails.
  EXPECT_EQ(update.state(), QProcess::Running) << update.readAllStandardError().toStdString();

  // Nobody presses OK, so the process is killed and reaped before the temporary folder goes.
  update.kill();
  update.waitForFinished();
}

// Without a display the updater touches nothing and says in one line how to start it.
TEST(UpdateProgram, WithoutADisplayOneLineSaysHowToStartIt) {
  TempFolder dir;
  const QByteArray old_bytes = f_bytes(3000, 'o');
  dir.s_file_write("nelvo", old_bytes, 0755);
  dir.s_file_write("nelvo.new", f_bytes(100000, 'n'));
  const QString config = dir.base() + "/config";
  {
    QSettings s(config + "/Orvandelle/Brenvik.ini", QSettings::IniFormat);
    s.setValue("2.0/INSTALLDIR", dir.folder());
    s.setValue("1.0/UPDATEDIR", dir.folder());
    s.setValue("2.0/VERSION", "2.08.999");
  }
  QProcess update;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes too, so no display-free platform such as offscreen is handed to Qt.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  env.insert("XDG_CONFIG_HOME", config);
  update.setProcessEnvironment(env);
  update.start(UPDATE_PROGRAM, {});
  ASSERT_TRUE(update.waitForFinished(30000));
  EXPECT_EQ(update.exitStatus(), QProcess::NormalExit);
  // A normal exit with code 1 means the program stops itself rather than crashing.
  EXPECT_EQ(update.exitCode(), 1);
  EXPECT_EQ(
      QString::fromLocal8Bit(update.readAllStandardError()),
      QStringLiteral("update: no display found (DISPLAY and WAYLAND_DISPLAY are unset). Start it "
                     "under a virtual one:  xvfb-run -a -s '-screen 0 1280x800x24' " UPDATE_PROGRAM "\n"));
  // Both files are unchanged and no lock appears, so the display check comes before any work.
  EXPECT_EQ(dir.f_file_read("nelvo"), old_bytes);
  EXPECT_EQ(dir.f_entries(), QStringList({"nelvo", "nelvo.new"}));
}

// A display whose server refuses the updater (its key not given): one line, the updater's own,
// says so, before the updater reads or touches anything.
TEST(UpdateProgram, ADisplayThatRefusesItIsToldInOneLine) {
  QTemporaryDir dir;
  // The server started with -auth accepts only clients that present this key.
  ASSERT_TRUE(testing_support::f_x_key_written(dir.filePath("key")));
  QProcess server;
  const QString display =
      QString::fromStdString(testing_support::f_xvfb_started(server, {"-auth", dir.filePath("key")}));
  ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
  QProcess update;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  env.insert("DISPLAY", display);
  // XAUTHORITY names a missing file, so the updater offers no key and is refused.
  env.insert("XAUTHORITY", dir.filePath("no-key"));
  env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
  update.setProcessEnvironment(env);
  update.start(UPDATE_PROGRAM, {});
  ASSERT_TRUE(update.waitForFinished(30000));
  EXPECT_EQ(update.exitCode(), 1);
  EXPECT_EQ(QString::fromLocal8Bit(update.readAllStandardError()),
            "update: the X server of the display \"" + display +
                "\" named by DISPLAY refuses this program (\"Authorization required, but no authorization "
                "protocol specified\"). Name the display's key in XAUTHORITY, or start it under a virtual "
                "one:  xvfb-run -a -s '-screen 0 1280x800x24' " UPDATE_PROGRAM "\n");
  // Only the key remains, with no config or no-key entry, so nothing was read or written.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"key"});
  // Killing and reaping Xvfb keeps it from outliving the test.
  server.kill();
  server.waitForFinished();
}

}  // namespace
