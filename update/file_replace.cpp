#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "file_step_hook.h"
#include "own_files.h"

namespace {

// Read in blocks of this many bytes.
constexpr std::size_t c_copy_block = 512;

// Writes the temporary file through `fill` and closes it; false on any failure.
bool f_temp_fill(int fd, mode_t mode, const std::function<bool(std::FILE*)>& fill) {
  std::FILE* temp = fdopen(fd, "wb");
  if (!temp) {
    close(fd);
    return false;
  }
  // The data must be on disk before the rename, or a crash could leave an empty file behind.
  bool ok = fill(temp) && std::fflush(temp) == 0 && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  if (std::fclose(temp) != 0) ok = false;
  return ok;
}

// Copies the rest of `source` into `temp`; false on any read or write failure.
bool f_copy_stream(std::FILE* source, std::FILE* temp) {
  char buffer[c_copy_block];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, source);
    if (n > 0 && std::fwrite(buffer, 1, n, temp) != n) return false;
    if (n < sizeof buffer) return std::feof(source) && !std::ferror(source);
  }
}

// What a target held before s_files_place replaced it, to put it back.
struct TPlaced {
  QByteArray backup;  // the old file under another name; empty when there was none
  bool absent = false;
};

// A complete, synced copy of the regular file `target`, with `mode`, made beside it.
std::optional<QByteArray> f_old_copy(const QByteArray& target, mode_t mode) {
  const int fd = open(target.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::FILE* old_file = fdopen(fd, "rb");
  if (!old_file) {
    close(fd);
    return std::nullopt;
  }
  return f_file_stage_copy(old_file, target, mode);
}

// Keeps `target`'s old file under another name, so that a rename over it can be undone: a second
// link named `backup`, or a copy where the file system makes no second link (FAT, some network
// mounts). A target that does not exist needs none, nor does a folder, which no file can replace.
std::optional<TPlaced> f_old_keep(const QByteArray& target, const QByteArray& backup) {
  struct stat st;
  if (lstat(target.constData(), &st) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return TPlaced{QByteArray(), true};
  }
  if (S_ISDIR(st.st_mode)) return TPlaced{};
  // Not following a symbolic link: the link itself is what the rename replaces.
  if (s_hard_link(target, backup)) return TPlaced{backup, false};
  // A symbolic link is not copied: where links are refused, the placing stops there.
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  const std::optional<QByteArray> copy = f_old_copy(target, st.st_mode & 07777);
  if (!copy) return std::nullopt;
  return TPlaced{*copy, false};
}

// Puts back what `placed` kept of `target`; false when that failed (the backup then stays).
bool s_old_restore(const QByteArray& target, const TPlaced& placed) {
  if (placed.absent) return unlink(target.constData()) == 0;
  if (placed.backup.isEmpty()) return false;
  return s_file_rename(placed.backup, target);
}

}  // namespace

std::optional<QByteArray> f_file_stage(const QByteArray& target, mode_t mode,
                                       const std::function<bool(std::FILE*)>& fill) {
  QByteArray temp_path = f_own_temp_template(target);
  const int fd = mkostemp(temp_path.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (!f_temp_fill(fd, mode, fill)) {
    unlink(temp_path.constData());
    return std::nullopt;
  }
  return temp_path;
}

std::optional<QByteArray> f_file_stage_copy(std::FILE* source, const QByteArray& target, mode_t mode) {
  std::optional<QByteArray> temp =
      f_file_stage(target, mode, [source](std::FILE* out) { return f_copy_stream(source, out); });
  if (std::fclose(source) != 0 && temp) {
    unlink(temp->constData());
    temp.reset();
  }
  return temp;
}

bool s_file_replace(const QByteArray& target, mode_t mode, const std::function<bool(std::FILE*)>& fill) {
  const std::optional<QByteArray> temp = f_file_stage(target, mode, fill);
  if (!temp) return false;
  if (!s_file_rename(*temp, target)) {
    unlink(temp->constData());
    return false;
  }
  return true;
}

TPlaceOutcome s_files_place(const std::vector<TStagedFile>& staged) {
  // Every old file is kept before the first rename; the last one to be replaced needs no
  // backup, since nothing is renamed after it.
  std::vector<TPlaced> placed;
  bool ok = true;
  for (std::size_t i = 0; ok && i + 1 < staged.size(); ++i) {
    const std::optional<TPlaced> kept = f_old_keep(staged[i].target, f_own_backup_name(staged[i].temp));
    if (kept) placed.push_back(*kept);
    ok = kept.has_value();
  }
  std::size_t renamed = 0;
  while (ok && renamed < staged.size()) {
    ok = s_file_rename(staged[renamed].temp, staged[renamed].target);
    if (ok) ++renamed;
  }
  TPlaceOutcome outcome{ok, {}};
  if (!ok) {
    for (std::size_t i = renamed; i < staged.size(); ++i) unlink(staged[i].temp.constData());
    for (std::size_t i = 0; i < renamed; ++i) {
      if (s_old_restore(staged[i].target, placed[i])) continue;
      outcome.left_new.push_back(staged[i].target);
      // A backup that cannot be renamed back is left: it is the only old copy until the next
      // run, which completes the update.
      placed[i].backup.clear();
    }
  }
  // Once everything is in place, or put back, the backups are only leftovers; one that cannot be
  // removed does not undo the placing.
  for (const TPlaced& p : placed)
    if (!p.backup.isEmpty()) unlink(p.backup.constData());
  return outcome;
}
