// The installation's lock in a folder that access lists and groups share, tried by real users: the
// lock file lets in exactly those the folder lets write, whoever made it; one who may not write the
// folder neither holds the lock nor keeps its owner from it; a start that does not hold the lock
// changes nothing; what killed starts left is removed where the folder allows, and is no reason to
// refuse; a lock that is no copy's is told for what it is; a file found under the lock's name is
// emptied before anyone else is let in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include "common/btrfs_mount.h"
#include "common/file_bytes.h"
#include "common/file_read_loop.h"
#include "common/qt_print.h"
#include "common/reachable_program.h"
#include "common/test_users.h"
#include "platform/instance_lock.h"

namespace {

using platform::InstanceLock;
using State = InstanceLock::State;
using testing_support::TestUser;
using testing_support::TestUsers;

// What a start of the lock probe came to.
struct Probe {
  State state = State::None;
  qint64 holder = 0;
  qint64 user = -1;
  QString error;
};

// A run of the lock probe on `folder`, as `as` (root when null); with `hold`, a lock taken is kept
// until the object goes.
class ProbeRun {
 public:
  ProbeRun(const QString& folder, const TestUser* as, bool hold) {
    const std::function<bool()> become = as != nullptr ? as->f_become() : std::function<bool()>();
    process_.setWorkingDirectory("/");
    process_.setChildProcessModifier([become] {
      if (become && !become()) ::_exit(127);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process_.start(testing_support::f_reachable_program(QStringLiteral(NELVO_LOCK_PROBE)),
                   hold ? QStringList{folder, "hold"} : QStringList{folder});
    QByteArray out;
    while (out.count('\n') < 4 && process_.waitForReadyRead(60000)) out += process_.readAllStandardOutput();
    if (out.count('\n') < 4) out += process_.readAllStandardOutput();
    const QList<QByteArray> lines = out.split('\n');
    if (lines.size() < 4) return;
    probe_ = {static_cast<State>(lines[0].toInt()), lines[1].toLongLong(), lines[2].toLongLong(),
              QString::fromLocal8Bit(lines[3])};
  }
  ~ProbeRun() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000)) process_.kill();
    process_.waitForFinished(30000);
  }
  ProbeRun(const ProbeRun&) = delete;
  ProbeRun& operator=(const ProbeRun&) = delete;

  const Probe& probe() const { return probe_; }
  qint64 pid() const { return process_.processId(); }

 private:
  QProcess process_;
  Probe probe_;
};

Probe f_probe(const QString& folder, const TestUser* as) { return ProbeRun(folder, as, false).probe(); }

