// The calls between a start and the running copy, tried by another user with real processes: a
// flood of calls on the copy's names neither uses up its files nor keeps its user's start from
// reaching it, and a process another user left holding the names (and whatever lock it could take)
// is never taken for the user's running copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <vector>

#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"
#include "platform/instance_lock.h"
#include "platform/instance_socket.h"

namespace {

using testing_support::f_answered;
using testing_support::f_nobody_child;
using testing_support::f_nobody_tested;
using testing_support::f_raw_name;
using testing_support::f_programs_idle;
using testing_support::f_second_start_at_once;
using testing_support::f_waited;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::RawName;
using testing_support::s_end;
using testing_support::SecondStart;

// The names a later start calls the running copy of `inst` by.
std::vector<RawName> f_call_names(const ProgramInstall& inst) {
  const platform::InstanceNames names = platform::f_instance_names(inst.folder());
  std::vector<RawName> raw{f_raw_name(names.folder), f_raw_name(names.path)};
  if (names.spelling != names.path) raw.push_back(f_raw_name(names.spelling));
  return raw;
}

// The files process `pid` has open.
int f_open_files(qint64 pid) {
  return static_cast<int>(
      QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// Connects to `name` without waiting; the socket, or -1.
int f_connected(const RawName& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&name.address), name.length) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Calls `names` as fast as it can for as long as it runs, holding every call it gets until it can
// open no more, then letting all go and going on.
void s_flood(const std::vector<RawName>& names) {
  static int held[1 << 16];
  int count = 0;
  for (;;) {
    for (const RawName& name : names) {
      const int fd = f_connected(name);
      if (fd >= 0) held[count++] = fd;
      if ((fd < 0 && (errno == EMFILE || errno == ENFILE)) || count == (1 << 16)) {
        while (count > 0) ::close(held[--count]);
      }
    }
  }
}

// The copy runs with 400 files at the most. Two processes of another user call it without end and
// hold what they get; the copy keeps only a few of their files, and its user's start reaches it
// all the same.
TEST(SingleCopyCalls, AnotherUsersFloodLeavesTheCopyItsFilesAndItsCalls) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  Program first(inst.f_environment(), {}, [] {
    const rlimit files{400, 400};
    return ::setrlimit(RLIMIT_NOFILE, &files) == 0;
  });
  ASSERT_TRUE(inst.f_shown()) << first.f_errors().toStdString();
  const std::vector<RawName> names = f_call_names(inst);
  // Idle before the flood: during it the copy is busy hanging up, which is what is tested.
  ASSERT_TRUE(f_programs_idle()) << "the running copy stayed busy";
  std::vector<pid_t> flooders;
  for (int i = 0; i < 2; ++i) {
    const pid_t flooder = f_nobody_child([] { return true; }, [&names] { s_flood(names); });
    ASSERT_NE(flooder, 0);
    flooders.push_back(flooder);
  }
  // Long enough for the flood to use up 400 files many times over.
  QThread::msleep(2000);
  const SecondStart second = f_second_start_at_once(inst);
  const int files = f_open_files(first.pid());
  for (const pid_t flooder : flooders) s_end(flooder);
  EXPECT_TRUE(second.ended);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.errors, f_answered(inst));
  EXPECT_LT(files, 300);
  EXPECT_TRUE(first.running());
}

