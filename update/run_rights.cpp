#include "run_rights.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/place/may_act.h"

namespace {

// A user the rights are judged for: this process, or another user by number.
struct TUser {
  uid_t uid = 0;
  std::vector<gid_t> groups;
  bool self = false;
};

TUser f_self() { return TUser{geteuid(), {}, true}; }

// `uid` with the groups the user database gives it; none for a number without a name.
TUser f_user(uid_t uid) {
  TUser user{uid, {}, false};
  const passwd* entry = getpwuid(uid);
  if (entry == nullptr) return user;
  int count = 64;
  user.groups.resize(static_cast<size_t>(count));
  if (getgrouplist(entry->pw_name, entry->pw_gid, user.groups.data(), &count) < 0) {
    user.groups.resize(static_cast<size_t>(count));
    if (getgrouplist(entry->pw_name, entry->pw_gid, user.groups.data(), &count) < 0) count = 0;
  }
  user.groups.resize(static_cast<size_t>(count));
  return user;
}

// Whether `user` may access `path` (of status `st`) for `mask` (R_OK, W_OK, X_OK).
bool f_user_access(const TUser& user, const QByteArray& path, const struct stat& st, int mask) {
  if (user.self) return platform::f_act_refused(AT_FDCWD, path.constData(), mask) == 0;
  // Root searches every folder and runs a file that anyone may run.
  if (user.uid == 0) return (mask & X_OK) == 0 || S_ISDIR(st.st_mode) || (st.st_mode & 0111) != 0;
  mode_t bits = st.st_mode & 07;
  if (user.uid == st.st_uid)
    bits = (st.st_mode >> 6) & 07;
  else if (std::find(user.groups.begin(), user.groups.end(), st.st_gid) != user.groups.end())
    bits = (st.st_mode >> 3) & 07;
  return (bits & static_cast<mode_t>(mask)) == static_cast<mode_t>(mask);
}

// Whether the folder `path` holds nothing; false where it cannot be listed.
bool f_folder_empty(const QByteArray& path) {
  DIR* dir = opendir(path.constData());
  if (dir == nullptr) return false;
  bool empty = true;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  closedir(dir);
  return empty;
}

// The folder a need is judged in, and its status.
struct TFolder {
  QByteArray path;
  struct stat st;
};

// Whether `user` may remove or rename the entry of status `entry` in `folder`, or rename another
// over it.
bool f_user_may_unlink(const TUser& user, const TFolder& folder, const struct stat& entry) {
  if (!f_user_access(user, folder.path, folder.st, W_OK | X_OK)) return false;
  return user.self ? !platform::f_sticky_bars_me(folder.st, entry.st_uid)
                   : !platform::f_sticky_bars(folder.st, entry.st_uid, user.uid, user.uid == 0);
}

// The status of what `need` acts on: a read follows links, so one that leads nowhere leaves nothing
// to read; every other act is on the entry itself.
int f_need_stat(const TNeed& need, struct stat& st) {
  return need.act == TAct::Read ? stat(need.path.constData(), &st) : lstat(need.path.constData(), &st);
}

// Whether `user` may remove the entry `path` of status `st` from `folder`, a folder with what it
// holds.
bool f_user_may_remove(const TUser& user, const TFolder& folder, const QByteArray& path,
                       const struct stat& st) {
  if (!f_user_may_unlink(user, folder, st)) return false;
  if (!S_ISDIR(st.st_mode) || f_folder_empty(path)) return true;
  return user.uid == 0 || user.uid == st.st_uid || f_user_access(user, path, st, W_OK | X_OK);
}

bool f_user_may(const TUser& user, const TFolder& folder, const TNeed& need) {
  struct stat st;
  if (f_need_stat(need, st) != 0) {
    // Nothing there: nothing to read or remove, and whoever may write the folder may make it.
    return need.act == TAct::Read || need.act == TAct::Remove ||
           f_user_access(user, folder.path, folder.st, W_OK | X_OK);
  }
  switch (need.act) {
    case TAct::Read:
      return f_user_access(user, need.path, st, R_OK);
    case TAct::Place:
    case TAct::Put:
      // No file is renamed over a folder: the folder goes first, with what it holds.
      if (S_ISDIR(st.st_mode)) return f_user_may_remove(user, folder, need.path, st);
      // Writing over a file of more than one name would write them all (the installed program
      // under a second name too).
      if (need.act == TAct::Put && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
          f_user_access(user, need.path, st, R_OK | W_OK))
        return true;
      return f_user_may_unlink(user, folder, st);
    case TAct::Remove:
      return f_user_may_remove(user, folder, need.path, st);
  }
  return false;
}

// Whether `user`, not this process, may meet `need` for it: for a need to read, let it read the
// file (its owner may change its mode, root reads anything); else do it.
bool f_user_may_for_me(const TUser& user, const TFolder& folder, const TNeed& need) {
  if (need.act != TAct::Read) return f_user_may(user, folder, need);
  struct stat st;
  return user.uid == 0 || f_need_stat(need, st) != 0 || st.st_uid == user.uid;
}

std::optional<TFolder> f_folder(const QByteArray& path) {
  TFolder folder{path, {}};
  if (stat(path.constData(), &folder.st) != 0) return std::nullopt;
  return folder;
}

QString f_user_name(uid_t uid) {
  const passwd* user = getpwuid(uid);
  return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

}  // namespace

QString f_who_may(const QByteArray& folder_path, const std::vector<TNeed>& needs) {
  const std::optional<TFolder> folder = f_folder(folder_path);
  if (!folder) return "root";
  // Whom to ask: the files' owners, the folder's owner, root; each once, this process's user never.
  std::vector<std::pair<uid_t, QString>> asked;
  const auto s_ask = [&](uid_t uid, const QString& role) {
    if (uid == geteuid() ||
        std::any_of(asked.begin(), asked.end(), [uid](const auto& a) { return a.first == uid; }))
      return;
    asked.emplace_back(uid, role);
  };
  for (const TNeed& need : needs) {
    struct stat st;
    if (f_need_stat(need, st) == 0 && st.st_uid != folder->st.st_uid && st.st_uid != 0)
      s_ask(st.st_uid, "ファイルの所有者（" + f_user_name(st.st_uid) + "）");
  }
  if (folder->st.st_uid != 0)
    s_ask(folder->st.st_uid, "フォルダの所有者（" + f_user_name(folder->st.st_uid) + "）");
  s_ask(0, "root");
  QStringList who;
  for (const auto& [uid, role] : asked) {
    const TUser user = f_user(uid);
    if (std::all_of(needs.begin(), needs.end(),
                    [&](const TNeed& need) { return f_user_may_for_me(user, *folder, need); }))
      who << role;
  }
  return who.join("か");
}

TRunRights f_run_rights(const QByteArray& folder_path, const std::vector<TNeed>& needs) {
  const std::optional<TFolder> folder = f_folder(folder_path);
  if (!folder) return {};
  const TUser self = f_self();
  std::vector<TNeed> barred;
  for (const TNeed& need : needs)
    if (!f_user_may(self, *folder, need)) barred.push_back(need);
  if (barred.empty()) return {};
  // A file of its own it may not read, this process may let itself read.
  if (std::all_of(barred.begin(), barred.end(),
                  [&](const TNeed& need) { return f_user_may_for_me(self, *folder, need); }))
    return {barred.front(), QString()};
  return {barred.front(), f_who_may(folder_path, barred)};
}

bool f_refused_by_rights(const QByteArray& folder, int error, const std::vector<TNeed>& needs) {
  return error == EPERM && f_run_rights(folder, needs).barred.has_value();
}
