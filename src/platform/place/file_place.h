// Whole-file placing, the one implementation behind nelvo's rewrites of its files and the
// updater's copies: a new file is written beside its target under a marked name, synced, and
// renamed over the target, so that a reader sees the old file or the whole new one, never a part.
// Several files are placed together, all or none. QtCore and the C library only: the updater, a
// program of its own, links it without nelvo's widgets.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

#include "platform/place/place_mark.h"

namespace platform {

struct KeptFrom;

// PutBack is the rename of a backup over its target after a later rename failed. Create, Owner
// and Remove are the steps of a new file made whole under a temporary name (file_new.h): its
// making, the owner given to it, and the temporary name's removal once the file is linked.
enum class PlaceStep { Write, Flush, Mode, Link, Rename, PutBack, FolderSync, Create, Owner, Remove };

// Called before each step with the path the step writes, makes or renames over (the folder, for
// FolderSync). An error number fails the step as the system would; 0 lets it run. Tests fail or
// stop steps here; an empty gate lets every step run.
using PlaceGate = std::function<int(PlaceStep step, const QByteArray& path)>;

// Every sync of the placing, of its new files and of their folders, goes through here: fsync(2),
// unless a test puts an observer in its place to see the syncs themselves (the gate sees only that
// a step was reached) or to fail one as a disk would.
extern int (*g_place_fsync)(int fd);

// The owner and group a new file is given.
struct FileOwner {
  uid_t uid = 0;
  gid_t gid = 0;
};

// A file to be written in place of `target`: a path, or with `folder` a bare name in the folder
// open as that descriptor, which every step then goes through (a folder renamed or replaced by
// then does not move the file).
struct NewFile {
  QByteArray target;
  mode_t mode = 0644;
  // Where the file system keeps no modes (setting one fails with ENOSYS, ENOTSUP or EPERM, as on
  // FAT): the access(2) rights (R_OK, W_OK, X_OK) the new file must have all the same, or it is
  // not placed. Elsewhere a mode that cannot be set fails the file.
  int needed_access = 0;
  // Writes the whole content to the open file; false on any failure.
  std::function<bool(int fd)> fill;
  // The owner and group to give the new file, as far as this process may (a process that is not
  // the superuser, or a file system without owners, leaves them as the file was made); nothing
  // keeps those of the process.
  std::optional<FileOwner> owner = std::nullopt;
  int folder = AT_FDCWD;
  // The file the new one replaces, whose rights it keeps (file_kept.h) in place of `owner` and
  // `mode`, given after its bytes; `mode` is then only the one it is made with
  // (f_kept_create_mode). Null: `owner` and `mode`, given before.
  const KeptFrom* keeps = nullptr;
};

// Whether a change of a file's owner, group or mode failed as "not this process's to give" (EPERM,
// EINVAL for an id the file system cannot hold) or as a file system that keeps none (EOPNOTSUPP,
// ENOSYS, as some FUSE file systems answer): the file keeps what it has, and that is no failure.
bool f_rights_refused(int error);

// Gives the open file `owner` and its group as far as this process may: both, else the group
// alone (one the process is in), else neither. 0, or an error other than a refusal.
int f_fd_owner_give(int fd, const FileOwner& owner);
// As f_fd_owner_give, and whether the file system keeps no owners at all (it refused the change
// as unsupported, EOPNOTSUPP or ENOSYS): there nobody's owner or group can be kept.
struct OwnerGiven {
  int error = 0;
  bool unkept = false;
};
OwnerGiven f_fd_owner_given(int fd, const FileOwner& owner);
// Gives the open file the group `gid` as far as this process may; 0, or an error other than a
// refusal.
int f_fd_group_give(int fd, gid_t gid);

// As f_fd_owner_give, false on an error other than a refusal. No owner: nothing to do.
bool s_fd_owner_set(int fd, const std::optional<FileOwner>& owner);

enum class StageFailure { None, Write, Access };

struct Staged {
  QByteArray temp;  // the complete new file beside its target; empty when it could not be made
  StageFailure failure = StageFailure::None;
  int error = 0;  // the failed step's system error; 0 when it gave none
};

// A new file under a marked name beside `target` (place_mark.h) in `folder`, of `mode` as the
// umask and the folder's default access list let it, open for writing, its name in `temp`; -1,
// errno set, when none could be made. The name's backup name is free too: a backup an earlier
// placing left under it may be the only copy of an old file, and the old file kept under it later
// could not be kept.
int f_temp_create(int folder, const QByteArray& target, const PlaceMark& mark, mode_t mode, QByteArray& temp);

// Writes `file` to a new file beside its target, named with `mark`, with its mode, and syncs it.
// On failure nothing is left behind and the target is untouched. The temporary name is relative to
// file.folder, as the target is.
Staged f_file_stage(const NewFile& file, const PlaceMark& mark, const PlaceGate& gate);

// Writes all of `bytes` to `fd`; false on any failure.
bool f_fd_write_all(int fd, const char* bytes, std::size_t size);

// Syncs the folder `folder`, so that its renames and removals reach the disk; 0, or the error
// number of the open or the sync. A file system that cannot sync folders passes.
int f_folder_sync(const QByteArray& folder, const PlaceGate& gate);
// As f_folder_sync, for the folder open as `fd`, `label` naming it to the gate.
int f_fd_folder_sync(int fd, const QByteArray& label, const PlaceGate& gate);

// The temporary file and its target, both relative to `folder` (see NewFile).
struct StagedFile {
  QByteArray temp;
  QByteArray target;
  int folder = AT_FDCWD;
};

struct PlaceOutcome {
  bool placed = false;  // every file was renamed into place
  // A folder of the targets whose sync failed (not one whose file system cannot sync folders):
  // its renames may not be on disk yet. Empty when every folder was synced.
  QByteArray unsynced;
  std::size_t failed = 0;  // when not placed, the file whose step failed
  int error = 0;           // when not placed, the failed step's system error; 0 when it gave none
  // After a failure, the targets whose old file could not be put back: they hold the new file,
  // and their backups ("<temp>.old") and the new files not yet placed stay beside them, the only
  // record of the old release until a later placing completes.
  std::vector<QByteArray> left_new;
};

// Renames every staged file over its target, in order, all or none. Each old file but the last is
// first kept under a backup name (a second hard link, or a complete synced copy where the file
// system makes none, or where this process could not remove the link again: another's file in a
// folder with the sticky bit); when a rename fails, the targets already replaced get their old files back,
// or are removed where there was none. The folders of the targets are synced after the renames (a
// folder given as a descriptor through it), and a failed sync is told in PlaceOutcome::unsynced
// (for such a folder, its first target's name), whether the files were placed or put back.
// No temporary file or backup is left, unless putting one back failed (PlaceOutcome::left_new).
PlaceOutcome s_files_place(const std::vector<StagedFile>& staged, const PlaceGate& gate);

}  // namespace platform
