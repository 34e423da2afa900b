// Real starts of an installation shared through an access list, by users of the test's own: alice
// owns it (alice:dict, 0755) and lets eve write it (setfacl -m u:eve:rwx, which makes the mask, and
// so the mode's group bits, rwx); bob, a member of dict, may only read it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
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
  testing_support::s_open_to_all(inst);
  for (const QString& path : {inst.folder(), inst.config_folder()})
    ASSERT_EQ(QProcess::execute("chown",
                                {"-R", TestUsers::f_name("alice") + ":" + TestUsers::f_name("dict"), path}),
              0);
  ASSERT_EQ(::chmod(QFile::encodeName(inst.folder()).constData(), 0755), 0);
  // Every one of them reads the settings that name the installation.
  ASSERT_EQ(::chmod(QFile::encodeName(inst.ini()).constData(), 0644), 0);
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

}  // namespace
