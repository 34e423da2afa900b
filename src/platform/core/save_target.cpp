#include "platform/core/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "platform/core/counted_gate.h"
#include "platform/core/folders_above.h"
#include "platform/core/install_mounts.h"
#include "platform/core/install_tree.h"
#include "platform/core/mount_root.h"
#include "platform/place/file_replace.h"
#include "platform/place/may_act.h"

namespace platform {

namespace {

// As the kernel follows links in a path.
constexpr int kMaxLinks = 40;

// The Save's temporary files: the word and six letters, a name short enough to fit beside any
// name the folder takes, in the folder itself, so that the rename replaces within one file system.
const PlaceMark kSaveMark{".nelvo-save-", false};

// Whether this process may save `name` in the folder open as `folder`: make its temporary there
// and rename it over the name (write and search on the folder), and, where the name holds a file,
// write that file, which is not theirs to replace otherwise though the folder would let the rename
// by. 0, or the kernel's reason.
int f_save_refused(int folder, const char* name, bool exists) {
  if (const int refused = f_act_refused(folder, ".", W_OK | X_OK)) return refused;
  return exists ? f_act_refused(folder, name, W_OK) : 0;
}

// What the last check before the rename gives when the target is no longer Writable and the
// system gave no reason (it has come to lie in the installation): the verdict tells it, not this.
constexpr int kJudgedAgain = EPERM;

}  // namespace

SaveTarget::SaveTarget(const QString& chosen, const QString& installation)
    : installation_(installation), chosen_(chosen) {
  // The chosen name's own links, followed one by one: a dangling one leads to the file it names.
  // Each ".." is left to the kernel, which takes it from the folder a link really leads to.
  QString path = chosen;
  int links = 0;
  for (;; ++links) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (links == kMaxLinks) {
      error_ = ELOOP;
      return;
    }
    QByteArray buffer(4096, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer.data(), buffer.size());
    if (n <= 0 || n >= buffer.size()) {
      error_ = n < 0 ? errno : ENAMETOOLONG;
      return;
    }
    const QString to = QFile::decodeName(buffer.left(n));
    path = QDir::isAbsolutePath(to) ? to : QFileInfo(path).path() + u'/' + to;
  }
  through_link_ = links > 0;
  // A name ending in "/" names the folder it ends in.
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  const QFileInfo info(path);
  name_ = QFile::encodeName(info.fileName());
  const int fd = ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  folder_ = FolderFd(fd, fd < 0 ? errno : 0);
  // Told by the folder's own name, as the kernel reached it.
  const QString folder = QFileInfo(info.path()).canonicalFilePath();
  written_ =
      folder.isEmpty() || name_ == "." || name_ == ".." ? path : QDir(folder).filePath(info.fileName());
  if (!folder_.ok()) {
    error_ = folder_.error();
    return;
  }
  if (name_.isEmpty()) {
    error_ = EISDIR;
    return;
  }
  s_judge();
}

void SaveTarget::s_judge() {
  const QString& installation = installation_;
  InstallSought sought;
  // The folder written into, and what leads up from it: a folder of the installation that its
  // listing does not reach (too deep, or one its user may not list) is still below it. A bind
  // mount of a file system that may show the installation (its own, or one mounted inside it) may
  // show such a folder elsewhere: what leads up from its source counts too; a source no mount
  // shows counts by where the table of mounts puts it; and a source that cannot be told is refused
  // as a folder that cannot be opened, since it may lie in the installation.
  struct stat install {};
  const std::optional<dev_t> device = ::stat(QFile::encodeName(installation).constData(), &install) == 0
                                          ? std::optional(install.st_dev)
                                          : std::nullopt;
  InstallMounts mounts(installation);
  FoldersAbove above = f_folders_above(folder_.get(), mounts, device);
  if (above.inside) {
    verdict_ = Verdict::Installation;
    return;
  }
  if (above.error != 0) {
    error_ = above.error;
    return;
  }
  sought.folders = std::move(above.folders);
  struct stat target {};
  const bool exists = ::fstatat(folder_.get(), name_.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists) {
    if (S_ISDIR(target.st_mode)) sought.folders.push_back(f_file_id(target));
    // With one link and no mount on it, the file's only name is in the folder judged above.
    else if (target.st_nlink > 1 || f_mount_root(folder_.get(), name_.constData()) != MountRoot::No)
      sought.file = f_file_id(target);
  }
  const InstallFound found = f_install_find(installation, sought);
  if (found.folder)
    verdict_ = Verdict::Installation;
  else if (found.file)
    verdict_ = Verdict::InstallationFile;
  else if (found.error != 0)
    error_ = found.error;  // what was not read may be where the file lies: Unusable
  else if ((error_ = f_save_refused(folder_.get(), name_.constData(), exists)) == 0)
    verdict_ = Verdict::Writable;
}

void SaveTarget::s_judge_again() {
  if (verdict_ != Verdict::Writable) return;
  verdict_ = Verdict::Unusable;
  s_judge();
}

SaveTarget::Written SaveTarget::f_write(const QByteArray& bytes) {
  const auto refused = [this]() -> Written { return {false, verdict_ == Verdict::Unusable ? error_ : 0}; };
  // Judged again before a byte is written, and once more when the new file is complete and synced,
  // just before the rename: a folder moved into the installation meanwhile takes no file.
  s_judge_again();
  if (verdict_ != Verdict::Writable) return refused();
  const int folder = folder_.get();
  const Replaced replaced = f_file_replaced(folder, name_, bytes, kSaveMark, f_counted_step, [this] {
    s_judge_again();
    if (verdict_ == Verdict::Writable) return 0;
    return error_ != 0 ? error_ : kJudgedAgain;
  });
  if (verdict_ != Verdict::Writable) return refused();
  Written written{replaced.ok, replaced.error > 0 ? replaced.error : 0};
  written.access_list = replaced.access_list;
  written.unsynced = replaced.unsynced;
  // Told as the sticky bit's only where its rule bars this user from the file the name still holds:
  // a rename refused for another reason (an append-only file of the user's own) is told as it is.
  struct stat held {};
  struct stat old {};
  written.sticky = replaced.rename_refused && replaced.error == EPERM && ::fstat(folder, &held) == 0 &&
                   ::fstatat(folder, name_.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                   f_sticky_bars_me(held, old.st_uid);
  return written;
}

}  // namespace platform
