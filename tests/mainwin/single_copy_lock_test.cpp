// The installation's lock, tried with real processes as other users and habits would: a user who
// may only read the installation neither holds its lock nor keeps its owner from it, whatever that
// user opens and locks; a user who may write a shared installation is told the owner's copy, and
// one who cannot open its lock file is refused; a stopped copy whose folder was restored under it
// gets no second copy beside it, however full its queue of calls.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"
#include "platform/instance_lock.h"

namespace {

using testing_support::f_lock_holders;
using testing_support::f_waited;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::s_open_to_all;

uid_t f_nobody() {
  const passwd* user = ::getpwnam("nobody");
  return user != nullptr ? user->pw_uid : 0;
}

gid_t f_nogroup() {
  const passwd* user = ::getpwnam("nobody");
  return user != nullptr ? user->pw_gid : 0;
}

bool f_nobody_tested() { return ::geteuid() == 0 && f_nobody() != 0; }

// Becomes the user nobody in nobody's own group alone; system calls only, for a child of the
// threaded test program.
bool f_nobody_become() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(f_nogroup()) == 0 && ::setuid(f_nobody()) == 0;
}

// What a start came to: whether it ended by itself, its status and what it said.
struct Start {
  bool ended = false;
  int status = -1;
  QString errors;
};

// Made once every running copy is idle: what a start is told of a copy that answers calls, however
// long that copy's own start-up took on a busy machine.
Start f_start(const ProgramInstall& inst, const std::function<bool()>& in_child = {}) {
  EXPECT_TRUE(testing_support::f_programs_idle()) << "the running copy stayed busy";
  Program start(inst.f_environment(), {}, in_child);
  Start result;
  result.ended = start.f_ended_within(120000);
  result.status = start.process().exitCode();
  result.errors = start.f_errors();
  return result;
}

QString f_answered(const QString& folder) {
  return "nelvo: already running on " + folder + "; its window comes to the front\n";
}

// Whether `p` came to hold the installation's lock, or ended first.
bool f_holds(const ProgramInstall& inst, Program& p) {
  f_waited([&] { return f_lock_holders(inst.folder()).contains(p.pid()) || !p.running(); });
  return f_lock_holders(inst.folder()).contains(p.pid());
}

// A start of the user nobody, in nobody's own group: with `ends`, what it came to once it ended
// by itself; else whether it came to hold the lock (it is killed then).
struct MemberStart : Start {
  bool holds = false;
};

MemberStart f_start_member(const ProgramInstall& inst, bool ends) {
  if (ends) {
    MemberStart result;
    static_cast<Start&>(result) = f_start(inst, f_nobody_become);
    return result;
  }
  Program start(inst.f_environment(), {}, f_nobody_become);
  MemberStart result;
  result.holds = f_holds(inst, start);
  result.errors = start.f_errors();
  return result;
}

// A process of the user nobody that opens `paths` read-only, takes an exclusive flock on each it
// could open and a read lock on each regular file among them, and keeps them until killed; 0 when
// it could not start. `opened` gets the paths it could open.
pid_t f_nobody_locking(const QStringList& paths, QStringList* opened) {
  std::vector<QByteArray> names;
  for (const QString& path : paths) names.push_back(QFile::encodeName(path));
  int ready[2];
  if (::pipe(ready) != 0) return 0;
  const pid_t child = ::fork();
  if (child == 0) {
    // Only system calls after the fork: the child of a threaded program.
    char ok = f_nobody_become() ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    for (const QByteArray& name : names) {
      const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
      struct flock lock {};
      lock.l_type = F_RDLCK;
      const char got = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
      ::fcntl(fd, F_SETLK, &lock);
      if (::write(ready[1], &got, 1) != 1) ::_exit(1);
    }
    ::pause();
    ::_exit(0);
  }
  char ok = 'n';
  bool started = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
  for (const QString& path : paths) {
    char got = 'n';
    started = started && ::read(ready[0], &got, 1) == 1;
    if (got == 'y') *opened << path;
  }
  ::close(ready[0]);
  ::close(ready[1]);
  if (!started) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return started ? child : 0;
}

void s_end(pid_t process) {
  ::kill(process, SIGKILL);
  ::waitpid(process, nullptr, 0);
}

