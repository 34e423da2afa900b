// The installation's lock and the call of a later start: one lock per folder, whatever the
// spelling of its path, gone with its holder; the call brings the holder's window forward.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

#include "common/qt_print.h"
#include "platform/instance_call.h"

namespace {

using platform::InstanceLock;
using State = InstanceLock::State;

struct Spelling {
  QString path;  // under the temporary folder; "" for no folder named
  State state;   // with "install" locked
  bool same_name;
};

TEST(InstanceLock, OneLockPerFolderWhateverItsSpelling) {
  QTemporaryDir dir;
  const QString base = dir.path() + "/";
  ASSERT_TRUE(QDir().mkdir(base + "install") && QDir().mkdir(base + "other"));
  ASSERT_TRUE(QFile::link(base + "install", base + "link"));
  QFile file(base + "file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  const InstanceLock held(base + "install");
  ASSERT_EQ(held.state(), State::Held);
  const Spelling cases[] = {
      {"install", State::Busy, true}, {"install/", State::Busy, true},
      {"link", State::Busy, true},    {"other/../install", State::Busy, true},
      {"other", State::Held, false},  {"missing", State::None, false},
      {"file", State::None, false},
  };
  for (const Spelling& c : cases) {
    const InstanceLock lock(base + c.path);
    EXPECT_EQ(lock.state(), c.state) << c.path.toStdString();
    EXPECT_EQ(lock.server_name() == held.server_name(), c.same_name) << c.path.toStdString();
  }
  EXPECT_EQ(InstanceLock(QString()).state(), State::None);
  // Nothing was made for the lock.
  EXPECT_EQ(QDir(base + "install").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
}

// A program the holder started (the browser engine's processes, say) does not keep it.
TEST(InstanceLock, GoesWithItsHolder) {
  QTemporaryDir dir;
  QProcess started;
  {
    const InstanceLock first(dir.path());
    ASSERT_EQ(first.state(), State::Held);
    started.start("sleep", {"60"});
    ASSERT_TRUE(started.waitForStarted());
  }
  EXPECT_EQ(InstanceLock(dir.path()).state(), State::Held);
  started.kill();
  started.waitForFinished();
}

// Whether `done` comes to hold while the events that reach the window are handled.
bool f_came(const std::function<bool()>& done) {
  for (QDeadlineTimer deadline(30000); !done();) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// A minimised window comes back in the state it was minimised from.
TEST(InstanceCall, BringsTheHoldersWindowForward) {
  const QString name = QStringLiteral("/nelvo-test-%1").arg(::getpid());
  EXPECT_FALSE(platform::f_instance_call(name, 0));
  platform::InstanceServer server(name);
  for (const bool maximized : {false, true}) {
    QWidget window;
    server.set_window(&window);
    maximized ? window.showMaximized() : window.show();
    window.showMinimized();
    ASSERT_TRUE(platform::f_instance_call(name, 5000));
    EXPECT_TRUE(f_came([&window] { return !window.isMinimized(); })) << maximized;
    EXPECT_EQ(window.isMaximized(), maximized);
    EXPECT_TRUE(window.isVisible());
  }
}

}  // namespace
