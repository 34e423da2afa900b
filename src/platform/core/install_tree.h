// The installation as the kernel shows it now, searched for what a Save would write into or
// replace: the installation folder and every folder below it, known by device and inode, and the
// names of every other file by inode number. A name elsewhere that leads into the installation (a
// link, a bind mount of one of its folders or files, a hard link) shows the same device and inode.
//
// The listing reads each folder's names and entry types and opens only the folders: a file is
// looked at only when a file is sought, by the inode number its name carries on the file systems
// known to carry the file's own (a stat each elsewhere). A name in the installation that a file
// from elsewhere is mounted on carries the inode of the file under the mount, not the mounted
// one's: that file is not found as the installation's. Replacing it elsewhere changes nothing the
// installation shows, which keeps the file the mount holds.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/core/file_id.h"

namespace platform {

// What a Save looks for.
struct InstallSought {
  // Any of these found as one of the installation's folders.
  std::vector<FileId> folders;
  // A file found under one of its names in the installation; none: no file is looked at.
  std::optional<FileId> file;
};

struct InstallFound {
  bool folder = false;
  bool file = false;
  // Why a folder's listing could not be finished (EIO on a failing disk, a network or FUSE file
  // system), or a name in it not looked at; 0 when all was read. What was not read may hold what
  // was sought: unless it was found elsewhere, whether it is the installation's cannot be told.
  int error = 0;
};

// Lists the installation folder `installation`, reached as f_folder_open reaches it (the folder
// locked through its own descriptor), and every folder below it down to 128 levels, each opened
// from the one above without following a link; a mount below it is entered. A folder its user may
// not list counts with what is known of it: itself, not what it holds; one that cannot be opened
// for another reason (a failing disk), or whose listing fails part-way, is told in `error`, the
// rest read on. Once a sought folder is found the rest is left unread, and `file` may be left
// unfound. Finds nothing when the installation folder cannot be opened: then nothing of it can be
// written over.
InstallFound f_install_find(const QString& installation, const InstallSought& sought);

}  // namespace platform
