// One running nelvo per installation, tried with real processes: a second start of a running
// installation ends by itself and changes no file, and says "comes to the front" with status 0
// only when the running copy answered; a killed copy blocks nothing; two installations run side
// by side; a folder replaced under a running copy gets no second one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <csignal>

#include "mainwin/program_process.h"
#include "platform/core/file_journal.h"
#include "platform/instance_lock.h"
#include "platform/instance_socket.h"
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

// What a second start came to: whether it ended by itself, its status and what it said.
struct SecondStart {
  bool ended = false;
  int status = -1;
  QString errors;
};

SecondStart f_second_start(const ProgramInstall& inst, const QStringList& arguments = {}) {
  Program second(inst.f_environment(), arguments);
  SecondStart result;
  result.ended = second.f_ended_within(15000);
  result.status = second.process().exitCode();
  result.errors = second.f_errors();
  return result;
}

QString f_answered(const ProgramInstall& inst) {
  return "nelvo: already running on " + inst.folder() + "; its window comes to the front\n";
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
    const SecondStart second = f_second_start(inst, arguments);
    const std::string mode = arguments.join(' ').toStdString();
    EXPECT_TRUE(second.ended) << mode;
    // The first answered its call.
    EXPECT_EQ(second.status, 0) << mode;
    EXPECT_EQ(second.errors, f_answered(inst)) << mode;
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

// The kernel takes the call of a stopped copy; only its answer counts.
TEST(SingleCopy, AFrozenCopyIsToldAsNotAnswering) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  Program first(inst.f_environment(), {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  ASSERT_TRUE(f_holds(inst, first));
  ::kill(static_cast<pid_t>(first.pid()), SIGSTOP);
  const SecondStart frozen = f_second_start(inst);
  ::kill(static_cast<pid_t>(first.pid()), SIGCONT);
  EXPECT_TRUE(frozen.ended);
  EXPECT_EQ(frozen.status, 1);
  EXPECT_EQ(frozen.errors,
            "nelvo: already running on " + inst.folder() + "; the running copy did not answer\n");
  // Going on, it answers again.
  const SecondStart going = f_second_start(inst);
  EXPECT_EQ(going.status, 0);
  EXPECT_EQ(going.errors, f_answered(inst));
  EXPECT_TRUE(first.running());
}

// The user nobody, or 0 when there is none.
uid_t f_nobody() {
  const passwd* user = ::getpwnam("nobody");
  return user != nullptr ? user->pw_uid : 0;
}

// A process of the user nobody that holds the lock of `folder`, or the path name of it, until
// killed; 0 when it could not.
pid_t f_nobody_holding(const QString& folder, bool path_name) {
  const QByteArray path = QFile::encodeName(folder);
  const QString name = platform::f_instance_names(folder).path;
  int ready[2];
  if (::pipe(ready) != 0) return 0;
  const pid_t child = ::fork();
  if (child == 0) {
    bool held = ::setgid(f_nobody()) == 0 && ::setuid(f_nobody()) == 0;
    if (path_name) {
      held = held && platform::f_name_listen(name) >= 0;
    } else {
      const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
      held = held && fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    const char answer = held ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) == 1) ::pause();
    ::_exit(0);
  }
  char answer = 'n';
  const bool told = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
  ::close(ready[0]);
  ::close(ready[1]);
  if (!told && child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return told ? child : 0;
}

// A shared installation: another user's copy holds the folder, or another user's process took the
// name of its path first. Neither can be asked to come forward here; the start says whose it is.
TEST(SingleCopy, AnotherUsersCopyIsToldAtOnceNamingTheUser) {
  if (::geteuid() != 0 || f_nobody() == 0) GTEST_SKIP() << "takes root and a user nobody";
  for (const bool path_name : {false, true}) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    // The user nobody may open the folder.
    const QString parent = QFileInfo(inst.folder()).path();
    ASSERT_TRUE(
        QFile::setPermissions(parent, QFile::permissions(parent) | QFile::ReadOther | QFile::ExeOther));
    const pid_t other = f_nobody_holding(inst.folder(), path_name);
    ASSERT_NE(other, 0) << path_name;
    const QMap<QString, QByteArray> before = inst.f_snapshot();
    const SecondStart second = f_second_start(inst);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    EXPECT_TRUE(second.ended) << path_name;
    EXPECT_EQ(second.status, 1) << path_name;
    EXPECT_EQ(second.errors, "nelvo: already running on " + inst.folder() + " by another user, nobody\n");
    EXPECT_EQ(f_changed(before, inst.f_snapshot()), QStringList()) << path_name;
  }
}

// Anyone can take the name a later start calls first: the running copy warns, and no later start
// takes an answer through that name for the running copy's.
TEST(SingleCopy, ANameTakenFirstIsNotTakenForTheRunningCopy) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  const int taken = platform::f_name_listen(platform::f_instance_names(inst.folder()).folder);
  ASSERT_GE(taken, 0);
  Program first(inst.f_environment(), {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  ASSERT_TRUE(f_holds(inst, first));
  EXPECT_TRUE(first.f_errors().startsWith("nelvo: a later start cannot reach this one: "))
      << first.f_errors().toStdString();
  const SecondStart second = f_second_start(inst);
  ::close(taken);
  EXPECT_TRUE(second.ended);
  EXPECT_EQ(second.status, 1);
  EXPECT_TRUE(second.errors.startsWith(QStringLiteral("nelvo: already running on %1, but the name it is "
                                                      "called by is held by another process (%2 of user ")
                                           .arg(inst.folder())
                                           .arg(::getpid())))
      << second.errors.toStdString();
  EXPECT_TRUE(first.running());
}

// A restore from a backup while nelvo runs: the folder at the path is a new one, but the running
// copy writes by that path. A start on it does not run beside the running copy: it calls it.
TEST(SingleCopy, AFolderReplacedUnderARunningCopyGetsNoSecondCopy) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  Program first(inst.f_environment(), {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  ASSERT_TRUE(f_holds(inst, first));
  const QString moved = inst.folder() + ".moved";
  ASSERT_TRUE(QDir().rename(inst.folder(), moved));
  ASSERT_EQ(QProcess::execute("cp", {"-a", moved, inst.folder()}), 0);
  const QMap<QString, QByteArray> before = inst.f_snapshot();
  const SecondStart second = f_second_start(inst);
  EXPECT_TRUE(second.ended);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.errors, f_answered(inst));
  EXPECT_EQ(f_changed(before, inst.f_snapshot()), QStringList());
  // It let go of the new folder again, and the first holds the old one.
  EXPECT_EQ(f_lock_holders(inst.folder()), QList<qint64>());
  EXPECT_EQ(f_lock_holders(moved), QList<qint64>{first.pid()});
  EXPECT_TRUE(first.running());
}

}  // namespace