// After the owner's copy ran once, another user locks all of the installation that user can open,
// the way a record lock or flock allows: the owner's nelvo still runs, and a second start reaches
// it. The lock file is not among what that user can open.
TEST(SingleCopyLock, AUserWhoCanOnlyReadTheInstallationCannotBlockIt) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  s_open_to_all(inst);
  {
    Program once(inst.f_environment(), {});
    ASSERT_TRUE(inst.f_shown()) << once.f_errors().toStdString();
    ASSERT_TRUE(f_holds(inst, once));
  }
  QStringList paths{inst.folder()};
  for (QDirIterator it(inst.folder(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    paths << it.next();
  QStringList opened;
  const pid_t other = f_nobody_locking(paths, &opened);
  ASSERT_NE(other, 0);
  EXPECT_TRUE(opened.contains(inst.folder()));
  EXPECT_FALSE(opened.contains(inst.folder() + "/nelvo.lock"));

  Program owner(inst.f_environment(), {});
  EXPECT_TRUE(f_holds(inst, owner)) << owner.f_errors().toStdString();
  const Start second = f_start(inst);
  s_end(other);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.errors, f_answered(inst.folder()));
  EXPECT_TRUE(owner.running());
}

// A shared installation: those who may write it share its lock, and the owner's copy is told to
// another user who starts it; one who cannot open its lock file for writing is refused, never run
// beside a copy it could not see.
TEST(SingleCopyLock, AnotherUserOfASharedInstallationIsToldTheCopyOrRefused) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  struct Case {
    const char* what;
    QFile::Permissions shared;  // added to the folder's access after the owner's first start
    bool owner_runs;
    QString said;  // after "nelvo: " and the folder
  };
  const Case cases[] = {
      {"its group may write it, the owner's copy runs", QFile::WriteGroup, true,
       " by another user, " + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name)},
      {"made writable by all after the owner's copy ran", QFile::WriteOther, false, ""},
  };
  for (const Case& c : cases) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    s_open_to_all(inst);
    ASSERT_EQ(::chown(QFile::encodeName(inst.folder()).constData(), ::geteuid(), f_nogroup()), 0);
    const QString lock_file = inst.folder() + "/nelvo.lock";
    if (!c.owner_runs) {
      ASSERT_EQ(platform::InstanceLock(inst.folder()).state(), platform::InstanceLock::State::Held);
    }
    ASSERT_TRUE(QFile::setPermissions(inst.folder(), QFile::permissions(inst.folder()) | c.shared));
    std::unique_ptr<Program> owner;
    if (c.owner_runs) {
      owner = std::make_unique<Program>(inst.f_environment(), QStringList());
      ASSERT_TRUE(f_holds(inst, *owner)) << c.what << owner->f_errors().toStdString();
    }
    const Start start = f_start(inst, f_nobody_become);
    EXPECT_TRUE(start.ended) << c.what;
    EXPECT_EQ(start.status, 1) << c.what;
    const QString said = c.owner_runs ? "nelvo: already running on " + inst.folder() + c.said + "\n"
                                      : "nelvo: the installation folder " + inst.folder() +
                                            " cannot be locked: its lock file " + lock_file +
                                            " cannot be opened for writing (" +
                                            QString::fromLocal8Bit(std::strerror(EACCES)) + ")\n";
    EXPECT_EQ(start.errors, said) << c.what;
    if (owner) {
      EXPECT_TRUE(owner->running()) << c.what;
    }
  }
}

