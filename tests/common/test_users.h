// Users and groups of a test's own, made with the system's tools and removed with the object, so
// that tests run at once on one machine never share one. Names carry the test process's number.
// Takes root; `why_not()` says why they could not be made.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <functional>
#include <vector>

namespace testing_support {

// Who a process started as a test user runs as: its user, its own group and its other groups.
struct TestUser {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;

  // Takes these credentials in a started child: system calls only (the test program has threads);
  // false when it could not. The child also goes with the test.
  std::function<bool()> f_become() const {
    return [uid = uid, gid = gid, groups = groups] {
      // The parent's death signal last: a change of user clears it.
      return ::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(gid, gid, gid) == 0 &&
             ::setresuid(uid, uid, uid) == 0 && ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0;
    };
  }
};

// A child process of `as` that runs `ready` once it has become that user and, if that succeeded,
// tells the test so, runs `then` (by default nothing) and waits until killed; both run system
// calls only (the test program has threads). Its pid once it is ready; 0 when it is not.
inline pid_t f_user_child(const TestUser& as, const std::function<bool()>& ready,
                          const std::function<void()>& then = {}) {
  const std::function<bool()> become = as.f_become();
  int told[2];
  if (::pipe(told) != 0) return 0;
  const pid_t child = ::fork();
  if (child == 0) {
    const char answer = become() && ready() ? 'y' : 'n';
    if (::write(told[1], &answer, 1) == 1 && answer == 'y') {
      if (then) then();
      for (;;) ::pause();
    }
    ::_exit(0);
  }
  char answer = 'n';
  const bool ok = child > 0 && ::read(told[0], &answer, 1) == 1 && answer == 'y';
  ::close(told[0]);
  ::close(told[1]);
  if (!ok && child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return ok ? child : 0;
}

class TestUsers {
 public:
  // The groups `groups` and the users `users`, each user with a group of its own name, or where
  // `primary` names one of `groups` that one for all (useradd -N, as some systems make users),
  // and the groups `member_of` gives it (a role: the groups' roles).
  TestUsers(const QStringList& groups, const QStringList& users, const QMap<QString, QStringList>& member_of,
            const QString& primary = {}) {
    if (::geteuid() != 0) {
      why_not_ = "making users takes root";
      return;
    }
    for (const QString& group : groups) {
      if (!f_ran("groupadd", {f_name(group)})) return;
      groups_ << f_name(group);
    }
    for (const QString& user : users) {
      QStringList arguments{"-M", "-s", "/usr/sbin/nologin"};
      arguments << (primary.isEmpty() ? QStringList{"-U"} : QStringList{"-N", "-g", f_name(primary)});
      QStringList in;
      for (const QString& group : member_of.value(user)) in << f_name(group);
      if (!in.isEmpty()) arguments << "-G" << in.join(',');
      if (!f_ran("useradd", arguments << f_name(user))) return;
      users_ << f_name(user);
    }
  }
  ~TestUsers() {
    for (const QString& user : users_) s_removed("userdel", user);
    for (const QString& group : groups_) s_removed("groupdel", group);
  }
  TestUsers(const TestUsers&) = delete;
  TestUsers& operator=(const TestUsers&) = delete;

  QString why_not() const { return why_not_; }

  // The system's name of the role `role`.
  static QString f_name(const QString& role) { return QStringLiteral("nlk%1%2").arg(::getpid()).arg(role); }

  TestUser user(const QString& role) const {
    TestUser user;
    const QByteArray name = f_name(role).toLocal8Bit();
    const passwd* entry = ::getpwnam(name.constData());
    if (entry == nullptr) return user;
    user.uid = entry->pw_uid;
    user.gid = entry->pw_gid;
    int count = 64;
    user.groups.resize(static_cast<size_t>(count));
    if (::getgrouplist(name.constData(), user.gid, user.groups.data(), &count) < 0) count = 0;
    user.groups.resize(static_cast<size_t>(count));
    return user;
  }

  gid_t group(const QString& role) const {
    const struct group* entry = ::getgrnam(f_name(role).toLocal8Bit().constData());
    return entry != nullptr ? entry->gr_gid : 0;
  }

 private:
  // Tried again a while: the user database is locked while another test changes it.
  bool f_ran(const QString& program, const QStringList& arguments) {
    for (int i = 0; i < 50; ++i) {
      QProcess p;
      p.setProcessChannelMode(QProcess::MergedChannels);
      p.start(program, arguments);
      if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        why_not_.clear();
        return true;
      }
      why_not_ = program + " " + arguments.join(' ') + ": " + QString::fromLocal8Bit(p.readAll()).trimmed();
      ::usleep(100000);
    }
    return false;
  }

  // Tried again a while, as f_ran.
  static void s_removed(const QString& program, const QString& name) {
    for (int i = 0; i < 50; ++i) {
      if (QProcess::execute(program, {name}) == 0) return;
      ::usleep(100000);
    }
    std::fprintf(stderr, "%s %s failed\n", qPrintable(program), qPrintable(name));
  }

  QStringList groups_;
  QStringList users_;
  QString why_not_;
};

}  // namespace testing_support
