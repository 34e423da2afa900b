// Real starts of an installation shared through an access list, by users of the test's own: alice
// owns it (alice:dict, 0755) and lets eve write it (setfacl -m u:eve:rwx, which makes the mask, and
// so the mode's group bits, rwx); bob, a member of dict, may only read it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <memory>

#include "common/test_users.h"
#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"

namespace {

using testing_support::f_lock_holders;
using testing_support::f_user_environment;
using testing_support::f_waited;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::SecondStart;
using testing_support::TestUser;
using testing_support::TestUsers;

SecondStart f_start_as(const ProgramInstall& inst, const TestUser& as) {
  EXPECT_TRUE(testing_support::f_programs_idle()) << "the running copy stayed busy";
  Program start(f_user_environment(inst), {}, as.f_become());
  SecondStart result;
  result.ended = start.f_ended_within(120000);
  result.status = start.process().exitCode();
  result.errors = start.f_errors();
  return result;
}

// The installation and its settings given to alice and the group dict, the folder of mode `mode`;
// every user reads the settings that name the installation.
void s_alices_in_dict(const ProgramInstall& inst, mode_t mode) {
  testing_support::s_open_to_all(inst);
  for (const QString& path : {inst.folder(), inst.config_folder()})
    ASSERT_EQ(QProcess::execute("chown",
                                {"-R", TestUsers::f_name("alice") + ":" + TestUsers::f_name("dict"), path}),
              0);
  ASSERT_EQ(::chmod(QFile::encodeName(inst.folder()).constData(), mode), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(inst.ini()).constData(), 0644), 0);
}

// bob's start, before and while alice's copy runs, is refused: he may not open the lock file, as
// the mask lets dict only read the folder. alice's copy runs; eve, whom the list lets write, is
// told it.
TEST(SingleCopyShared, AMemberTheMaskKeepsFromWritingNeitherRunsNorBlocksTheOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "takes root";
  if (QStandardPaths::findExecutable("setfacl").isEmpty())
    GTEST_FAIL() << "setfacl is missing (scripts/deps)";
  const TestUsers users({"dict"}, {"alice", "bob", "eve"}, {{"alice", {"dict"}}, {"bob", {"dict"}}});
  ASSERT_TRUE(users.why_not().isEmpty()) << users.why_not().toStdString();
  const TestUser alice = users.user("alice");
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  ASSERT_NO_FATAL_FAILURE(s_alices_in_dict(inst, 0755));
  ASSERT_EQ(QProcess::execute("setfacl", {"-m", "u:" + TestUsers::f_name("eve") + ":rwx", inst.folder()}), 0);
  const QString refused = "nelvo: the installation folder " + inst.folder() + " cannot be locked: ";

  const SecondStart first = f_start_as(inst, users.user("bob"));
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.errors, refused + "no lock file can be made in it (" +
                              QString::fromLocal8Bit(std::strerror(EACCES)) + ")\n");

  Program copy(f_user_environment(inst), {}, alice.f_become());
  ASSERT_TRUE(
      f_waited([&] { return f_lock_holders(inst.folder()).contains(copy.pid()) || !copy.running(); }));
  ASSERT_TRUE(copy.running()) << copy.f_errors().toStdString();

  const SecondStart bobs = f_start_as(inst, users.user("bob"));
  EXPECT_EQ(bobs.status, 1);
  EXPECT_EQ(bobs.errors, refused + "its lock file " + inst.folder() +
                             "/nelvo.lock cannot be opened for writing (" +
                             QString::fromLocal8Bit(std::strerror(EACCES)) + ")\n");
  const SecondStart eves = f_start_as(inst, users.user("eve"));
  EXPECT_EQ(eves.status, 1);
  EXPECT_EQ(eves.errors, "nelvo: already running on " + inst.folder() + " by another user, " +
                             TestUsers::f_name("alice") + "\n");
  EXPECT_TRUE(copy.running());
}