// A copy that takes no calls (stopped here) and whose folder was restored from a backup under it:
// a start on the restored folder finds the copy's name held by this user, and does not run beside
// it, even once the copy's queue of calls is full and the copy cannot be asked who it is.
TEST(SingleCopyLock, AStoppedCopyWhoseFolderWasRestoredGetsNoSecondCopy) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  Program first(inst.f_environment(), {});
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  ASSERT_TRUE(f_holds(inst, first));
  ::kill(static_cast<pid_t>(first.pid()), SIGSTOP);
  const QString moved = inst.folder() + ".moved";
  ASSERT_TRUE(QDir().rename(inst.folder(), moved));
  ASSERT_EQ(QProcess::execute("cp", {"-a", moved, inst.folder()}), 0);
  // Calls a start would have left in the copy's queue, until it takes no more.
  const QByteArray name = QFile::encodeName(platform::f_instance_names(inst.folder()).path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.constData(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  std::vector<int> calls;
  bool full = false;
  while (!full && calls.size() < 64) {
    const int call = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    full = ::connect(call, reinterpret_cast<const sockaddr*>(&address), length) != 0 && errno == EAGAIN;
    calls.push_back(call);
  }
  EXPECT_TRUE(full);
  const Start start = f_start(inst);
  for (const int call : calls) ::close(call);
  ::kill(static_cast<pid_t>(first.pid()), SIGCONT);
  EXPECT_TRUE(start.ended);
  EXPECT_EQ(start.status, 1);
  EXPECT_EQ(start.errors,
            "nelvo: already running on " + inst.folder() + "; the running copy did not answer\n");
  EXPECT_EQ(f_lock_holders(inst.folder()), QList<qint64>());
  // Going on, the copy answers a start on its old path.
  const Start going = f_start(inst);
  EXPECT_EQ(going.status, 0);
  EXPECT_EQ(going.errors, f_answered(inst.folder()));
  EXPECT_EQ(f_lock_holders(moved), QList<qint64>{first.pid()});
}

// A lock file that others could read (a "chmod -R a+r", a restore that widened the modes): a
// reader who opened it before the owner's next start holds a read lock on it, of a process or of
// its open file. No copy runs, and the owner's start says so and names the file to remove; once it
// is removed, the owner's nelvo runs. A read lock is no copy's either when its holder is a member
// of a shared installation who may write the folder and the file: the start says what holds it.
TEST(SingleCopyLock, AReadLockOnALockFileOthersCouldReadIsNoCopy) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  for (const bool member : {false, true}) {
    for (const int kind : {F_SETLK, F_OFD_SETLK}) {
      SCOPED_TRACE(member ? "a member who may write" : "a reader who may not");
      const char* what = kind == F_SETLK ? "a record lock" : "a lock of an open file";
      ProgramInstall inst;
      ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
      s_open_to_all(inst);
      const QString lock_file = inst.folder() + "/nelvo.lock";
      if (member) {
        ASSERT_EQ(::chown(QFile::encodeName(inst.folder()).constData(), 0, f_nogroup()), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(inst.folder()).constData(), 0775), 0);
      }
      {
        Program once(inst.f_environment(), {});
        ASSERT_TRUE(f_holds(inst, once)) << what << once.f_errors().toStdString();
      }
      if (!member) {
        ASSERT_EQ(::chmod(QFile::encodeName(lock_file).constData(), 0644), 0);
      }
      const QByteArray path = QFile::encodeName(lock_file);
      const pid_t reader = testing_support::f_nobody_child([&] {
        const int fd = ::open(path.constData(), O_RDONLY);
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        return fd >= 0 && ::fcntl(fd, kind, &lock) == 0;
      });
      ASSERT_NE(reader, 0) << what;
      const Start start = f_start(inst);
      EXPECT_TRUE(start.ended) << what;
      EXPECT_EQ(start.status, 1) << what;
      const QString held =
          member ? QStringLiteral("is held with a read lock by a process of nobody (%1)")
                 : QStringLiteral(
                       "which others could open, is held with a read lock by a process of nobody (%1)");
      EXPECT_EQ(start.errors,
                QStringLiteral("nelvo: no copy runs on %1, but its lock file %2%3, which is no copy of "
                               "nelvo; remove %2 and start again\n")
                    .arg(inst.folder(), lock_file, (member ? " " : ", ") + held.arg(reader)))
          << what;
      ASSERT_TRUE(QFile::remove(lock_file));
      Program owner(inst.f_environment(), {});
      EXPECT_TRUE(f_holds(inst, owner)) << what << owner.f_errors().toStdString();
      s_end(reader);
    }
  }
}

// A lock file with another name (a copy of the running installation made with hard links, as
// link-based backups copy) is no lock of the copy's: a start there is refused, naming the file,
// and nothing runs there; removed, the copy's own is made and the start runs. A start on the
// running copy's folder is still told that copy.
TEST(SingleCopyLock, ALockFileSharedWithACopyMadeByHardLinksIsRefusedNamingIt) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  Program first(inst.f_environment(), {});
  ASSERT_TRUE(f_holds(inst, first)) << first.f_errors().toStdString();
  const QString backup = inst.folder() + ".bak";
  ASSERT_EQ(QProcess::execute("cp", {"-al", inst.folder(), backup}), 0);
  // The copy that runs is still told on its own folder.
  const Start told = f_start(inst);
  EXPECT_EQ(told.status, 0);
  EXPECT_EQ(told.errors, f_answered(inst.folder()));
  inst.s_install_dir_set(backup);
  const Start start = f_start(inst);
  EXPECT_TRUE(start.ended);
  EXPECT_EQ(start.status, 1);
  const QString file = backup + "/nelvo.lock";
  EXPECT_EQ(start.errors, "nelvo: the installation folder " + backup + " cannot be locked: its lock file " +
                              file +
                              " is also another file, by another name (it has 2 links), as a copy made with "
                              "hard links leaves it; remove " +
                              file + " and start again\n");
  ASSERT_TRUE(QFile::remove(file));
  Program second(inst.f_environment(), {});
  EXPECT_TRUE(f_holds(inst, first));
  EXPECT_TRUE(f_waited([&] { return f_lock_holders(backup).contains(second.pid()); }))
      << second.f_errors().toStdString();
  QProcess::execute("rm", {"-rf", backup});
}

