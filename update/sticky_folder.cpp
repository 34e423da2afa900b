#include "sticky_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <optional>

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
  // The superuser is named once, whoever else it is.
  QStringList who;
  if (file.st_uid != sticky->st_uid && file.st_uid != 0)
    who << "ファイルの所有者（" + f_user_name(file.st_uid) + "）";
  if (sticky->st_uid != 0) who << "フォルダの所有者（" + f_user_name(sticky->st_uid) + "）";
  return (who << "root").join("か");
}

QString f_who_may_replace(const QByteArray& folder, const QByteArray& path) {
  if (faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) == 0) return QString();
  return f_who_may_remove(folder, path);
}
