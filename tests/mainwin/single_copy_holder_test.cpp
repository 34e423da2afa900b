// Who holds the installation's lock, as a real second start tells it: a copy is told as a copy
// whatever the folder's mode bits say (a folder made read-only under it, FAT, an access list that
// lets another user write), a number written into the lock file by someone else is believed only
// when the system confirms it, a holder that ends while a start looks at it leaves that start to
// run, and what is no lock file, or a read lock of one who may write, is told for what it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <memory>

#include "common/fat_mount.h"
#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"

namespace {

using testing_support::f_answered;
using testing_support::f_lock_holders;
using testing_support::f_nobody;
using testing_support::f_nobody_tested;
using testing_support::f_programs_idle;
using testing_support::f_user_becomes;
using testing_support::f_user_environment;
using testing_support::f_waited;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::s_end;
using testing_support::s_given_to;
using testing_support::s_open_to_all;
using testing_support::SecondStart;

constexpr gid_t kNogroup = 65534;
constexpr uid_t kDaemon = 1;  // a second user besides nobody, with a group of its own
constexpr gid_t kDaemonGroup = 1;

bool f_users_tested() { return f_nobody_tested() && f_nobody() == 65534; }

// A start of the user `uid`, once every copy runs idle; what it came to.
SecondStart f_start_as(const ProgramInstall& inst, uid_t uid, gid_t gid) {
  EXPECT_TRUE(f_programs_idle()) << "the running copy stayed busy";
  Program start(f_user_environment(inst), {}, f_user_becomes(uid, gid));
  SecondStart result;
  result.ended = start.f_ended_within(120000);
  result.status = start.process().exitCode();
  result.errors = start.f_errors();
  return result;
}

// A copy of the user `uid`, holding the lock of `folder`; null when it did not come to hold it.
std::unique_ptr<Program> f_copy_as(const ProgramInstall& inst, const QString& folder, uid_t uid, gid_t gid) {
  auto copy = std::make_unique<Program>(f_user_environment(inst), QStringList(), f_user_becomes(uid, gid));
  const bool holds =
      f_waited([&] { return f_lock_holders(folder).contains(copy->pid()) || !copy->running(); }) &&
      copy->running();
  EXPECT_TRUE(holds) << copy->f_errors().toStdString();
  return holds ? std::move(copy) : nullptr;
}

// A copy runs, and another start of its own user, or of another who may write the folder, meets
// it, whatever the mode bits say: the folder made read-only under the copy, FAT (every file shown
// as root's 0700 and yet open to all, to nobody's start and root's), an access list giving another user write
// access to root's 0755 installation, the lock file made by that user's copy or by root's before the list.
TEST(SingleCopyHolder, ACopyIsToldForWhatItIsWhateverTheModeBitsSay) {
  if (!f_users_tested()) GTEST_SKIP() << "takes root and a user nobody";
  const QString setfacl = QStandardPaths::findExecutable("setfacl");
  struct Case {
    const char* what;
    bool fat;
    bool nobodys;          // the installation is nobody's (else root's, with an access list for nobody)
    bool root_ran_first;   // root's copy made the lock file before the access list
    bool read_only_after;  // the folder is made 0555 once the copy runs
    bool second_is_root;   // the second start is root's (else nobody's)
  };
  const Case cases[] = {
      {"a folder made read-only under the copy", false, true, false, true, false},
      {"FAT", true, true, false, false, false},
      {"FAT, root's start", true, true, false, false, true},
      {"an access list, the lock file made by its user's copy", false, false, false, false, true},
      {"an access list, the lock file made by root's copy before it", false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.nobodys && setfacl.isEmpty()) {
      ADD_FAILURE() << "setfacl is not installed (scripts/deps installs acl)";
      continue;
    }
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    QString folder = inst.folder();
    QTemporaryDir image;
    std::unique_ptr<testing_support::FatMount> fat;
    if (c.fat) {
      folder = inst.folder() + ".fat";
      fat = std::make_unique<testing_support::FatMount>(image.path() + "/fat.img", folder, "rw+,allow_other",
                                                        "32M");
      if (!fat->why_not().isEmpty()) {
        GTEST_LOG_(INFO) << "FAT row left out: " << fat->why_not().toStdString();
        continue;
      }
      ASSERT_EQ(QProcess::execute("cp", {"-r", inst.folder() + "/.", folder}), 0);
      inst.s_install_dir_set(folder);
    }
    if (c.root_ran_first) {
      s_open_to_all(inst);
      Program once(inst.f_environment(), {});
      ASSERT_TRUE(f_waited([&] { return f_lock_holders(folder).contains(once.pid()); }));
    }
    if (c.nobodys) {
      s_given_to(inst, f_nobody(), kNogroup);
    } else {
      s_open_to_all(inst);
      ASSERT_EQ(QProcess::execute(setfacl, {"-R", "-m", "u:nobody:rwX", folder}), 0);
    }
    const std::unique_ptr<Program> copy = f_copy_as(inst, folder, f_nobody(), kNogroup);
    ASSERT_NE(copy, nullptr);
    if (c.read_only_after) {
      ASSERT_TRUE(f_programs_idle());
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }
    const SecondStart second =
        c.second_is_root ? f_start_as(inst, 0, 0) : f_start_as(inst, f_nobody(), kNogroup);
    EXPECT_TRUE(second.ended);
    if (c.second_is_root) {
      EXPECT_EQ(second.status, 1);
      EXPECT_EQ(second.errors, "nelvo: already running on " + folder + " by another user, nobody\n");
    } else {
      EXPECT_EQ(second.status, 0);
      EXPECT_EQ(second.errors, "nelvo: already running on " + folder + "; its window comes to the front\n");
    }
    EXPECT_TRUE(copy->running());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
  }
}

// Writes `text` over the start of the lock file, keeping the file, as anyone who may write it can.
void s_lock_file_written(const QString& file, const QByteArray& text) {
  const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, text.constData(), text.size(), 0), text.size());
  ASSERT_EQ(::ftruncate(fd, text.size()), 0);
  ::close(fd);
}

