#include "platform/place/file_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/place/file_kept.h"
#include "platform/place/may_act.h"

namespace platform {

int (*g_place_fsync)(int fd) = ::fsync;

namespace {

// Attempts at a free temporary name before giving up; another file under a random name is rare.
constexpr int kNameTries = 100;
constexpr std::size_t kCopyBlock = 512;

// A file system that cannot sync a folder says so with EINVAL; its renames are as safe as it makes
// them, and the placing goes on.
constexpr int kFolderSyncUnsupported = EINVAL;

// False, with errno set, when the gate fails the step.
bool f_step(const PlaceGate& gate, PlaceStep step, const QByteArray& path) {
  const int error = gate ? gate(step, path) : 0;
  if (error != 0) errno = error;
  return error == 0;
}

// Whether the file system refused the mode itself rather than this caller.
bool f_modes_unsupported(int error) { return error == ENOSYS || error == ENOTSUP || error == EPERM; }

// Gives the open file `mode`. Where the file system keeps no modes, the file passes when it has
// the `needed_access` rights anyway.
StageFailure f_mode_set(int fd, const QByteArray& temp, const NewFile& file, const PlaceGate& gate) {
  if (f_step(gate, PlaceStep::Mode, file.target) && ::fchmod(fd, file.mode) == 0) return StageFailure::None;
  if (!f_modes_unsupported(errno)) return StageFailure::Write;
  if (file.needed_access != 0 && f_act_refused(file.folder, temp.constData(), file.needed_access) != 0)
    return StageFailure::Access;
  return StageFailure::None;
}

// Writes and syncs the new file; the data must be on disk before the rename, or a crash could
// leave an empty file in the target's place.
// The owner is given before the mode: a change of owner may clear the set-user and set-group bits.
// A file that keeps an old one's rights gets them once its bytes are written (file_kept.h).
StageFailure f_temp_fill(int fd, const QByteArray& temp, const NewFile& file, const PlaceGate& gate) {
  if (file.keeps != nullptr) {
    if (!f_step(gate, PlaceStep::Write, file.target) || !file.fill(fd)) return StageFailure::Write;
    const KeptGiven given = f_kept_give(fd, *file.keeps);
    errno = given.error;
    if (given.error != 0) return StageFailure::Write;
  } else {
    if (!s_fd_owner_set(fd, file.owner)) return StageFailure::Write;
    const StageFailure mode = f_mode_set(fd, temp, file, gate);
    if (mode != StageFailure::None) return mode;
    if (!f_step(gate, PlaceStep::Write, file.target) || !file.fill(fd)) return StageFailure::Write;
  }
  if (!f_step(gate, PlaceStep::Flush, file.target) || g_place_fsync(fd) != 0) return StageFailure::Write;
  return StageFailure::None;
}

// Copies what is left of `source` into `fd`.
bool f_fd_copy(int source, int fd) {
  char buffer[kCopyBlock];
  for (;;) {
    const ssize_t n = ::read(source, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!f_fd_write_all(fd, buffer, static_cast<std::size_t>(n))) return false;
  }
}

// What a target held before it was replaced, to put it back.
struct Kept {
  QByteArray backup;    // the old file under its backup name; empty when there was none
  bool absent = false;  // no file was there
};

// A complete, synced copy of the regular file `target` under `backup`, with its mode as far as the
// file system keeps one.
bool f_old_copy(int folder, const QByteArray& target, const QByteArray& backup, mode_t mode,
                const PlaceGate& gate) {
  const int source = ::openat(folder, target.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (source < 0) return false;
  const int fd = ::openat(folder, backup.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    ::close(source);
    return false;
  }
  const NewFile copy{target,       mode,  0, [source](int out) { return f_fd_copy(source, out); },
                     std::nullopt, folder};
  // Only the mode goes through the gate: the copy is part of keeping the old file, not one of
  // the writes the caller counts.
  const PlaceGate mode_gate = [&gate](PlaceStep step, const QByteArray& path) {
    return step == PlaceStep::Mode && gate ? gate(step, path) : 0;
  };
  bool ok = f_temp_fill(fd, backup, copy, mode_gate) == StageFailure::None;
  if (::close(fd) != 0) ok = false;
  ::close(source);
  if (!ok) ::unlinkat(folder, backup.constData(), 0);
  return ok;
}

QByteArray f_folder_of(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  return slash == 0 ? QByteArray("/") : path.left(slash);
}

// Whether this process could remove again a second name of the file `st` beside `target` (in
// `folder`): in a
// folder with the sticky bit only the file's owner, the folder's owner or the superuser may, and a
// name it could not remove would stay behind every placing the folder then refuses it.
bool f_second_name_removable(int folder, const QByteArray& target, const struct stat& st) {
  struct stat holder {};
  if (::fstatat(folder, f_folder_of(target).constData(), &holder, 0) != 0) return false;
  return !f_sticky_bars_me(holder, st.st_uid);
}

// Keeps `target`'s old file under the backup name of `temp`, so that the rename over it can be
// undone: a second link, or a copy where the file system makes none (FAT, some network mounts) or
// where this process could not remove the link again.
// A target that does not exist needs none, nor does a folder, which no rename replaces.
std::optional<Kept> f_old_keep(int folder, const QByteArray& target, const QByteArray& temp,
                               const PlaceGate& gate) {
  struct stat st {};
  if (::fstatat(folder, target.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return Kept{QByteArray(), true};
  }
  if (S_ISDIR(st.st_mode)) return Kept{};
  const QByteArray backup = f_backup_name(temp);
  // Not following a symbolic link: the link itself is what the rename replaces. A copy is this
  // process's own, and goes again whatever the folder allows.
  if (f_second_name_removable(folder, target, st) && f_step(gate, PlaceStep::Link, backup) &&
      ::linkat(folder, target.constData(), folder, backup.constData(), 0) == 0)
    return Kept{backup, false};
  // A symbolic link is not copied: where links are refused, the placing stops there.
  if (!S_ISREG(st.st_mode) || !f_old_copy(folder, target, backup, st.st_mode & 07777, gate))
    return std::nullopt;
  return Kept{backup, false};
}

bool f_rename(int folder, const QByteArray& from, const QByteArray& to, const PlaceGate& gate,
              PlaceStep step = PlaceStep::Rename) {
  return f_step(gate, step, to) && ::renameat(folder, from.constData(), folder, to.constData()) == 0;
}

// Puts back what `kept` held of `target`; false when that failed.
bool f_old_restore(int folder, const QByteArray& target, const Kept& kept, const PlaceGate& gate) {
  if (kept.absent) return ::unlinkat(folder, target.constData(), 0) == 0;
  if (kept.backup.isEmpty()) return false;
  return f_rename(folder, kept.backup, target, gate, PlaceStep::PutBack);
}

// The renames reach the disk only with their folder's own entry. The first folder that could not
// be synced, or empty.
QByteArray f_folders_sync(const std::vector<StagedFile>& staged, const PlaceGate& gate) {
  std::vector<QByteArray> folders;
  std::vector<int> folder_fds;
  QByteArray unsynced;
  for (const StagedFile& file : staged) {
    int error = 0;
    if (file.folder != AT_FDCWD) {
      if (std::find(folder_fds.begin(), folder_fds.end(), file.folder) != folder_fds.end()) continue;
      folder_fds.push_back(file.folder);
      error = f_fd_folder_sync(file.folder, file.target, gate);
    } else {
      const QByteArray folder = f_folder_of(file.target);
      if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
      folders.push_back(folder);
      error = f_folder_sync(folder, gate);
    }
    if (error != 0 && unsynced.isEmpty())
      unsynced = file.folder != AT_FDCWD ? file.target : f_folder_of(file.target);
  }
  return unsynced;
}

}  // namespace

int f_temp_create(int folder, const QByteArray& target, const PlaceMark& mark, mode_t mode,
                  QByteArray& temp) {
  for (int i = 0; i < kNameTries; ++i) {
    temp = f_marked_temp_name(target, mark);
    const int fd = ::openat(folder, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return fd;
    if (fd < 0) continue;
    struct stat st {};
    if (::fstatat(folder, f_backup_name(temp).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
      return fd;
    ::close(fd);
    ::unlinkat(folder, temp.constData(), 0);
  }
  errno = EEXIST;
  return -1;
}

int f_fd_folder_sync(int fd, const QByteArray& label, const PlaceGate& gate) {
  if (!f_step(gate, PlaceStep::FolderSync, label)) return errno == kFolderSyncUnsupported ? 0 : errno;
  const int error = g_place_fsync(fd) == 0 ? 0 : errno;
  return error == kFolderSyncUnsupported ? 0 : error;
}

int f_folder_sync(const QByteArray& folder, const PlaceGate& gate) {
  if (!f_step(gate, PlaceStep::FolderSync, folder)) return errno == kFolderSyncUnsupported ? 0 : errno;
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // The gate has seen the step already.
  const int error = f_fd_folder_sync(fd, folder, {});
  ::close(fd);
  return error;
}

bool f_rights_refused(int error) {
  return error == EPERM || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

int f_fd_group_give(int fd, gid_t gid) {
  if (::fchown(fd, static_cast<uid_t>(-1), gid) == 0) return 0;
  return f_rights_refused(errno) ? 0 : errno;
}

int f_fd_owner_give(int fd, const FileOwner& owner) { return f_fd_owner_given(fd, owner).error; }

OwnerGiven f_fd_owner_given(int fd, const FileOwner& owner) {
  if (::fchown(fd, owner.uid, owner.gid) == 0) return {};
  const int refusal = errno;
  if (!f_rights_refused(refusal)) return {refusal};
  return {f_fd_group_give(fd, owner.gid), refusal == EOPNOTSUPP || refusal == ENOSYS};
}

bool s_fd_owner_set(int fd, const std::optional<FileOwner>& owner) {
  if (!owner) return true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (st.st_uid == owner->uid && st.st_gid == owner->gid) return true;
  const int error = f_fd_owner_give(fd, *owner);
  errno = error;
  return error == 0;
}

bool f_fd_write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

Staged f_file_stage(const NewFile& file, const PlaceMark& mark, const PlaceGate& gate) {
  QByteArray temp;
  const int fd = f_temp_create(file.folder, file.target, mark, file.mode, temp);
  if (fd < 0) return {QByteArray(), StageFailure::Write, errno};
  StageFailure failure = f_temp_fill(fd, temp, file, gate);
  int error = failure != StageFailure::None ? errno : 0;
  if (::close(fd) != 0 && failure == StageFailure::None) {
    failure = StageFailure::Write;
    error = errno;
  }
  if (failure != StageFailure::None) {
    ::unlinkat(file.folder, temp.constData(), 0);
    return {QByteArray(), failure, error};
  }
  return {temp, StageFailure::None, 0};
}

PlaceOutcome s_files_place(const std::vector<StagedFile>& staged, const PlaceGate& gate) {
  PlaceOutcome outcome;
  // Every old file is kept before the first rename; the last one to be replaced needs no backup,
  // since nothing is renamed after it.
  std::vector<Kept> kept;
  for (std::size_t i = 0; i + 1 < staged.size(); ++i) {
    const std::optional<Kept> old = f_old_keep(staged[i].folder, staged[i].target, staged[i].temp, gate);
    if (!old) {
      outcome.error = errno;
      for (std::size_t k = 0; k < kept.size(); ++k)
        if (!kept[k].backup.isEmpty()) ::unlinkat(staged[k].folder, kept[k].backup.constData(), 0);
      for (const StagedFile& s : staged) ::unlinkat(s.folder, s.temp.constData(), 0);
      outcome.failed = i;
      return outcome;
    }
    kept.push_back(*old);
  }
  std::size_t renamed = 0;
  while (renamed < staged.size() &&
         f_rename(staged[renamed].folder, staged[renamed].temp, staged[renamed].target, gate))
    ++renamed;
  outcome.placed = renamed == staged.size();
  outcome.failed = renamed;
  if (!outcome.placed) outcome.error = errno;
  for (std::size_t i = 0; !outcome.placed && i < renamed; ++i) {
    // A backup that cannot be renamed back is the only old copy: it stays, and so do the new
    // files not placed, which tell a later run that this target is newer than the rest.
    if (!f_old_restore(staged[i].folder, staged[i].target, kept[i], gate))
      outcome.left_new.push_back(staged[i].target);
    kept[i].backup.clear();
  }
  outcome.unsynced = f_folders_sync(staged, gate);
  if (outcome.left_new.empty())
    for (std::size_t i = renamed; i < staged.size(); ++i)
      ::unlinkat(staged[i].folder, staged[i].temp.constData(), 0);
  // Once every file is in place, or put back, the backups are only leftovers; one that cannot be
  // removed does not undo the placing.
  for (std::size_t k = 0; k < kept.size(); ++k)
    if (!kept[k].backup.isEmpty()) ::unlinkat(staged[k].folder, kept[k].backup.constData(), 0);
  return outcome;
}

}  // namespace platform
