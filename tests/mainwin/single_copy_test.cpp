// One running nelvo per installation, tried with real processes: a second start of a running
// installation ends by itself and changes no file, and says "comes to the front" with status 0
// only when the running copy answered; a killed copy blocks nothing, and a start while the running
// copy ends runs as the first; two installations run side by side; a folder replaced or re-linked
// under a running copy gets no second one, and one that cannot be read gets none at all; no
// process of another user stops a start or answers for a copy.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"
#include "platform/core/file_journal.h"
#include "platform/instance_holder.h"
#include "platform/instance_lock.h"
#include "platform/instance_socket.h"
#include "userdic/user_operation.h"

namespace {

using testing_support::f_answered;
using testing_support::f_bytes;
using testing_support::f_changed;
using testing_support::f_children;
using testing_support::f_lock_holders;
using testing_support::f_nobody;
using testing_support::f_nobody_become;
using testing_support::f_nobody_tested;
using testing_support::f_own_lines;
using testing_support::f_raw_name;
using testing_support::f_second_start;
using testing_support::f_waited;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::RawName;
using testing_support::s_end;
using testing_support::SecondStart;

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

enum class Hold {
  Lock,    // the lock of a folder it may write
  Listen,  // a name, listening on it and never answering
  Bind,    // a name, only bound
};

// A process of the user nobody that holds `what` (a folder's path, or a name) until killed; 0
// when it could not.
pid_t f_nobody_holding(Hold hold, const QString& what) {
  const QByteArray path = QFile::encodeName(what);
  const RawName raw = f_raw_name(what);
  return testing_support::f_nobody_child([&] {
    if (hold == Hold::Lock) {
      const int fd = ::open((path + "/nelvo.lock").constData(), O_RDWR | O_CREAT, 0600);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      return fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&raw.address), raw.length) == 0;
    return bound && (hold != Hold::Listen || ::listen(fd, 16) == 0);
  });
}

// A shared installation: another user's copy holds the folder. It cannot be asked to come
// forward here; the start says whose it is, at once.
TEST(SingleCopy, AnotherUsersCopyIsToldAtOnceNamingTheUser) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  // The user nobody may open the folder, and write it.
  const QString parent = QFileInfo(inst.folder()).path();
  ASSERT_TRUE(QFile::setPermissions(parent, QFile::permissions(parent) | QFile::ReadOther | QFile::ExeOther));
  ASSERT_TRUE(QFile::setPermissions(inst.folder(), QFile::permissions(inst.folder()) | QFile::WriteOther));
  const pid_t other = f_nobody_holding(Hold::Lock, inst.folder());
  ASSERT_NE(other, 0);
  const QMap<QString, QByteArray> before = inst.f_snapshot();
  const SecondStart second = f_second_start(inst);
  s_end(other);
  EXPECT_TRUE(second.ended);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errors, "nelvo: already running on " + inst.folder() + " by another user, nobody\n");
  EXPECT_EQ(f_changed(before, inst.f_snapshot()), QStringList());
}

