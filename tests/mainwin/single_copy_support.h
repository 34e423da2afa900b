// What the single-copy process tests share: a second start and what it said, and processes of the
// user nobody, which reach the names of any user.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>

#include "common/test_users.h"
#include "mainwin/program_process.h"

namespace testing_support {

// What a second start came to: whether it ended by itself, its status and what it said.
struct SecondStart {
  bool ended = false;
  int status = -1;
  QString errors;
};

// A second start made at once, whatever the running copy is doing.
inline SecondStart f_second_start_at_once(const ProgramInstall& inst, const QStringList& arguments = {}) {
  Program second(inst.f_environment(), arguments);
  SecondStart result;
  result.ended = second.f_ended_within(120000);
  result.status = second.process().exitCode();
  result.errors = second.f_errors();
  return result;
}

// The running copy, unless stopped, is called once it is idle.
inline SecondStart f_second_start(const ProgramInstall& inst, const QStringList& arguments = {}) {
  EXPECT_TRUE(testing_support::f_programs_idle()) << "the running copy stayed busy";
  return f_second_start_at_once(inst, arguments);
}

// What nelvo itself said on standard error, line by line, without what the toolkit and the browser
// engine said there.
inline QStringList f_own_lines(const QString& errors) {
  QStringList own;
  for (const QString& line : errors.split('\n'))
    if (line.startsWith("nelvo: ")) own << line;
  return own;
}

// What a second start says when the running copy answered.
inline QString f_answered(const ProgramInstall& inst) {
  return "nelvo: already running on " + inst.folder() + "; its window comes to the front\n";
}

// The user nobody, or 0 when there is none.
inline uid_t f_nobody() {
  const passwd* user = ::getpwnam("nobody");
  return user != nullptr ? user->pw_uid : 0;
}

inline bool f_nobody_tested() { return ::geteuid() == 0 && f_nobody() != 0; }

// Becomes the user nobody; system calls only, for a child of the threaded test program.
inline bool f_nobody_become() {
  const uid_t nobody = f_nobody();
  return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

// Becomes the user `uid` in the group `gid` alone; system calls only, for a child of the threaded
// test program.
inline std::function<bool()> f_user_becomes(uid_t uid, gid_t gid) {
  return [uid, gid] { return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0; };
}

// Lets every user reach the installation and read the settings that name it.
inline void s_open_to_all(const ProgramInstall& inst) {
  const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
  for (const QString& folder : {inst.config_folder(), inst.config_folder() + "/Orvandelle",
                                QFileInfo(inst.folder()).path(), inst.folder()})
    ASSERT_TRUE(QFile::setPermissions(folder, open)) << folder.toStdString();
  ASSERT_TRUE(QFile::setPermissions(inst.ini(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
}

// Gives the installation and its settings to the user `uid` (group `gid`), whose programs then
// run as its owner's, with a home of their own.
inline void s_given_to(const ProgramInstall& inst, uid_t uid, gid_t gid) {
  s_open_to_all(inst);
  for (const QString& path : {inst.folder(), inst.config_folder()})
    ASSERT_EQ(QProcess::execute("chown", {"-R", QStringLiteral("%1:%2").arg(uid).arg(gid), path}), 0);
}

// The environment of a program of another user than the test's: its home is the settings folder.
inline QProcessEnvironment f_user_environment(const ProgramInstall& inst) {
  QProcessEnvironment env = inst.f_environment();
  env.insert("HOME", inst.config_folder());
  env.remove("XDG_RUNTIME_DIR");
  return env;
}

// The environment of a start of `inst` with the tests' shim preloaded (fixtures/start_shim.cpp),
// doing what its `setting` says with `value`.
inline QProcessEnvironment f_shim_environment(const ProgramInstall& inst, const QString& setting,
                                              const QString& value) {
  QProcessEnvironment env = inst.f_environment();
  env.insert("LD_PRELOAD", f_reachable_program(QStringLiteral(NELVO_START_SHIM)));
  env.insert(setting, value);
  // A sanitizer's runtime comes after the shim then; it works all the same.
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
  return env;
}

// An abstract socket address, as the program makes it from a name.
struct RawName {
  sockaddr_un address{};
  socklen_t length = 0;
};

inline RawName f_raw_name(const QString& name) {
  const QByteArray bytes = QFile::encodeName(name);
  RawName raw;
  raw.address.sun_family = AF_UNIX;
  std::memcpy(raw.address.sun_path + 1, bytes.constData(), bytes.size());
  raw.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + bytes.size());
  return raw;
}

// A child process of the user nobody, for as long as the test lets it run: it runs `ready`, tells
// the test whether that succeeded and, if so, runs `then` (by default it waits). Both make system
// calls only: the test program has threads. Its pid once it is ready; 0 when it is not.
inline pid_t f_nobody_child(const std::function<bool()>& ready, const std::function<void()>& then = {}) {
  return f_user_child(TestUser{f_nobody(), f_nobody(), {}}, ready, then);
}

// Kills a process the test started and waits for its end.
inline void s_end(pid_t process) {
  ::kill(process, SIGKILL);
  ::waitpid(process, nullptr, 0);
}

}  // namespace testing_support
