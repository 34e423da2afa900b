// One running nelvo per installation, tried with real processes: a second start of a running
// installation ends by itself and changes no file; a killed copy blocks nothing; two
// installations run side by side.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "mainwin/program_process.h"
#include "platform/core/file_journal.h"
#include "userdic/user_operation.h"

namespace {

using testing_support::f_bytes;
using testing_support::f_changed;
using testing_support::f_children;
using testing_support::f_lock_holders;
using testing_support::f_waited;
using testing_support::Program;
using testing_support::ProgramInstall;

const QString kUserFile = QStringLiteral("du03_0r.mp3");

// A change of a user file under way, or one that a killed run left: the journal holds the file's
// copy, and the file has changed since. A start that takes it for an interrupted change puts the
// file back and drops the journal.
void s_change_under_way(const ProgramInstall& inst) {
  const QString path = inst.data_folder() + kUserFile;
  const QByteArray bytes = f_bytes(path);
  ASSERT_TRUE(QFileInfo::exists(path));
  platform::FileJournal journal(inst.data_folder() + "undo/", f_user_file_name);
  ASSERT_TRUE(journal.f_begin());
  ASSERT_TRUE(journal.f_before_change(path));
  ASSERT_TRUE(testing_support::s_put(path, bytes + "changed"));
}

bool f_holds(const ProgramInstall& inst, const Program& p) {
  return f_waited([&] { return f_lock_holders(inst.folder()).contains(p.pid()); });
}

TEST(SingleCopy, ASecondStartEndsByItselfAndChangesNoFile) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  Program first(inst.f_environment(), {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  EXPECT_TRUE(f_holds(inst, first));
  s_change_under_way(inst);
  const QMap<QString, QByteArray> before = inst.f_snapshot();
  for (const QStringList& arguments : {QStringList(), QStringList{"--maintenance"}}) {
    Program second(inst.f_environment(), arguments);
    const std::string mode = arguments.join(' ').toStdString();
    EXPECT_TRUE(second.f_ended_within(15000)) << mode;
    EXPECT_EQ(second.process().exitCode(), 0) << mode;
    // The first took its call.
    EXPECT_TRUE(second.f_errors().contains("its window comes to the front"))
        << second.f_errors().toStdString();
    EXPECT_EQ(f_changed(before, inst.f_snapshot()), QStringList()) << mode;
  }
  EXPECT_TRUE(first.running());
  EXPECT_EQ(f_lock_holders(inst.folder()), QList<qint64>{first.pid()});
}

TEST(SingleCopy, AfterAKilledCopyTheNextStartRunsAsTheFirst) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  const QByteArray before = f_bytes(inst.data_folder() + kUserFile);
  {
    Program killed(inst.f_environment(), {});
    ASSERT_TRUE(inst.f_shown()) << killed.f_errors().toStdString();
    ASSERT_TRUE(f_holds(inst, killed));
    // The browser engine's processes are up too: they must not keep the lock after it.
    EXPECT_TRUE(f_waited([&killed] { return !f_children(killed.pid()).isEmpty(); }));
    s_change_under_way(inst);
    killed.process().kill();
    ASSERT_TRUE(killed.process().waitForFinished(30000));
  }
  Program next(inst.f_environment(), {});
  EXPECT_TRUE(f_holds(inst, next)) << next.f_errors().toStdString();
  // Its start-up put back what the killed copy left half done (and tells so in a box it waits on).
  EXPECT_TRUE(f_waited([&inst] { return !QFileInfo::exists(inst.data_folder() + "undo"); }));
  EXPECT_EQ(f_bytes(inst.data_folder() + kUserFile), before);
  EXPECT_TRUE(next.running());
}

TEST(SingleCopy, TwoInstallationsRunSideBySide) {
  ProgramInstall one;
  ProgramInstall other;
  ASSERT_TRUE(one.ok() && other.ok()) << one.log().toStdString() << other.log().toStdString();
  Program first(one.f_environment(), {});
  ASSERT_TRUE(one.f_shown()) << first.f_errors().toStdString();
  Program second(other.f_environment(), {});
  EXPECT_TRUE(other.f_shown()) << second.f_errors().toStdString();
  EXPECT_TRUE(f_holds(one, first));
  EXPECT_TRUE(f_holds(other, second));
  EXPECT_TRUE(first.running() && second.running());
}

}  // namespace
