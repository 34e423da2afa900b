#include "own_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The word that marks a name as the updater's own; no user names a copy this way.
const QByteArray c_own_mark = ".update-tmp-";
// The random part mkostemp(3) puts in place of "XXXXXX": six letters or digits.
constexpr qsizetype c_random_length = 6;
const QByteArray c_backup_suffix = ".old";

bool f_is_random_part(const QByteArray& text) {
  if (text.size() != c_random_length) return false;
  for (const char c : text) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

// Whether `name` of the open folder `dir_fd` is a regular file itself, not a link to one.
bool f_is_regular_file(int dir_fd, const char* name) {
  struct stat st;
  return fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

QByteArray f_own_temp_template(const QByteArray& target) { return target + c_own_mark + "XXXXXX"; }

QByteArray f_own_backup_name(const QByteArray& temp) { return temp + c_backup_suffix; }

bool f_is_own_leftover(const QByteArray& name, const QByteArray& target_name) {
  const QByteArray prefix = target_name + c_own_mark;
  if (!name.startsWith(prefix)) return false;
  QByteArray rest = name.mid(prefix.size());
  if (rest.endsWith(c_backup_suffix)) rest.chop(c_backup_suffix.size());
  return f_is_random_part(rest);
}

void s_own_leftovers_remove(const QByteArray& folder, const std::vector<QByteArray>& target_names) {
  DIR* dir = opendir(folder.constData());
  if (!dir) return;
  const int dir_fd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    const QByteArray name = entry->d_name;
    bool own = false;
    for (const QByteArray& target_name : target_names) own = own || f_is_own_leftover(name, target_name);
    // unlinkat without AT_REMOVEDIR removes no folder, and a link put in its place meanwhile is
    // removed itself, never what it points to.
    if (own && f_is_regular_file(dir_fd, name.constData())) unlinkat(dir_fd, name.constData(), 0);
  }
  closedir(dir);
}
