#include "sticky_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>

namespace {

// The status of `folder` when it has the sticky bit and this process is neither its owner nor the
// superuser, who may replace anything there.
std::optional<struct stat> f_sticky_for_me(const QByteArray& folder) {
  struct stat st;
  if (stat(folder.constData(), &st) != 0 || (st.st_mode & S_ISVTX) == 0) return std::nullopt;
  const uid_t me = geteuid();
  if (me == 0 || me == st.st_uid) return std::nullopt;
  return st;
}

// Whether `path` is there and of another user than this process.
bool f_others(const QByteArray& path) {
  struct stat st;
  return lstat(path.constData(), &st) == 0 && st.st_uid != geteuid();
}

QString f_user_name(uid_t uid) {
  const passwd* user = getpwuid(uid);
  return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

// Who may remove or rename a file of `owner` in the folder of status `folder` with the sticky bit:
// the file's owner, the folder's owner and the superuser, each named once.
QString f_who_named(const struct stat& folder, uid_t owner) {
  QStringList who;
  if (owner != folder.st_uid && owner != 0) who << "ファイルの所有者（" + f_user_name(owner) + "）";
  if (folder.st_uid != 0) who << "フォルダの所有者（" + f_user_name(folder.st_uid) + "）";
  return (who << "root").join("か");
}

}  // namespace

bool f_sticky_barred(const QByteArray& folder, const std::vector<QByteArray>& targets) {
  return f_sticky_for_me(folder) && std::any_of(targets.begin(), targets.end(), f_others);
}

bool f_sticky_refused(const QByteArray& folder, int error) {
  return error == EPERM && f_sticky_for_me(folder);
}

QString f_who_may_remove(const QByteArray& folder, const QByteArray& path) {
  const std::optional<struct stat> sticky = f_sticky_for_me(folder);
  struct stat file;
  if (!sticky || lstat(path.constData(), &file) != 0 || file.st_uid == geteuid()) return QString();
  return f_who_named(*sticky, file.st_uid);
}

QString f_who_may_replace(const QByteArray& folder, const std::vector<QByteArray>& paths) {
  const std::optional<struct stat> sticky = f_sticky_for_me(folder);
  if (!sticky) return QString();
  bool barred = false;
  std::set<uid_t> owners;
  for (const QByteArray& path : paths) {
    struct stat file;
    // One that is not there anyone who may write the folder may put there.
    if (lstat(path.constData(), &file) != 0) continue;
    owners.insert(file.st_uid);
    if (file.st_uid != geteuid() && faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) != 0)
      barred = true;
  }
  if (!barred) return QString();
  return f_who_named(*sticky, owners.size() == 1 ? *owners.begin() : sticky->st_uid);
}
