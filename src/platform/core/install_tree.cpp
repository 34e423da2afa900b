#include "platform/core/install_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

#include "platform/core/locked_folder.h"

namespace platform {

namespace {

// Folders below the installation, at most, each held open while the ones below it are listed.
constexpr int kMaxDepth = 128;

// File systems whose folder entries carry the inode number a stat of the file shows: ext2/3/4,
// XFS, Btrfs, tmpfs, F2FS. Elsewhere (FAT makes numbers up as it reads a folder, a FUSE file
// system may give none) a file is told by a stat of its own.
constexpr long long kEntryInodeTrue[] = {0xEF53, 0x58465342, 0x9123683E, 0x01021994, 0xF2F52010};

bool f_entry_inode_true(int folder) {
  struct statfs fs {};
  if (::fstatfs(folder, &fs) != 0) return false;
  for (const long long type : kEntryInodeTrue)
    if (static_cast<long long>(fs.f_type) == type) return true;
  return false;
}

struct DirClose {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

class Search {
 public:
  explicit Search(const InstallSought& sought)
      : folders_(sought.folders.begin(), sought.folders.end()), file_(sought.file) {}

  // The folder known as `st`, and listed through `listing` (a description of its own, which the
  // listing reads and closes) when that is open, `depth` levels below the installation folder.
  void s_folder(const struct stat& st, FolderFd listing, int depth);

  InstallFound found;

 private:
  // The folder `name` in the folder open as `parent`.
  void s_below(int parent, const char* name, int depth);
  // Part of a listing left unread for `error` (none when 0); the first reason is kept.
  void s_unread(int error) {
    if (found.error == 0) found.error = error;
  }

  const std::set<FileId> folders_;
  const std::optional<FileId> file_;
  // Folders listed already: a folder mounted twice in the tree is listed once.
  std::set<FileId> seen_;
};

void Search::s_below(int parent, const char* name, int depth) {
  constexpr int kFlags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const int fd = ::openat(parent, name, O_RDONLY | kFlags);
  FolderFd listing(fd, fd < 0 ? errno : 0);
  // One its user may not read is still known by what a path-only descriptor shows, and what lies
  // below it by what leads up from a folder there. One that fails otherwise (a failing disk, no
  // descriptors left) leaves its part unread; one gone or swapped for a link since it was listed
  // holds nothing.
  const int error = listing.error();
  if (error != 0 && error != EACCES && error != EPERM && error != ENOENT && error != ENOTDIR &&
      error != ELOOP)
    s_unread(error);
  const FolderFd known = listing.ok() ? FolderFd() : FolderFd(::openat(parent, name, O_PATH | kFlags), 0);
  struct stat st {};
  if (::fstat(listing.ok() ? listing.get() : known.get(), &st) != 0) return;
  s_folder(st, std::move(listing), depth);
}

void Search::s_folder(const struct stat& st, FolderFd listing, int depth) {
  // Known by what a descriptor shows: a folder mounted over shows the mount's root.
  if (folders_.count(f_file_id(st)) > 0) {
    found.folder = true;
    return;
  }
  if (!seen_.insert(f_file_id(st)).second || !listing.ok() || depth > kMaxDepth) return;
  const bool files = file_ && file_->first == st.st_dev;
  const bool by_entry = files && f_entry_inode_true(listing.get());
  DIR* opened = ::fdopendir(listing.get());
  if (opened == nullptr) {
    s_unread(errno);
    return;
  }
  listing.release();
  const std::unique_ptr<DIR, DirClose> dir(opened);
  const int fd = ::dirfd(opened);
  for (;;) {
    // The end of the listing and a listing cut short both give no entry: only errno tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(opened);
    if (entry == nullptr) {
      s_unread(errno);
      return;
    }
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    unsigned char type = entry->d_type;
    struct stat file {};
    const bool stated = type == DT_UNKNOWN || (files && !by_entry && type != DT_DIR);
    if (stated) {
      // A name gone since it was listed holds nothing.
      if (::fstatat(fd, name, &file, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) s_unread(errno);
        continue;
      }
      type = S_ISDIR(file.st_mode) ? DT_DIR : DT_REG;
    }
    if (type == DT_DIR) {
      s_below(fd, name, depth + 1);
      if (found.folder) return;
    } else if (files && (stated ? f_file_id(file) == *file_ : entry->d_ino == file_->second)) {
      found.file = true;
    }
  }
}

}  // namespace

InstallFound f_install_find(const QString& installation, const InstallSought& sought) {
  Search search(sought);
  const FolderFd top = f_folder_open(installation);
  struct stat st {};
  if (!top.ok() || ::fstat(top.get(), &st) != 0) return search.found;
  // Read through a description of its own: the folder's descriptor may share its offset with the
  // locked folder's.
  search.s_folder(st, FolderFd(::openat(top.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), 0), 0);
  return search.found;
}

}  // namespace platform