// eve's copy runs in alice's group folder (alice:dict, 2775) that a list let her write; then the
// list drops her (setfacl -x) and names carol, of dict, to read only. eve's start still brings her
// copy forward; alice, root and carol are never told that a copy of eve's runs: the lock is held
// by a process of one who may not write the folder, which alice and root may remove, and carol may
// not write the folder herself. Once the copy has ended, a plain program of eve's holding the lock
// is told the same way, and eve's start does not run, held or not.
TEST(SingleCopyShared, AUserTakenOffTheFoldersListHoldsNoCopy) {
  if (::geteuid() != 0) GTEST_SKIP() << "takes root";
  if (QStandardPaths::findExecutable("setfacl").isEmpty())
    GTEST_FAIL() << "setfacl is missing (scripts/deps)";
  const TestUsers users({"dict"}, {"alice", "carol", "eve"}, {{"alice", {"dict"}}, {"carol", {"dict"}}});
  ASSERT_TRUE(users.why_not().isEmpty()) << users.why_not().toStdString();
  const TestUser eve = users.user("eve");
  const TestUser root;
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  ASSERT_NO_FATAL_FAILURE(s_alices_in_dict(inst, 02775));
  const QString eves = TestUsers::f_name("eve");
  ASSERT_EQ(QProcess::execute("setfacl", {"-R", "-m", "u:" + eves + ":rwX", inst.folder()}), 0);
  const QString file = inst.folder() + "/nelvo.lock";
  const QString refused = "nelvo: the installation folder " + inst.folder() + " cannot be locked: ";
  const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
  const QString held = refused + "its lock file " + file +
                       ", which others could open, is held by a process of " + eves +
                       "%1, who may not write the folder; remove " + file + " and start again\n";
  const QString carols = refused + TestUsers::f_name("carol") + " may not write it (" + denied + ")\n";

  auto copy = std::make_unique<Program>(f_user_environment(inst), QStringList(), eve.f_become());
  ASSERT_TRUE(
      f_waited([&] { return f_lock_holders(inst.folder()).contains(copy->pid()) || !copy->running(); }));
  ASSERT_TRUE(copy->running()) << copy->f_errors().toStdString();
  ASSERT_EQ(QFileInfo(file).ownerId(), eve.uid);
  ASSERT_EQ(QProcess::execute("setfacl", {"-x", "u:" + eves, inst.folder()}), 0);
  ASSERT_EQ(QProcess::execute("setfacl", {"-m", "u:" + TestUsers::f_name("carol") + ":r-x", inst.folder()}),
            0);

  const SecondStart own = f_start_as(inst, eve);
  EXPECT_EQ(own.status, 0);
  EXPECT_EQ(own.errors, testing_support::f_answered(inst));
  const SecondStart alices = f_start_as(inst, users.user("alice"));
  EXPECT_EQ(alices.status, 1);
  EXPECT_EQ(alices.errors, held.arg(QString()));
  const SecondStart roots = f_start_as(inst, root);
  EXPECT_EQ(roots.status, 1);
  EXPECT_EQ(roots.errors, held.arg(QStringLiteral(" (%1)").arg(copy->pid())));
  const SecondStart readers = f_start_as(inst, users.user("carol"));
  EXPECT_EQ(readers.status, 1);
  EXPECT_EQ(readers.errors, carols);
  EXPECT_TRUE(copy->running());
  copy.reset();

  const QByteArray path = QFile::encodeName(file);
  const pid_t plain = testing_support::f_user_child(eve, [path] {
    const int fd = ::open(path.constData(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
  });
  ASSERT_NE(plain, 0);
  const SecondStart eves_start = f_start_as(inst, eve);
  const SecondStart alices_start = f_start_as(inst, users.user("alice"));
  const SecondStart roots_start = f_start_as(inst, root);
  const SecondStart readers_start = f_start_as(inst, users.user("carol"));
  testing_support::s_end(plain);
  EXPECT_EQ(eves_start.errors, refused + eves + " may not write it (" + denied + ")\n");
  EXPECT_EQ(alices_start.errors, "nelvo: no copy runs on " + inst.folder() + ", but its lock file " + file +
                                     ", which others could open, is held by a process of another user, which "
                                     "is no copy of nelvo; remove " +
                                     file + " and start again\n");
  EXPECT_EQ(roots_start.errors, held.arg(QStringLiteral(" (%1)").arg(plain)));
  EXPECT_EQ(readers_start.errors, carols);
  for (const SecondStart* start : {&eves_start, &alices_start, &roots_start, &readers_start})
    EXPECT_EQ(start->status, 1);

  const SecondStart unheld = f_start_as(inst, eve);
  EXPECT_EQ(unheld.status, 1);
  EXPECT_EQ(unheld.errors, refused + eves + " may not write it (" + denied + ")\n");
  const SecondStart alices_unheld = f_start_as(inst, users.user("alice"));
  EXPECT_EQ(alices_unheld.status, 1);
  EXPECT_EQ(alices_unheld.errors, refused + "its lock file " + file + " is " + eves +
                                      "'s, who may not write the folder and yet may open it; remove " + file +
                                      " and start again\n");
  EXPECT_EQ(QFileInfo(file).ownerId(), eve.uid);
}

}  // namespace