// Whether the kernel lets `as` at `path` for `mode` (R_OK, W_OK), asked by a child that takes
// those credentials.
bool f_kernel_lets(const TestUser& as, const QString& path, int mode) {
  const QByteArray bytes = QFile::encodeName(path);
  const std::function<bool()> become = as.f_become();
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(become() && ::faccessat(AT_FDCWD, bytes.constData(), mode, AT_EACCESS) == 0 ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A process of `as` that opens `path` (for writing with a write lock, else for reading) and holds a
// lock on it until killed, of the open file or (F_SETLK) of the process; 0 when it could not.
pid_t f_locking(const TestUser& as, const QString& path, bool write, int kind = F_OFD_SETLK) {
  const QByteArray bytes = QFile::encodeName(path);
  return testing_support::f_user_child(as, [bytes, write, kind] {
    const int fd = ::open(bytes.constData(), write ? O_RDWR : O_RDONLY);
    struct flock lock {};
    lock.l_type = write ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    return fd >= 0 && ::fcntl(fd, kind, &lock) == 0;
  });
}

void s_end(pid_t process) {
  ::kill(process, SIGKILL);
  ::waitpid(process, nullptr, 0);
}

// The roles of every test here: alice owns the installation; she, bob and carol are members of
// dict, bob and carol of team; eve is in no group of them.
class SharedFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "takes root";
    if (QStandardPaths::findExecutable("setfacl").isEmpty())
      GTEST_FAIL() << "setfacl is missing (scripts/deps)";
    users_ = std::make_unique<TestUsers>(
        QStringList{"dict", "team"}, QStringList{"alice", "bob", "carol", "eve"},
        QMap<QString, QStringList>{
            {"alice", {"dict"}}, {"bob", {"dict", "team"}}, {"carol", {"dict", "team"}}});
    if (!users_->why_not().isEmpty()) GTEST_FAIL() << users_->why_not().toStdString();
    alice_ = users_->user("alice");
    bob_ = users_->user("bob");
    carol_ = users_->user("carol");
    eve_ = users_->user("eve");
    ASSERT_TRUE(QFile::setPermissions(
        dir_.path(), QFile::permissions(dir_.path()) | QFile::ExeOther | QFile::ReadOther | QFile::ExeGroup));
    folder_ = dir_.path() + "/install";
    lock_file_ = folder_ + "/nelvo.lock";
    ASSERT_TRUE(QDir().mkdir(folder_));
  }

  // The installation folder: its owner, group (a role) and mode, then each access list change.
  void s_folder(const TestUser& owner, const QString& group, mode_t mode, const QStringList& acl = {}) {
    const QByteArray path = QFile::encodeName(folder_);
    const gid_t gid = group == "own" ? owner.gid : users_->group(group);
    ASSERT_EQ(::chown(path.constData(), owner.uid, gid), 0);
    ASSERT_EQ(::chmod(path.constData(), mode), 0);
    for (const QString& change : acl) {
      QStringList arguments = change.split(' ');
      arguments.replaceInStrings("@", TestUsers::f_name(""));
      ASSERT_EQ(QProcess::execute("setfacl", arguments << folder_), 0) << change.toStdString();
    }
  }

  // A lock file as an older start made it: by the folder's mode alone.
  void s_old_lock_file(const TestUser& owner, gid_t gid, mode_t mode) {
    const QByteArray path = QFile::encodeName(lock_file_);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::chown(path.constData(), owner.uid, gid), 0);
    ASSERT_EQ(::chmod(path.constData(), mode), 0);
  }

  QString f_acl_text(const QString& path) {
    QProcess getfacl;
    getfacl.start("getfacl", {"-cpn", path});
    getfacl.waitForFinished(30000);
    return QString::fromLocal8Bit(getfacl.readAllStandardOutput());
  }

  QTemporaryDir dir_;
  std::unique_ptr<TestUsers> users_;
  TestUser alice_, bob_, carol_, eve_;
  QString folder_;
  QString lock_file_;
};