// Anyone who may write the lock file (here: everyone, in a folder all may write) may write any
// number into it. nobody's copy runs; a start of nobody's still brings it forward, and one of
// another user is told nobody's copy, never the user of the number written; with no copy
// running, a lock of root's is told as held by a process that cannot be named.
TEST(SingleCopyHolder, ANumberInTheLockFileIsBelievedOnlyWhenTheSystemConfirmsIt) {
  if (!f_users_tested()) GTEST_SKIP() << "takes root and a user nobody";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  s_given_to(inst, f_nobody(), kNogroup);
  ASSERT_EQ(::chmod(QFile::encodeName(inst.folder()).constData(), 01777), 0);
  ASSERT_TRUE(QFile::setPermissions(inst.ini(), QFile::permissions(inst.ini()) | QFile::ReadOther));
  const QString file = inst.folder() + "/nelvo.lock";
  const QByteArray own = QByteArray::number(static_cast<qint64>(::getpid())) + "\n";
  const QByteArray written[] = {"1\n", own, "garbage\n", "0\n", "-5\n", "99999999999999999999\n"};
  {
    const std::unique_ptr<Program> copy = f_copy_as(inst, inst.folder(), f_nobody(), kNogroup);
    ASSERT_NE(copy, nullptr);
    for (const QByteArray& text : written) {
      SCOPED_TRACE(text.trimmed().toStdString());
      s_lock_file_written(file, text);
      const SecondStart owner = f_start_as(inst, f_nobody(), kNogroup);
      EXPECT_EQ(owner.status, 0);
      EXPECT_EQ(owner.errors, f_answered(inst));
      const SecondStart other = f_start_as(inst, kDaemon, kDaemonGroup);
      EXPECT_EQ(other.status, 1);
      EXPECT_EQ(other.errors, "nelvo: already running on " + inst.folder() + " by another user, nobody\n");
    }
  }
  // No copy: a process of root's holds the lock and has written its number.
  const int held = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &whole), 0);
  s_lock_file_written(file, own);
  const SecondStart start = f_start_as(inst, f_nobody(), kNogroup);
  ::close(held);
  EXPECT_EQ(start.status, 1);
  EXPECT_EQ(start.errors, "nelvo: the installation folder " + inst.folder() +
                              " is in use: its lock is held by a process that cannot be named\n");
}

// The copy that holds the lock is killed while a start looks at it: after the start has seen it
// holding the lock, before it learns its user. The start tries the lock again and runs.
TEST(SingleCopyHolder, AHolderThatEndsDuringTheCheckIsTriedAgain) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  auto first = std::make_unique<Program>(inst.f_environment(), QStringList());
  ASSERT_TRUE(f_waited([&] { return f_lock_holders(inst.folder()).contains(first->pid()); }))
      << first->f_errors().toStdString();
  QTemporaryDir scratch;
  const QString gate = scratch.path() + "/gate";
  ASSERT_TRUE(testing_support::s_put(gate, QByteArray()));
  Program second(testing_support::f_shim_environment(inst, "NELVO_SHIM_STATUS_GATE", gate), {});
  ASSERT_TRUE(f_waited([&] { return QFileInfo::exists(gate + ".reached") || !second.running(); }))
      << second.f_errors().toStdString();
  first->process().kill();
  ASSERT_TRUE(first->process().waitForFinished(30000));
  first.reset();
  ASSERT_TRUE(QFile::remove(gate));
  EXPECT_TRUE(
      f_waited([&] { return f_lock_holders(inst.folder()).contains(second.pid()) || !second.running(); }));
  EXPECT_TRUE(second.running()) << second.f_errors().toStdString();
  EXPECT_EQ(testing_support::f_own_lines(second.f_errors()), QStringList());
}

// What is no regular file in the lock file's place is told so, whoever may open it: a FIFO that
// the starting user may not open for writing, a socket.
TEST(SingleCopyHolder, WhatIsNoLockFileIsToldSoWhoeverMayOpenIt) {
  if (!f_users_tested()) GTEST_SKIP() << "takes root and a user nobody";
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a socket");
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    s_open_to_all(inst);
    const QString file = inst.folder() + "/nelvo.lock";
    int socket = -1;
    if (fifo) {
      // A member of the folder's group, which may write it; the FIFO grants that group reading only.
      ASSERT_EQ(::chown(QFile::encodeName(inst.folder()).constData(), 0, kNogroup), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(inst.folder()).constData(), 0775), 0);
      ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0640), 0);
      ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 0, kNogroup), 0);
    } else {
      socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const QByteArray path = QFile::encodeName(file);
      ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
      std::memcpy(address.sun_path, path.constData(), path.size());
      ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    const SecondStart start = fifo ? f_start_as(inst, f_nobody(), kNogroup) : f_start_as(inst, 0, 0);
    if (socket >= 0) ::close(socket);
    EXPECT_EQ(start.status, 1);
    EXPECT_EQ(start.errors, "nelvo: the installation folder " + inst.folder() +
                                " cannot be locked: its lock file " + file + " is not a regular file\n");
  }
}

}  // namespace
