#include "platform/core/install_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <memory>
#include <vector>

#include "platform/core/locked_folder.h"

namespace platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Folders below the installation, at most, each held open while the ones below it are listed.
constexpr int kMaxDepth = 128;

struct DirClose {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// The names of the folder open as `folder`, "." and ".." left out. Read through a description of
// its own: the folder's descriptor may share its offset with the locked folder's.
std::vector<QByteArray> f_names(int folder) {
  std::vector<QByteArray> names;
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  const std::unique_ptr<DIR, DirClose> dir(::fdopendir(fd));
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

}  // namespace

void InstallTree::s_walk(int folder, int depth) {
  for (const QByteArray& name : f_names(folder)) {
    struct stat st {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(st.st_mode)) {
      files_.insert(f_id(st));
      continue;
    }
    const FolderFd below(::openat(folder, name.constData(), kFolderFlags), 0);
    // Opened, the folder is told by what the descriptor shows.
    if (below.ok() && ::fstat(below.get(), &st) != 0) continue;
    // A folder seen already is one mounted twice in the tree: its contents are known.
    if (!folders_.insert(f_id(st)).second || !below.ok() || depth == kMaxDepth) continue;
    s_walk(below.get(), depth + 1);
  }
}

InstallTree f_install_tree(const QString& installation) {
  InstallTree tree;
  const FolderFd top = f_folder_open(installation);
  struct stat st {};
  if (!top.ok() || ::fstat(top.get(), &st) != 0) return tree;
  tree.folders_.insert(InstallTree::f_id(st));
  tree.s_walk(top.get(), 0);
  return tree;
}

}  // namespace platform
