#include "platform/core/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

#include "platform/core/file_hooks.h"
#include "platform/core/folders_above.h"
#include "platform/core/install_tree.h"
#include "platform/core/mount_root.h"
#include "platform/place/file_place.h"

namespace platform {

namespace {

// As the kernel follows links in a path.
constexpr int kMaxLinks = 40;

QByteArray f_temp_name(const QByteArray& name) {
  QByteArray temp = name + ".nelvo-rewrite-";
  for (int i = 0; i < 6; ++i) temp += static_cast<char>('a' + QRandomGenerator::global()->bounded(26));
  return temp;
}

}  // namespace

SaveTarget::SaveTarget(const QString& chosen, const QString& installation) : chosen_(chosen) {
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
  s_judge(installation);
}

void SaveTarget::s_judge(const QString& installation) {
  InstallSought sought;
  // The folder written into, and what leads up from it: a folder of the installation that its
  // listing does not reach (too deep, or one its user may not list) is still below it. A bind
  // mount on the installation's device may show such a folder elsewhere: what leads up from its
  // source counts too, and a source that cannot be told is refused as a folder that cannot be
  // opened, since it may lie in the installation.
  struct stat install {};
  const std::optional<dev_t> device = ::stat(QFile::encodeName(installation).constData(), &install) == 0
                                          ? std::optional(install.st_dev)
                                          : std::nullopt;
  FoldersAbove above = f_folders_above(folder_.get(), device);
  if (above.error != 0) {
    error_ = above.error;
    return;
  }
  sought.folders = std::move(above.folders);
  struct stat target {};
  if (::fstatat(folder_.get(), name_.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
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
  else
    verdict_ = Verdict::Writable;
}

SaveTarget::Written SaveTarget::f_write(const QByteArray& bytes) {
  if (verdict_ != Verdict::Writable) return {false, verdict_ == Verdict::Unusable ? error_ : 0};
  const int folder = folder_.get();
  struct stat old {};
  const bool exists = ::fstatat(folder, name_.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  // A file its user may not write is not theirs to replace, though the folder would let the
  // rename through: the kernel's answer for this user and this file (root where it lets root).
  if (exists && ::faccessat(folder, name_.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
    return {false, errno};
  const bool replaces = exists && S_ISREG(old.st_mode);
  QByteArray temp;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    temp = f_temp_name(name_);
    fd = ::openat(folder, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return {false, errno};
  // The first step that fails, and the system's reason when it gave one.
  int error = 0;
  const auto step = [&error](FileStep hook, const auto& call) {
    if (f_fault_step(hook)) return false;
    errno = 0;
    if (call()) return true;
    error = errno;
    return false;
  };
  bool ok = step(FileStep::Write, [&] {
    return f_fd_write_all(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
           (!replaces || ::fchmod(fd, old.st_mode & 07777) == 0);
  });
  ok = ok && step(FileStep::Flush, [&] { return ::fsync(fd) == 0; });
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  ok = ok && step(FileStep::Rename,
                  [&] { return ::renameat(folder, temp.constData(), folder, name_.constData()) == 0; });
  if (!ok) {
    ::unlinkat(folder, temp.constData(), 0);
    return {false, error};
  }
  // The new name on the disk; a file system that cannot sync folders has it all the same.
  ::fsync(folder);
  return {true, 0};
}

}  // namespace platform