// Whoever's start makes it, the lock file may be opened (for reading or writing) by exactly the
// users who may write the folder, as the kernel answers for each: the owning group's entry masked
// (the mode's group bits are the mask), a named group's entry that a default entry passes on (the
// folder's owner is then not the file's), a mask that takes writing away, a list that no file
// inherits, a user kept out by name though the group may write. Then another user who may write
// starts, and holds the lock.
TEST_F(SharedFolder, TheLockFileLetsInExactlyThoseWhoMayWriteTheFolder) {
  struct Case {
    const char* what;
    QString group;
    mode_t mode;
    QStringList acl;
    const TestUser* maker;  // null: root
    const TestUser* next;
  };
  const Case cases[] = {
      {"eve named, dict's entry masked", "dict", 0755, {"-m u:@eve:rwx"}, &alice_, &eve_},
      {"team named with a default, a member first",
       "own",
       0700,
       {"-m g:@team:rwx", "-d -m g:@team:rwX"},
       &bob_,
       &alice_},
      {"the mask takes writing from eve and dict",
       "dict",
       0775,
       {"-m u:@eve:rwx", "-m m::r-x"},
       &alice_,
       &alice_},
      {"bob named, not inherited, root first", "own", 0755, {"-m u:@bob:rwx"}, nullptr, &bob_},
      {"carol kept out by name, dict may write", "dict", 0775, {"-m u:@carol:r-x"}, &alice_, &bob_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(folder_).removeRecursively();
    ASSERT_TRUE(QDir().mkdir(folder_));
    s_folder(alice_, c.group, c.mode, c.acl);
    EXPECT_EQ(f_probe(folder_, c.maker).state, State::Held);
    ASSERT_TRUE(QFileInfo::exists(lock_file_));
    const uid_t file_owner = QFileInfo(lock_file_).ownerId();
    const std::pair<const char*, const TestUser*> roles[] = {
        {"alice", &alice_}, {"bob", &bob_}, {"carol", &carol_}, {"eve", &eve_}};
    for (const auto& [role, user] : roles) {
      if (user->uid == file_owner) continue;
      const bool writes = f_kernel_lets(*user, folder_, W_OK);
      EXPECT_EQ(f_kernel_lets(*user, lock_file_, R_OK | W_OK), writes) << role;
      EXPECT_EQ(f_kernel_lets(*user, lock_file_, R_OK), writes) << role;
    }
    const Probe next = f_probe(folder_, c.next);
    EXPECT_EQ(next.state, State::Held) << next.error.toStdString();
  }
}

// bob, a member of dict, may not write alice's folder (dict's entry is r-x; eve's entry made the
// mask rwx). A lock file an older start left 0660 alice:dict lets him open it, but his start does
// not keep the lock, and is told he may not write the folder; a lock he holds, of the open file or
// of his process, is told to alice and to root as no copy's, or as one of a user who may not write
// the folder where they see his process; alice's start then narrows the file to those who may write.
TEST_F(SharedFolder, AMemberWhoMayNotWriteTheFolderNeitherHoldsTheLockNorBlocksIt) {
  s_folder(alice_, "dict", 0755, {"-m u:@eve:rwx"});
  s_old_lock_file(alice_, users_->group("dict"), 0660);
  const Probe bobs = f_probe(folder_, &bob_);
  EXPECT_EQ(bobs.state, State::Failed);
  EXPECT_EQ(bobs.error, TestUsers::f_name("bob") + " may not write it (" +
                            QString::fromLocal8Bit(std::strerror(EACCES)) + ")");
  EXPECT_EQ(QFileInfo(lock_file_).permissions() & QFile::WriteGroup, QFile::WriteGroup);

  const pid_t locker = f_locking(bob_, lock_file_, true);
  ASSERT_NE(locker, 0);
  const Probe alices = f_probe(folder_, &alice_);
  EXPECT_EQ(alices.state, State::Stray);
  EXPECT_EQ(alices.error,
            "its lock file " + lock_file_ +
                ", which others could open, is held by a process of another user, which is no copy of nelvo");
  const QString named = QStringLiteral(
                            "its lock file %1, which others could open, is held by a process of %2 (%3), "
                            "who may not write the folder; remove %1 and start again")
                            .arg(lock_file_, TestUsers::f_name("bob"));
  const InstanceLock roots(folder_);
  EXPECT_EQ(roots.state(), State::Failed);
  EXPECT_EQ(roots.error(), named.arg(locker));
  s_end(locker);
  // A lock of the process: the kernel names it to alice, who reads the folder's list for bob.
  const pid_t process = f_locking(bob_, lock_file_, true, F_SETLK);
  ASSERT_NE(process, 0);
  const Probe told = f_probe(folder_, &alice_);
  s_end(process);
  EXPECT_EQ(told.state, State::Failed);
  EXPECT_EQ(told.error, named.arg(process));

  EXPECT_EQ(f_probe(folder_, &alice_).state, State::Held);
  EXPECT_FALSE(f_kernel_lets(bob_, lock_file_, R_OK));
  EXPECT_TRUE(f_kernel_lets(eve_, lock_file_, R_OK | W_OK));
}

// A lock file an older start of bob's made in alice's folder, which team may write by a default
// entry too: 0600, which made the inherited mask ---. alice cannot open it, and is told she may
// remove it while no process holds it; once bob's process holds it, not. Also in a btrfs
// subvolume, whose files stat gives a device of their own, not the one the kernel's lock list shows.
TEST_F(SharedFolder, AFileThatKeepsOutOneWhoMayWriteIsToldAsOneToRemove) {
  const testing_support::BtrfsMount btrfs;
  for (const bool on_btrfs : {false, true}) {
    SCOPED_TRACE(on_btrfs ? "in a btrfs subvolume" : "in a folder");
    if (on_btrfs) {
      if (!btrfs.why_not().isEmpty()) GTEST_SKIP() << btrfs.why_not().toStdString();
      for (const QString& above : {btrfs.outside(), btrfs.folder(), btrfs.folder() + "/sub"})
        ASSERT_EQ(::chmod(QFile::encodeName(above).constData(), 0755), 0);
      folder_ = btrfs.folder() + "/sub/install";
      lock_file_ = folder_ + "/nelvo.lock";
      ASSERT_TRUE(QDir().mkdir(folder_));
    }
    s_folder(alice_, "own", 0700, {"-m g:@team:rwx", "-d -m g:@team:rwX"});
    s_old_lock_file(bob_, bob_.gid, 0600);
    const QString refused = "its lock file " + lock_file_ + " cannot be opened for writing (" +
                            QString::fromLocal8Bit(std::strerror(EACCES)) + ")";
    const Probe unheld = f_probe(folder_, &alice_);
    EXPECT_EQ(unheld.state, State::Failed);
    EXPECT_EQ(unheld.error, refused + ", and no process holds it; remove " + lock_file_ + " and start again");
    const pid_t locker = f_locking(bob_, lock_file_, true);
    ASSERT_NE(locker, 0);
    const Probe held = f_probe(folder_, &alice_);
    s_end(locker);
    EXPECT_EQ(held.state, State::Failed);
    EXPECT_EQ(held.error, refused);
  }
}

// alice's copy runs in a group folder (root's, dict, 2775) made 2555 under it. Her second start is
// told her copy, which listens on the folder's name; bob, who may not write the folder either, is
// told so; root is told the lock is held by a process of one who may not write it now. None changes
// the lock file: mode, owner, group, access list and the file itself stay as her copy left them.
TEST_F(SharedFolder, AStartThatDoesNotHoldTheLockChangesNothing) {
  const TestUser root;
  s_folder(root, "dict", 02775);
  const ProbeRun copy(folder_, &alice_, true);
  ASSERT_EQ(copy.probe().state, State::Held) << copy.probe().error.toStdString();
  ASSERT_EQ(::chmod(QFile::encodeName(folder_).constData(), 02555), 0);
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(lock_file_).constData(), &before), 0);
  EXPECT_EQ(before.st_mode & 07777, 0660u);
  const QString acl = f_acl_text(lock_file_);
  for (const TestUser* start : {static_cast<const TestUser*>(&alice_), static_cast<const TestUser*>(&bob_),
                                static_cast<const TestUser*>(nullptr)}) {
    const Probe told = f_probe(folder_, start);
    if (start == &alice_) {
      EXPECT_EQ(told.state, State::Busy) << told.error.toStdString();
      EXPECT_EQ(told.holder, copy.pid());
    } else if (start == &bob_) {
      EXPECT_EQ(told.state, State::Failed);
      EXPECT_EQ(told.error, TestUsers::f_name("bob") + " may not write it (" +
                                QString::fromLocal8Bit(std::strerror(EACCES)) + ")");
    } else {
      EXPECT_EQ(told.state, State::Failed);
      EXPECT_EQ(told.error,
                QStringLiteral("its lock file %1, which others could open, is held by a process of "
                               "%2 (%3), who may not write the folder; remove %1 and start again")
                    .arg(lock_file_, TestUsers::f_name("alice"))
                    .arg(copy.pid()));
    }
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(lock_file_).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(f_acl_text(lock_file_), acl);
  }
}