// Refuses the kernel's list of local sockets and their owners (a netlink socket), as some sandboxes
// do; system calls only.
bool f_socket_list_refused() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_NETLINK, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Anyone may bind any name, and the names are known from the path alone, even of a folder the
// other user cannot enter. A process of another user holding the name of the folder's path, by
// listening or only binding it, is no copy: nelvo starts, and a later start reaches it; also where
// the kernel does not tell the name's owner, as a process that takes no call is no copy either.
TEST(SingleCopy, AnotherUsersProcessHoldingAPathNameNeverStopsAStart) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  for (const bool listed : {true, false}) {
    for (const Hold hold : {Hold::Listen, Hold::Bind}) {
      SCOPED_TRACE(listed ? "owners listed" : "the list refused");
      const int row = static_cast<int>(hold);
      ProgramInstall inst;
      ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
      ASSERT_TRUE(
          QFile::setPermissions(inst.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
      const pid_t other = f_nobody_holding(hold, platform::f_instance_names(inst.folder()).path);
      ASSERT_NE(other, 0) << row;
      Program first(inst.f_environment(), {}, listed ? std::function<bool()>() : f_socket_list_refused);
      EXPECT_TRUE(inst.f_shown()) << row << first.f_errors().toStdString();
      EXPECT_TRUE(f_holds(inst, first)) << row;
      EXPECT_EQ(f_own_lines(first.f_errors()), QStringList()) << row;
      const SecondStart second = f_second_start(inst);
      s_end(other);
      EXPECT_EQ(second.status, 0) << row;
      EXPECT_EQ(second.errors, f_answered(inst)) << row;
      EXPECT_TRUE(first.running()) << row;
    }
  }
}

// Anyone can take the name a later start calls first, this user or another: the running copy
// warns, and a later start says who holds the name, never taking it for the running copy nor
// its user for the copy's; of a holder that takes no call, only its user, as the system tells it.
TEST(SingleCopy, ANameTakenFirstIsNotTakenForTheRunningCopy) {
  struct Case {
    bool by_nobody;
    Hold hold;
  };
  for (const Case c : {Case{false, Hold::Listen}, Case{true, Hold::Listen}, Case{true, Hold::Bind}}) {
    if (c.by_nobody && !f_nobody_tested()) continue;
    SCOPED_TRACE(std::string(c.by_nobody ? "nobody" : "this user") + (c.hold == Hold::Bind ? ", bound" : ""));
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    const QString name = platform::f_instance_names(inst.folder()).folder;
    int taken = -1;
    pid_t other = 0;
    if (c.by_nobody) {
      other = f_nobody_holding(c.hold, name);
      ASSERT_NE(other, 0);
    } else {
      taken = platform::f_name_listen(name);
      ASSERT_GE(taken, 0);
    }
    const QString user = c.by_nobody ? QStringLiteral("nobody") : platform::f_user_name(::geteuid());
    const QString holder =
        c.hold == Hold::Bind
            ? "of user " + user
            : QStringLiteral("%1 of user %2").arg(c.by_nobody ? other : ::getpid()).arg(user);
    Program first(inst.f_environment(), {});
    ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
    ASSERT_TRUE(f_holds(inst, first));
    EXPECT_TRUE(first.f_errors().startsWith("nelvo: a later start cannot reach this one: "))
        << first.f_errors().toStdString();
    const SecondStart second = f_second_start(inst);
    if (taken >= 0) ::close(taken);
    if (other != 0) s_end(other);
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.errors, QStringLiteral("nelvo: already running on %1, but the name it is called by is "
                                            "held by another process (%2); its window cannot be "
                                            "brought forward\n")
                                 .arg(inst.folder(), holder));
    EXPECT_TRUE(first.running());
  }
}

// Fails every bind() with EPERM, as a sandbox that confines abstract names does; system calls
// only.
bool f_binding_refused() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_bind, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Where no name can be bound, the folder's lock still guards it: the copy runs and warns, and a
// later start says that its window cannot be brought forward.
TEST(SingleCopy, WhereNoNameCanBeBoundTheCopyRunsAndALaterStartSaysSo) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  Program first(inst.f_environment(), {}, f_binding_refused);
  EXPECT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  EXPECT_TRUE(f_holds(inst, first));
  EXPECT_EQ(f_own_lines(first.f_errors()), QStringList{"nelvo: a later start cannot reach this one: " +
                                                       QString::fromLocal8Bit(std::strerror(EPERM))});
  const QMap<QString, QByteArray> before = inst.f_snapshot();
  const SecondStart second = f_second_start(inst);
  EXPECT_TRUE(second.ended);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errors, "nelvo: already running on " + inst.folder() +
                               ", but it cannot be called; its window cannot be brought forward\n");
  EXPECT_EQ(f_changed(before, inst.f_snapshot()), QStringList());
  EXPECT_TRUE(first.running());
}

