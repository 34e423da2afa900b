#include "sticky_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

bool f_may_remove(const QByteArray& folder, const QByteArray& path) {
  return !f_sticky_for_me(folder) || !f_others(path);
}

bool f_sticky_barred(const QByteArray& folder, const std::vector<QByteArray>& targets) {
  return f_sticky_for_me(folder) && std::any_of(targets.begin(), targets.end(), f_others);
}

bool f_sticky_refused(const QByteArray& folder, int error) {
  return error == EPERM && f_sticky_for_me(folder);
}

QString f_folder_owner_name(const QByteArray& folder) {
  struct stat st;
  if (stat(folder.constData(), &st) != 0) return QString();
  const passwd* user = getpwuid(st.st_uid);
  return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(st.st_uid);
}