// In a sticky group folder (root's, dict, 3775), root's start left its lock file with a second
// name and a file never linked, as starts killed half way leave them. bob's start cannot remove
// root's files there, and runs all the same; root's next start removes both, and leaves the
// names that only look alike. bob's own leftover goes with his start.
TEST_F(SharedFolder, WhatKilledStartsLeftIsRemovedWhereTheFolderLetsAndKeepsNoOneOut) {
  const TestUser root;
  s_folder(root, "dict", 03775);
  { ASSERT_EQ(InstanceLock(folder_).state(), State::Held); }
  const QString second = folder_ + "/nelvo.lock.nelvo-lock-AbCdEf";
  const QString unlinked = folder_ + "/nelvo.lock.nelvo-lock-XyZabc";
  const QString bobs = folder_ + "/nelvo.lock.nelvo-lock-BoBbob";
  const QStringList alike{folder_ + "/nelvo.lock.nelvo-lock-12", folder_ + "/nelvo.lock.keep",
                          folder_ + "/other.nelvo-lock-AbCdEf"};
  ASSERT_EQ(::link(QFile::encodeName(lock_file_).constData(), QFile::encodeName(second).constData()), 0);
  for (const QString& path : QStringList{unlinked, bobs} + alike) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_EQ(::chown(QFile::encodeName(bobs).constData(), bob_.uid, bob_.gid), 0);

  const Probe bobs_start = f_probe(folder_, &bob_);
  EXPECT_EQ(bobs_start.state, State::Held) << bobs_start.error.toStdString();
  EXPECT_TRUE(QFileInfo::exists(second));
  EXPECT_TRUE(QFileInfo::exists(unlinked));
  EXPECT_FALSE(QFileInfo::exists(bobs));

  EXPECT_EQ(InstanceLock(folder_).state(), State::Held);
  EXPECT_FALSE(QFileInfo::exists(second));
  EXPECT_FALSE(QFileInfo::exists(unlinked));
  for (const QString& path : alike) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  EXPECT_EQ(QFileInfo(lock_file_).exists(), true);
}

