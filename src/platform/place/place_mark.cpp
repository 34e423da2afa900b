/*
 * Builds and recognises the marked names of temporary files and their backups, and finds and
 * removes those a run left behind. f_marked_temp_name makes target + word + six random letters,
 * and f_backup_name adds ".old". f_leftover_kind reads a name back from its end. f_marked_in lists
 * a folder's regular files that match, and the drop functions list first, then check each entry
 * again before unlinking it.
 */
#include "platform/place/place_mark.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>

namespace platform {

namespace {

constexpr qsizetype kRandomLength = 6;
const QByteArray kBackupSuffix = ".old";
const QByteArray kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// True only for exactly six ASCII letters, or letters and digits when `digits` is set.
bool f_random_part(QByteArrayView text, bool digits) {
  if (text.size() != kRandomLength) return false;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !(digits && digit)) return false;
  }
  return true;
}

}  // namespace

LeftoverKind f_leftover_kind(const QByteArray& name, const PlaceMark& mark, const QByteArray& target_name) {
  QByteArrayView rest(name);
  const bool backup = rest.endsWith(kBackupSuffix);
  if (backup) rest.chop(kBackupSuffix.size());
  // Parsed from the end: for "a.txt.nelvo-rewrite-AbCdEf.old" with the 15-character word
  // ".nelvo-rewrite-", ".old" is chopped (26 left), random_at is 20 and mark_at is 5, which leaves
  // the target "a.txt".
  const qsizetype random_at = rest.size() - kRandomLength;
  const qsizetype mark_at = random_at - mark.word.size();
  // mark_at < 1 rejects a name with no target before the word, and a name too short to hold the
  // word and the random part.
  if (mark_at < 1 || rest.sliced(mark_at, mark.word.size()) != mark.word) return LeftoverKind::None;
  if (!target_name.isEmpty() && rest.first(mark_at) != target_name) return LeftoverKind::None;
  if (!f_random_part(rest.sliced(random_at), mark.random_digits)) return LeftoverKind::None;
  return backup ? LeftoverKind::Backup : LeftoverKind::Temp;
}

namespace {

// The marked names in the folder open as `fd`, which stays open.
std::vector<QByteArray> f_marked_in(int fd, const PlaceMark& mark,
                                    const std::vector<QByteArray>& target_names) {
  std::vector<QByteArray> leftovers;
  // The listing reads through a descriptor of its own, which closedir closes.
  const int list_fd = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list_fd < 0) return leftovers;
  DIR* dir = ::fdopendir(list_fd);
  if (dir == nullptr) {
    ::close(list_fd);
    return leftovers;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    bool marked = false;
    // With no targets any target matches; otherwise a name counts when it matches any one of them.
    if (target_names.empty()) marked = f_leftover_kind(name, mark, {}) != LeftoverKind::None;
    for (const QByteArray& target : target_names)
      marked = marked || f_leftover_kind(name, mark, target) != LeftoverKind::None;
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW: a link with a marked name is not listed, whatever it points to.
    if (marked && ::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      leftovers.push_back(name);
  }
  ::closedir(dir);
  return leftovers;
}

}  // namespace

std::vector<QByteArray> f_marked_leftovers(const QByteArray& folder, const PlaceMark& mark,
                                           const std::vector<QByteArray>& target_names) {
  // A folder that cannot be opened yields an empty list.
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  std::vector<QByteArray> leftovers = f_marked_in(fd, mark, target_names);
  ::close(fd);
  return leftovers;
}

void s_marked_leftovers_drop(const QByteArray& folder, const PlaceMark& mark,
                             const std::vector<QByteArray>& target_names) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  s_marked_leftovers_drop(fd, mark, target_names);
  ::close(fd);
}

void s_marked_leftovers_drop(int folder_fd, const PlaceMark& mark,
                             const std::vector<QByteArray>& target_names) {
  // Listed first and removed after, which a removal could otherwise disturb. Checked again at
  // removal: a link put in a leftover's place meanwhile stays, and unlinkat without AT_REMOVEDIR
  // removes no folder.
  for (const QByteArray& name : f_marked_in(folder_fd, mark, target_names)) {
    struct stat st {};
    if (::fstatat(folder_fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(folder_fd, name.constData(), 0);
  }
}

QByteArray f_marked_temp_name(const QByteArray& target, const PlaceMark& mark) {
  QByteArray name = target + mark.word;
  for (qsizetype i = 0; i < kRandomLength; ++i)
    name += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(kLetters.size()))];
  return name;
}

// f_leftover_kind strips this suffix again and reports the name as a Backup.
QByteArray f_backup_name(const QByteArray& temp) { return temp + kBackupSuffix; }

}  // namespace platform