// A folder that its user can enter but not list cannot be locked as the others are: nelvo does
// not run on it unguarded, and says which folder and what is missing.
TEST(SingleCopy, AFolderThatCannotBeReadIsNeverRunUnguarded) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  struct Case {
    const char* what;
    QFile::Permissions mode;
    bool nobodys;
  };
  const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  const Case cases[] = {
      {"its own, written and entered only", QFile::WriteOwner | QFile::ExeOwner, true},
      {"another user's, shared",
       all | QFile::WriteGroup | QFile::ExeGroup | QFile::WriteOther | QFile::ExeOther, false},
  };
  for (const Case& c : cases) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    // The user nobody reads the settings and reaches the folder.
    const QFile::Permissions open =
        all | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const QString& folder :
         {inst.config_folder(), inst.config_folder() + "/Orvandelle", QFileInfo(inst.folder()).path()})
      ASSERT_TRUE(QFile::setPermissions(folder, open)) << folder.toStdString();
    ASSERT_TRUE(QFile::setPermissions(inst.ini(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    if (c.nobodys) {
      ASSERT_EQ(::chown(QFile::encodeName(inst.folder()).constData(), f_nobody(), f_nobody()), 0);
    }
    ASSERT_TRUE(QFile::setPermissions(inst.folder(), c.mode));
    Program start(inst.f_environment(), {}, f_nobody_become);
    EXPECT_TRUE(start.f_ended_within(120000)) << c.what;
    EXPECT_EQ(start.process().exitCode(), 1) << c.what;
    EXPECT_EQ(start.f_errors(), "nelvo: the installation folder " + inst.folder() +
                                    " cannot be locked: it cannot be opened for reading (" +
                                    QString::fromLocal8Bit(std::strerror(EACCES)) + ")\n")
        << c.what;
  }
}

// What the folder named in the settings may become while a copy runs on it.
struct FolderChange {
  const char* what;
  bool by_link;  // the settings name a link to the folder
  // Changes the folder spelt `spelling` (`folder` is where it led at the start); where the
  // running copy's folder is now.
  std::function<QString(const QString& spelling, const QString& folder)> change;
};

bool f_run(const QString& program, const QStringList& arguments) {
  return QProcess::execute(program, arguments) == 0;
}

const FolderChange kFolderChanges[] = {
    {"moved aside and restored from a backup", false,
     [](const QString& spelling, const QString&) {
       const QString moved = spelling + ".moved";
       return QDir().rename(spelling, moved) && f_run("cp", {"-a", moved, spelling}) ? moved : QString();
     }},
    {"moved aside and a backup restored as a link", false,
     [](const QString& spelling, const QString&) {
       const QString moved = spelling + ".moved";
       return QDir().rename(spelling, moved) && f_run("cp", {"-a", moved, spelling + ".bak"}) &&
                      QFile::link(spelling + ".bak", spelling)
                  ? moved
                  : QString();
     }},
    {"a link re-pointed at another installation", true,
     [](const QString& spelling, const QString& folder) {
       return f_run("cp", {"-a", folder, folder + ".other"}) &&
                      f_run("ln", {"-sfn", folder + ".other", spelling})
                  ? folder
                  : QString();
     }},
};

// Every file under `folder` (a link to one followed), by path, with its bytes.
QMap<QString, QByteArray> f_files(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString path = it.next();
    files[path] = f_bytes(path);
  }
  return files;
}

// The running copy keeps writing by the path it started on, or already writes elsewhere: a start
// by the settings' spelling does not run beside it, it calls it.
TEST(SingleCopy, AFolderChangedUnderARunningCopyGetsNoSecondCopy) {
  for (const FolderChange& c : kFolderChanges) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    const QString spelling = c.by_link ? inst.folder() + ".link" : inst.folder();
    if (c.by_link) {
      ASSERT_TRUE(QFile::link(inst.folder(), spelling));
      inst.s_install_dir_set(spelling);
    }
    Program first(inst.f_environment(), {});
    ASSERT_TRUE(inst.f_shown()) << c.what << first.f_errors().toStdString();
    ASSERT_TRUE(f_holds(inst, first)) << c.what;
    const QString firsts = c.change(spelling, inst.folder());
    ASSERT_FALSE(firsts.isEmpty()) << c.what;
    const QMap<QString, QByteArray> before = f_files(spelling);
    const SecondStart second = f_second_start(inst);
    EXPECT_TRUE(second.ended) << c.what;
    EXPECT_EQ(second.status, 0) << c.what;
    EXPECT_EQ(second.errors, "nelvo: already running on " + spelling + "; its window comes to the front\n")
        << c.what;
    EXPECT_EQ(f_changed(before, f_files(spelling)), QStringList()) << c.what;
    // It let go of the folder it found there, and the first holds its own.
    EXPECT_EQ(f_lock_holders(spelling), QList<qint64>()) << c.what;
    EXPECT_EQ(f_lock_holders(firsts), QList<qint64>{first.pid()}) << c.what;
    EXPECT_TRUE(first.running()) << c.what;
  }
}