// bob, a member who may write alice's group folder (2775), holds a read lock on its 0660 lock file:
// alice is told a read lock of another user's process on a file only those who may write could
// open; root is told whose process it is.
TEST_F(SharedFolder, AReadLockOfAMemberIsToldForWhatItIs) {
  s_folder(alice_, "dict", 02775);
  ASSERT_EQ(f_probe(folder_, &alice_).state, State::Held);
  const pid_t reader = f_locking(bob_, lock_file_, false);
  ASSERT_NE(reader, 0);
  const Probe alices = f_probe(folder_, &alice_);
  EXPECT_EQ(alices.state, State::Stray);
  EXPECT_EQ(alices.error,
            "its lock file " + lock_file_ +
                " is held with a read lock by a process of another user, which is no copy of nelvo");
  const InstanceLock roots(folder_);
  EXPECT_EQ(roots.state(), State::Stray);
  EXPECT_EQ(roots.error(),
            QStringLiteral("its lock file %1 is held with a read lock by a process of %2 (%3), which is "
                           "no copy of nelvo")
                .arg(lock_file_, TestUsers::f_name("bob"))
                .arg(reader));
  s_end(reader);
}

}  // namespace

namespace {

// alice's group folder (alice:dict, 2775) let eve write by name; eve's start made the lock file
// (eve:dict), then the list dropped her (setfacl -x). Owning the file lets eve open it still, and
// grants her nothing more: her start does not run, and changes nothing; a lock she holds counts as
// a copy only to herself, and only while her copy listens on the folder's name; to alice and root
// it is held by one who may not write the folder, whatever her process is, and one who may remove
// the file is told so; carol, whom a named entry lets only read, is told she may not write.
TEST_F(SharedFolder, ALockFileOfOneTakenOffTheListMakesNoCopyOfHers) {
  const QString eve = TestUsers::f_name("eve");
  const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
  const QString remove = "; remove " + lock_file_ + " and start again";
  for (const bool copy_runs : {true, false}) {
    SCOPED_TRACE(copy_runs ? "eve's copy runs" : "a plain program of eve's holds the lock");
    QDir(folder_).removeRecursively();
    ASSERT_TRUE(QDir().mkdir(folder_));
    s_folder(alice_, "dict", 02775, {"-m u:@eve:rwx"});
    std::unique_ptr<ProbeRun> copy;
    if (copy_runs) {
      copy = std::make_unique<ProbeRun>(folder_, &eve_, true);
      ASSERT_EQ(copy->probe().state, State::Held) << copy->probe().error.toStdString();
    } else {
      ASSERT_EQ(f_probe(folder_, &eve_).state, State::Held);
    }
    ASSERT_EQ(QFileInfo(lock_file_).ownerId(), eve_.uid);
    s_folder(alice_, "dict", 02775, {"-x u:@eve", "-m u:@carol:r-x"});
    const pid_t plain = copy_runs ? 0 : f_locking(eve_, lock_file_, true);
    const qint64 holder = copy_runs ? copy->pid() : plain;
    ASSERT_NE(holder, 0);

    const Probe eves = f_probe(folder_, &eve_);
    if (copy_runs) {
      EXPECT_EQ(eves.state, State::Busy) << eves.error.toStdString();
      EXPECT_EQ(eves.holder, holder);
    } else {
      EXPECT_EQ(eves.state, State::Failed);
      EXPECT_EQ(eves.error, eve + " may not write it (" + denied + ")");
    }
    // alice cannot look into eve's process: it is named by the folder's name eve's copy holds.
    const Probe alices = f_probe(folder_, &alice_);
    EXPECT_EQ(alices.state, copy_runs ? State::Failed : State::Stray);
    EXPECT_EQ(alices.error,
              copy_runs
                  ? "its lock file " + lock_file_ + ", which others could open, is held by a process of " +
                        eve + ", who may not write the folder" + remove
                  : "its lock file " + lock_file_ +
                        ", which others could open, is held by a process of another user, which is no "
                        "copy of nelvo");
    const InstanceLock roots(folder_);
    EXPECT_EQ(roots.state(), State::Failed);
    EXPECT_EQ(roots.error(),
              QStringLiteral("its lock file %1, which others could open, is held by a process of "
                             "%2 (%3), who may not write the folder")
                      .arg(lock_file_, eve)
                      .arg(holder) +
                  remove);
    const Probe carols = f_probe(folder_, &carol_);
    EXPECT_EQ(carols.state, State::Failed);
    EXPECT_EQ(carols.error, TestUsers::f_name("carol") + " may not write it (" + denied + ")");
    EXPECT_EQ(QFileInfo(lock_file_).ownerId(), eve_.uid);
    if (plain != 0) s_end(plain);
  }
}

// With no process holding it, the lock file of one taken off the folder's list (eve), or out of its
// group (bob), since that user's start made it is refused to alice, who cannot give it away, as one
// she may remove, or, in root's sticky folder, as one its owner may; root's start, which holds the
// lock, gives it to the folder's owner and group with what the folder calls for, after which the
// one taken off can no longer open it, and alice's start runs.
TEST_F(SharedFolder, AnUnheldLockFileOfOneWhoMayNoLongerWriteIsGivenToTheFolder) {
  const TestUser root;
  struct Case {
    const char* what;
    const TestUser* owner;
    mode_t mode;
    const TestUser* maker;
    QString remedy;  // <file> for the lock file
  };
  // Out of the group last: the user stays out.
  const Case cases[] = {
      {"taken off the list", &alice_, 02775, &eve_, "remove <file> and start again"},
      {"taken off the list of root's sticky folder", &root, 03775, &eve_,
       "the folder's owner, root, can remove it"},
      {"out of the group", &alice_, 02775, &bob_, "remove <file> and start again"},
  };
  const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(folder_).removeRecursively();
    ASSERT_TRUE(QDir().mkdir(folder_));
    const bool by_list = c.maker == &eve_;
    const QString role = by_list ? "eve" : "bob";
    s_folder(*c.owner, "dict", c.mode, by_list ? QStringList{"-m u:@eve:rwx"} : QStringList{});
    ASSERT_EQ(f_probe(folder_, c.maker).state, State::Held);
    if (by_list) {
      s_folder(*c.owner, "dict", c.mode, {"-x u:@eve"});
    } else {
      ASSERT_EQ(QProcess::execute("gpasswd", {"-d", TestUsers::f_name("bob"), TestUsers::f_name("dict")}), 0);
    }
    // The user as a new login of it is now.
    const TestUser left = users_->user(role);
    const uid_t maker = QFileInfo(lock_file_).ownerId();
    ASSERT_EQ(maker, left.uid);
    const QString acl = f_acl_text(lock_file_);
    const QByteArray held = testing_support::f_bytes(lock_file_);
    ASSERT_FALSE(held.isEmpty());

    const Probe own = f_probe(folder_, &left);
    EXPECT_EQ(own.state, State::Failed);
    EXPECT_EQ(own.error, TestUsers::f_name(role) + " may not write it (" + denied + ")");
    const Probe alices = f_probe(folder_, &alice_);
    EXPECT_EQ(alices.state, State::Failed);
    EXPECT_EQ(alices.error, "its lock file " + lock_file_ + " is " + TestUsers::f_name(role) +
                                "'s, who may not write the folder and yet may open it; " +
                                QString(c.remedy).replace("<file>", lock_file_));
    EXPECT_EQ(QFileInfo(lock_file_).ownerId(), maker);
    EXPECT_EQ(f_acl_text(lock_file_), acl);
    // Not hers to give away, nor to empty.
    EXPECT_EQ(testing_support::f_bytes(lock_file_), held);

    { ASSERT_EQ(InstanceLock(folder_).state(), State::Held); }
    EXPECT_EQ(QFileInfo(lock_file_).ownerId(), c.owner->uid);
    EXPECT_EQ(QFileInfo(lock_file_).groupId(), users_->group("dict"));
    EXPECT_FALSE(f_kernel_lets(left, lock_file_, R_OK));
    EXPECT_TRUE(f_kernel_lets(carol_, lock_file_, R_OK | W_OK));
    const Probe after = f_probe(folder_, &alice_);
    EXPECT_EQ(after.state, State::Held) << after.error.toStdString();
  }
}

}  // namespace

