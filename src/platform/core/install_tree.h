// The installation as the kernel shows it now: every folder and every other file in it or below
// it, known by device and inode. A name elsewhere that leads into the installation (a link, a
// bind mount of one of its folders or files, a hard link) shows the same device and inode, so a
// Save compares what it would write into or replace with these, whatever path led it there.
#pragma once

#include <sys/stat.h>

#include <QString>
#include <set>
#include <utility>

namespace platform {

class InstallTree {
 public:
  // Whether `st` (from stat or fstat) is one of the installation's folders, the folder itself
  // included.
  bool f_folder(const struct stat& st) const { return folders_.count(f_id(st)) > 0; }
  // Whether `st` is one of the installation's files (anything not a folder).
  bool f_file(const struct stat& st) const { return files_.count(f_id(st)) > 0; }

 private:
  friend InstallTree f_install_tree(const QString& installation);
  using Id = std::pair<dev_t, ino_t>;
  static Id f_id(const struct stat& st) { return {st.st_dev, st.st_ino}; }
  void s_walk(int folder, int depth);

  std::set<Id> folders_;
  std::set<Id> files_;
};

// Lists the installation folder `installation`, reached as f_folder_open reaches it (the folder
// locked through its own descriptor), and every folder below it, each opened from the one above
// without following a link; a mount below it is entered. A folder that cannot be opened counts
// with what is known of it: itself, not what it holds. Empty when the installation folder cannot
// be opened: then nothing of it can be written over.
InstallTree f_install_tree(const QString& installation);

}  // namespace platform
