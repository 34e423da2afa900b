#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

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

// What a target held before s_files_place replaced it, to put it back.
struct TPlaced {
  QByteArray backup;  // a second link to the old file; empty when there was none
  bool absent = false;
};

// Keeps a second link to `target`'s old file under `backup`, so that a rename over it can be
// undone. A target that does not exist needs none, nor does a folder, which no file can replace.
std::optional<TPlaced> f_old_keep(const QByteArray& target, const QByteArray& backup) {
  struct stat st;
  if (lstat(target.constData(), &st) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return TPlaced{QByteArray(), true};
  }
  if (S_ISDIR(st.st_mode)) return TPlaced{};
  // Not following a symbolic link: the link itself is what the rename replaces.
  if (linkat(AT_FDCWD, target.constData(), AT_FDCWD, backup.constData(), 0) != 0) return std::nullopt;
  return TPlaced{backup, false};
}

// Puts back what `placed` kept of `target`; false when that failed (the backup then stays).
bool s_old_restore(const QByteArray& target, const TPlaced& placed) {
  if (placed.absent) return unlink(target.constData()) == 0;
  if (placed.backup.isEmpty()) return false;
  return std::rename(placed.backup.constData(), target.constData()) == 0;
}

}  // namespace

std::optional<QByteArray> f_file_stage(const QByteArray& target, mode_t mode,
                                       const std::function<bool(std::FILE*)>& fill) {
  QByteArray temp_path = target + ".XXXXXX";
  const int fd = mkostemp(temp_path.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (!f_temp_fill(fd, mode, fill)) {
    unlink(temp_path.constData());
    return std::nullopt;
  }
  return temp_path;
}

bool s_file_replace(const QByteArray& target, mode_t mode, const std::function<bool(std::FILE*)>& fill) {
  const std::optional<QByteArray> temp = f_file_stage(target, mode, fill);
  if (!temp) return false;
  if (std::rename(temp->constData(), target.constData()) != 0) {
    unlink(temp->constData());
    return false;
  }
  return true;
}

bool s_files_place(const std::vector<TStagedFile>& staged) {
  // Every old file is kept before the first rename; the last one to be replaced needs no
  // backup, since nothing is renamed after it.
  std::vector<TPlaced> placed;
  bool ok = true;
  for (std::size_t i = 0; ok && i + 1 < staged.size(); ++i) {
    const std::optional<TPlaced> kept = f_old_keep(staged[i].target, staged[i].temp + ".old");
    if (kept) placed.push_back(*kept);
    ok = kept.has_value();
  }
  std::size_t renamed = 0;
  while (ok && renamed < staged.size()) {
    ok = std::rename(staged[renamed].temp.constData(), staged[renamed].target.constData()) == 0;
    if (ok) ++renamed;
  }
  if (!ok) {
    for (std::size_t i = renamed; i < staged.size(); ++i) unlink(staged[i].temp.constData());
    for (std::size_t i = 0; i < renamed; ++i) {
      // A backup that cannot be renamed back is left for the user: it is the only old copy.
      if (!s_old_restore(staged[i].target, placed[i])) placed[i].backup.clear();
    }
  }
  // Once everything is in place, or put back, the second links are only leftovers; one that
  // cannot be removed does not undo the placing.
  for (const TPlaced& p : placed)
    if (!p.backup.isEmpty()) unlink(p.backup.constData());
  return ok;
}