// Whoever may write the folder may put under the lock's name any file they can move: alice, its
// owner, moves in a file closed to her (another user's, 0600) from a folder she may write. Root's
// start gives a file of one who may not write the folder to the folder's owner; a member's start
// gives a file of that member's own the folder's group and access; root's running copy takes such
// a file put in place of its own as root's start does. Each empties the file before anyone else
// is let in: alice, reading it over and over all the while, gets in and never finds a byte of what
// it held, and it then holds the holder's number alone. Thirty rounds each: a start is over in
// moments, and a reader may miss one.
TEST_F(SharedFolder, AFoundLockFileIsEmptiedBeforeAnyoneElseIsLetIn) {
  // No digit and no line end: the holder's number has none of its bytes.
  const QByteArray secret = "the-secret-words-of-its-owner-kept-from-everyone-else";
  constexpr int kRounds = 30;
  enum class Start { Root, Member, RunningCopy };
  struct Case {
    const char* what;
    Start start;
    const TestUser* owner;  // the moved file's
  };
  const Case cases[] = {
      {"root's start over a file of one who may not write the folder", Start::Root, &eve_},
      {"a member's start over a file of the member's own", Start::Member, &bob_},
      {"root's running copy over a file of one who may not write the folder", Start::RunningCopy, &eve_},
  };
  s_folder(alice_, "dict", 02775);
  const QString drop = dir_.path() + "/drop";
  ASSERT_TRUE(QDir().mkdir(drop));
  ASSERT_EQ(::chmod(QFile::encodeName(drop).constData(), 0777), 0);
  const QByteArray moved = QFile::encodeName(drop + "/secret");
  const QByteArray lock_path = QFile::encodeName(lock_file_);
  // The secret file of `owner`, moved in by alice.
  const auto s_moved_in = [&](const TestUser& owner) {
    QFile file(drop + "/secret");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(secret) == secret.size());
    file.close();
    ASSERT_EQ(::chown(moved.constData(), owner.uid, owner.gid), 0);
    ASSERT_EQ(::chmod(moved.constData(), 0600), 0);
    const std::function<bool()> become = alice_.f_become();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(become() && ::rename(moved.constData(), lock_path.constData()) == 0 ? 0 : 1);
    int status = 1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "alice moves the file in";
    ASSERT_EQ(QFileInfo(lock_file_).ownerId(), owner.uid);
  };
  const auto f_held_text = [&] {
    QFile file(lock_file_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unread>");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(lock_file_);
    testing_support::FileReadLoop reader(alice_.f_become(), lock_path, secret);
    ASSERT_TRUE(reader.running());
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(round);
      qint64 holder = 0;
      std::unique_ptr<InstanceLock> copy;
      std::unique_ptr<ProbeRun> member;
      if (c.start == Start::RunningCopy) {
        copy = std::make_unique<InstanceLock>(folder_);
        ASSERT_EQ(copy->state(), State::Held);
      }
      s_moved_in(*c.owner);
      switch (c.start) {
        case Start::Root:
          copy = std::make_unique<InstanceLock>(folder_);
          ASSERT_EQ(copy->state(), State::Held) << copy->error().toStdString();
          holder = ::getpid();
          break;
        case Start::Member:
          member = std::make_unique<ProbeRun>(folder_, &bob_, true);
          ASSERT_EQ(member->probe().state, State::Held) << member->probe().error.toStdString();
          holder = member->pid();
          break;
        case Start::RunningCopy:
          ASSERT_TRUE(copy->f_file_kept());
          holder = ::getpid();
          break;
      }
      EXPECT_TRUE(reader.f_read_beyond(reader.reads())) << "alice may read the lock file";
      EXPECT_EQ(f_held_text(), QByteArray::number(holder) + "\n");
    }
    EXPECT_FALSE(reader.secret_seen());
  }
}