// A process of another user takes whatever lock of the installation it can, binds the names the
// user's start calls, hands all of it to a child that answers every call as a copy would, and
// ends. The lock table may still name the process that ended, and the calls' credentials carry its
// number. No nelvo of the user runs, so a start never says that one came to the front: it runs,
// or it refuses.
TEST(SingleCopyCalls, AHolderLeftByAnotherUserIsNoCopy) {
  if (!f_nobody_tested()) GTEST_SKIP() << "takes root and a user nobody";
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  const QString parent = QFileInfo(inst.folder()).path();
  ASSERT_TRUE(QFile::setPermissions(parent, QFile::permissions(parent) | QFile::ReadOther | QFile::ExeOther));
  std::vector<QByteArray> paths{QFile::encodeName(inst.folder())};
  for (const QFileInfo& entry :
       QDir(inst.folder())
           .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
    paths.push_back(QFile::encodeName(entry.absoluteFilePath()));
  const std::vector<RawName> names = f_call_names(inst);
  int handed[2];
  ASSERT_EQ(::pipe(handed), 0);
  const pid_t left = f_nobody_child(
      [&] {
        for (const QByteArray& path : paths) {
          const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd < 0) continue;
          ::flock(fd, LOCK_EX | LOCK_NB);
          struct flock range {};
          range.l_type = F_RDLCK;
          range.l_whence = SEEK_SET;
          ::fcntl(fd, F_OFD_SETLK, &range);
        }
        std::vector<pollfd> listeners;
        for (const RawName& name : names) {
          const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
          if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&name.address), name.length) != 0 ||
              ::listen(fd, 16) != 0)
            return false;
          listeners.push_back({fd, POLLIN, 0});
        }
        const pid_t answering = ::fork();
        if (answering == 0) {
          for (;;) {
            if (::poll(listeners.data(), listeners.size(), -1) <= 0) continue;
            for (const pollfd& listener : listeners) {
              if (!(listener.revents & POLLIN)) continue;
              const int call = ::accept(listener.fd, nullptr, nullptr);
              char request = 0;
              if (call >= 0 && ::read(call, &request, 1) == 1) platform::f_byte_send(call, 'Y');
              if (call >= 0) ::close(call);
            }
          }
        }
        return answering > 0 && ::write(handed[1], &answering, sizeof(answering)) == sizeof(answering);
      },
      [] { ::_exit(0); });
  ::close(handed[1]);
  ASSERT_NE(left, 0);
  pid_t answering = 0;
  ASSERT_EQ(::read(handed[0], &answering, sizeof(answering)), static_cast<ssize_t>(sizeof(answering)));
  ::close(handed[0]);
  // Gone, not waiting for its parent: the system has forgotten it.
  ASSERT_EQ(::waitpid(left, nullptr, 0), left);

  Program start(inst.f_environment(), {});
  const bool settled =
      f_waited([&] { return !start.running() || QFileInfo::exists(inst.folder() + "/blank.htm"); });
  s_end(answering);
  ASSERT_TRUE(settled) << start.f_errors().toStdString();
  if (start.running()) return;
  EXPECT_EQ(start.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(start.process().exitCode(), 1) << start.f_errors().toStdString();
  EXPECT_FALSE(start.f_errors().contains("comes to the front")) << start.f_errors().toStdString();
}

// The running copy is killed while a second start calls it: connected to it, but before it
// answers (the start is held right after connecting, until the copy has ended). The second start
// then runs, as one made just after the copy quit does.
TEST(SingleCopyCalls, ACopyKilledDuringTheCallLeavesTheStartToRun) {
  ProgramInstall inst;
  ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
  auto first = std::make_unique<Program>(inst.f_environment(), QStringList());
  ASSERT_TRUE(inst.f_shown()) << first->f_errors().toStdString();
  ASSERT_TRUE(f_programs_idle()) << "the running copy stayed busy";
  QTemporaryDir scratch;
  const QString gate = scratch.path() + "/gate";
  ASSERT_TRUE(testing_support::s_put(gate, QByteArray()));
  Program second(testing_support::f_shim_environment(inst, "NELVO_SHIM_PEER_GATE", gate), {});
  ASSERT_TRUE(f_waited([&] { return QFileInfo::exists(gate + ".reached") || !second.running(); }))
      << second.f_errors().toStdString();
  first->process().kill();
  ASSERT_TRUE(first->process().waitForFinished(30000));
  first.reset();
  ASSERT_TRUE(QFile::remove(gate));
  EXPECT_TRUE(f_waited([&] {
    return testing_support::f_lock_holders(inst.folder()).contains(second.pid()) || !second.running();
  }));
  EXPECT_TRUE(second.running()) << second.f_errors().toStdString();
  EXPECT_EQ(testing_support::f_own_lines(second.f_errors()), QStringList());
}

}  // namespace
