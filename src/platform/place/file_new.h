// A new file that is whole before it has its name: made under a marked temporary name in the
// folder, given its owner, group and mode, then linked under its name without replacing anything,
// and the temporary name removed. Whoever opens the name finds the file with the owner and mode
// meant, never one a killed process left half made (another owner, mode 0600), which a user who
// may not give files away could neither open nor take over.
//
// What a caller must know:
// - The file is made in the folder open as `folder_fd` (O_RDONLY|O_DIRECTORY), relative to it, so
//   a folder renamed or replaced by a link meanwhile does not move it. `name` is a bare name.
// - A file of that name already there is never replaced: EEXIST. Open it as it is instead.
// - The owner and group are given as far as this process may: both, else the group alone (a
//   member of the folder's group), else the file keeps those of the process. The mode is chosen
//   from the file once owned, so that group rights go only to the group the file has; so is the
//   access a caller gives instead. The file is made 0600: a folder's default access list, which
//   the new file takes, then lets no one else in until its access is given.
// - Where the file system keeps no hard links (FAT: link fails with EPERM or EOPNOTSUPP; some
//   network and FUSE file systems say ENOSYS, EXDEV or EMLINK), the name itself is made with an
//   exclusive create: FAT keeps no owners or modes either, so a kill leaves nothing half given.
// - A process killed before the link leaves only the temporary, named with `mark` (see
//   place_mark.h); one killed between the link and the removal leaves the temporary as a second
//   name of the file. Either is a marked leftover that s_marked_leftovers_drop removes. A caller
//   that counts a file's links (st_nlink) does not count such second names as other files. A
//   temporary that cannot be removed stays as such a leftover; the file is made all the same.
// - `gate` sees each step (Create, Owner, Mode, Link, Remove) with the bare name the step makes
//   or changes, and may fail it as the system would; empty lets every step run.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <functional>
#include <optional>

#include "platform/place/file_place.h"
#include "platform/place/place_mark.h"

namespace platform {

struct FileRights {
  // Given as far as this process may (see above); nothing: the process's own.
  std::optional<FileOwner> owner = std::nullopt;
  // The mode for the file as it was made and owned.
  std::function<mode_t(const struct stat& file)> mode;
  // Where set, gives the file open as `fd`, as it was made and owned, its access in place of
  // `mode` (an access list, which a mode alone would narrow); 0, or the error.
  std::function<int(int fd, const struct stat& file)> access = nullptr;
};

struct FileMade {
  int fd = -1;    // open O_RDWR|O_CLOEXEC on the file under its name, the caller's to close
  int error = 0;  // when fd < 0: the failed step's error number, EEXIST when the name is taken
};

FileMade f_file_made_whole(int folder_fd, const QByteArray& name, const FileRights& rights,
                           const PlaceMark& mark, const PlaceGate& gate);

}  // namespace platform