// The copy works on the folder its link led to when it locked it: stopped right after it took the
// lock and before its window shows, with the link then re-pointed at another installation, it
// writes the page its views warm up on into its own folder, and none into the other.
TEST(SingleCopy, ACopyWorksOnTheFolderItLockedWhereverItsLinkLeadsLater) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  const QString link = inst.folder() + ".link";
  const QString other = inst.folder() + ".other";
  ASSERT_TRUE(f_run("cp", {"-a", inst.folder(), other}));
  inst.s_install_dir_set(link);
  const QString page = QStringLiteral("/blank.htm");
  // A round proves nothing when the window showed before the copy was stopped.
  for (int round = 0; round < 10; ++round) {
    ASSERT_TRUE(f_run("ln", {"-sfn", inst.folder(), link}));
    Program first(inst.f_environment(), {});
    QDeadlineTimer deadline(120000);
    while (!f_lock_holders(inst.folder()).contains(first.pid()) && !deadline.hasExpired()) QThread::msleep(2);
    ::kill(static_cast<pid_t>(first.pid()), SIGSTOP);
    const bool early = !QFileInfo::exists(inst.folder() + page) && !QFileInfo::exists(other + page);
    ASSERT_TRUE(f_run("ln", {"-sfn", other, link}));
    ::kill(static_cast<pid_t>(first.pid()), SIGCONT);
    if (!early) {
      first.process().kill();
      first.process().waitForFinished(30000);
      QFile::remove(inst.folder() + page);
      QFile::remove(other + page);
      continue;
    }
    EXPECT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
    EXPECT_FALSE(QFileInfo::exists(other + page));
    EXPECT_EQ(f_lock_holders(inst.folder()), QList<qint64>{first.pid()});
    EXPECT_EQ(f_lock_holders(other), QList<qint64>());
    return;
  }
  FAIL() << "the copy showed its window before it could be stopped, in every round";
}

// The call a later start makes on one of `listeners`, once its request came: the connection, or
// -1 when none came within `ms`.
int f_call_taken(const std::vector<int>& listeners, int ms) {
  std::vector<pollfd> waits;
  for (const int listener : listeners) waits.push_back({listener, POLLIN, 0});
  if (::poll(waits.data(), waits.size(), ms) <= 0) return -1;
  for (const pollfd& wait : waits) {
    if (!(wait.revents & POLLIN)) continue;
    const int call = ::accept4(wait.fd, nullptr, nullptr, SOCK_CLOEXEC);
    pollfd request{call, POLLIN, 0};
    char byte = 0;
    if (call >= 0 && ::poll(&request, 1, ms) == 1 && ::read(call, &byte, 1) == 1) return call;
    if (call >= 0) ::close(call);
  }
  return -1;
}

// A copy that is quitting has taken a start's call but will never answer it, and lets go of the
// folder a moment after it hangs up, or a moment before. The start then runs as the first copy.
TEST(SingleCopy, AStartWhileTheRunningCopyEndsRunsAsTheFirst) {
  for (const bool lock_first : {false, true}) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    auto ending = std::make_unique<platform::InstanceLock>(inst.folder());
    ASSERT_EQ(ending->state(), platform::InstanceLock::State::Held);
    Program start(inst.f_environment(), {});
    const int call = f_call_taken(ending->listeners(), 120000);
    ASSERT_GE(call, 0) << lock_first << start.f_errors().toStdString();
    if (lock_first) ending.reset();
    QThread::msleep(300);
    ::close(call);
    QThread::msleep(300);
    ending.reset();
    EXPECT_TRUE(inst.f_shown()) << lock_first << start.f_errors().toStdString();
    EXPECT_TRUE(f_holds(inst, start)) << lock_first;
    EXPECT_EQ(f_own_lines(start.f_errors()), QStringList()) << lock_first;
    EXPECT_TRUE(start.running()) << lock_first;
  }
}

}  // namespace