// Where the file system keeps no modes (FAT: the kernel refuses the change with EPERM, a FUSE
// driver has no such call), the lock file is taken as it is, made by this start or left by an
// earlier one: there, every user has the same access to the whole folder anyway.
TEST(SingleCopyLock, WhereTheFileSystemKeepsNoModesTheLockIsTakenAsItIs) {
  for (const int error : {EPERM, ENOSYS}) {
    for (const bool made : {true, false}) {
      const std::string row = std::string(std::strerror(error)) + (made ? ", made" : ", left 0644");
      ProgramInstall inst;
      ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
      const QString lock_file = inst.folder() + "/nelvo.lock";
      if (!made) {
        QFile f(lock_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(::chmod(QFile::encodeName(lock_file).constData(), 0644), 0);
      }
      const QProcessEnvironment env = testing_support::f_shim_environment(
          inst, "NELVO_SHIM_NO_MODES", QStringLiteral("%1:%2").arg(error).arg(inst.folder()));
      Program start(env, {});
      EXPECT_TRUE(f_holds(inst, start)) << row << start.f_errors().toStdString();
      if (!made) {
        EXPECT_EQ(QFile::permissions(lock_file) & (QFile::ReadGroup | QFile::ReadOther),
                  QFile::ReadGroup | QFile::ReadOther)
            << row;
      }
    }
  }
}

// A group-shared installation (root's folder, group nogroup, 2775). A start killed between making
// its lock file and giving it the folder's group leaves nothing half made that keeps a member out;
// a file left so by an older start (root's group, 0600) is given the folder's group and access by
// its owner's next start. Either way a member's start then meets the owner's copy or runs, and
// removes what the killed start left.
TEST(SingleCopyLock, NoKilledStartLeavesALockFileThatKeepsMembersOut) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "a start killed as it gives the file its group"
                        : "a file left 0600 by an older start");
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    s_open_to_all(inst);
    const QByteArray folder = QFile::encodeName(inst.folder());
    ASSERT_EQ(::chown(folder.constData(), 0, f_nogroup()), 0);
    ASSERT_EQ(::chmod(folder.constData(), 02775), 0);
    const QString lock_file = inst.folder() + "/nelvo.lock";
    std::unique_ptr<Program> owner;
    if (killed) {
      Program start(testing_support::f_shim_environment(inst, "NELVO_SHIM_KILLED_AT_OWNER", inst.folder()),
                    {});
      ASSERT_TRUE(start.process().waitForFinished(120000));
      ASSERT_EQ(start.process().exitStatus(), QProcess::CrashExit) << start.f_errors().toStdString();
    } else {
      const int fd =
          ::open(QFile::encodeName(lock_file).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      ASSERT_GE(fd, 0);
      ::close(fd);
      owner = std::make_unique<Program>(inst.f_environment(), QStringList());
      ASSERT_TRUE(f_holds(inst, *owner)) << owner->f_errors().toStdString();
      const QFileInfo file(lock_file);
      EXPECT_EQ(file.groupId(), f_nogroup());
      EXPECT_EQ(
          file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
          QFile::ReadGroup | QFile::WriteGroup);
    }
    const MemberStart member = f_start_member(inst, owner != nullptr);
    if (owner) {
      EXPECT_EQ(member.status, 1);
      EXPECT_EQ(member.errors, "nelvo: already running on " + inst.folder() + " by another user, root\n");
    } else {
      EXPECT_TRUE(member.holds) << member.errors.toStdString();
      // The killed start's temporary file is gone with the member's start, which could remove it.
      EXPECT_EQ(QDir(inst.folder()).entryList({"nelvo.lock.*"}, QDir::Files | QDir::Hidden), QStringList());
    }
  }
}

// A start whose new lock file's temporary name is removed before it is linked into place (the
// holder of a lock file removed meanwhile takes it for what a killed start left) makes its file
// again, and runs; nothing of the first try is left.
TEST(SingleCopyLock, AStartWhoseNewFileWasTakenAwayMakesItAgain) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  Program start(testing_support::f_shim_environment(inst, "NELVO_SHIM_TAKEN_AT_OWNER", inst.folder()), {});
  EXPECT_TRUE(f_holds(inst, start)) << start.f_errors().toStdString();
  EXPECT_EQ(QDir(inst.folder()).entryList({"nelvo.lock*"}, QDir::Files | QDir::Hidden),
            QStringList{"nelvo.lock"});
}

}  // namespace
