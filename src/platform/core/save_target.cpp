#include "platform/core/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

#include "platform/core/file_hooks.h"
#include "platform/core/folders_above.h"
#include "platform/core/install_mounts.h"
#include "platform/core/install_tree.h"
#include "platform/core/mount_root.h"
#include "platform/place/file_place.h"

namespace platform {

namespace {

// As the kernel follows links in a path.
constexpr int kMaxLinks = 40;

// A name of its own for the new file, short enough to fit beside any name the folder takes, in
// the folder itself, so that the rename replaces within one file system.
QByteArray f_temp_name() {
  QByteArray temp = ".nelvo-save-";
  for (int i = 0; i < 6; ++i) temp += static_cast<char>('a' + QRandomGenerator::global()->bounded(26));
  return temp;
}

// Whether this process may write the file `name` in `folder`: 0, or the kernel's reason (EACCES,
// EROFS). The name ends its links already, so AT_EACCESS alone: with it the C library asks the
// older call, which heeds access lists too, where the kernel lacks faccessat2 (ENOSYS). A
// system-call filter that refuses faccessat2 (EPERM) gets the older call asked here, which
// answers for the real ids, the same as the effective ones in a process that is not set-id.
// Where neither answers, 0: the write itself decides and tells its own failure.
int f_write_refused(int folder, const char* name) {
  if (::faccessat(folder, name, W_OK, AT_EACCESS) == 0) return 0;
  int error = errno;
  if (error == EPERM && ::getuid() == ::geteuid() && ::getgid() == ::getegid())
    error = ::syscall(SYS_faccessat, folder, name, W_OK) == 0 ? 0 : errno;
  return error == ENOSYS || error == EPERM ? 0 : error;
}

constexpr char kAccessList[] = "system.posix_acl_access";

// The access list of the file `name` in `folder`, not following a link: true with `list` empty
// when it has none; false, errno set, when it cannot be read. Reached through the folder held
// open, as the kernel shows it in /proc: a path-only name can be looked at without reading it.
bool f_access_list_read(int folder, const QByteArray& name, QByteArray* list) {
  const QByteArray path = "/proc/self/fd/" + QByteArray::number(folder) + '/' + name;
  for (;;) {
    const ssize_t size = ::lgetxattr(path.constData(), kAccessList, nullptr, 0);
    if (size < 0) {
      list->clear();
      return errno == ENODATA || errno == EOPNOTSUPP;
    }
    list->resize(size);
    const ssize_t got = ::lgetxattr(path.constData(), kAccessList, list->data(), list->size());
    if (got >= 0) {
      list->resize(got);
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// Gives the new file open as `fd` what it keeps of the file `name` of status `old` in `folder`:
// its group where the user may give it (else the user's own stays), its access list (none where
// it had none, whatever the folder's default list gave) and its mode, in that order, since a
// change of group clears set-id bits and an access list sets the permission bits. Root's Save
// keeps the owner too, as the kernel lets root alone: a file root saves for a user stays one that
// user may write. False, errno set, on a failure the kernel did not mean as "not yours to give".
bool s_kept_from(int fd, int folder, const QByteArray& name, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM && errno != EINVAL) return false;
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM && errno != EINVAL)
      return false;
  }
  QByteArray list;
  if (!f_access_list_read(folder, name, &list)) return false;
  if (!list.isEmpty() ? ::fsetxattr(fd, kAccessList, list.constData(), list.size(), 0) != 0
                      : ::fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && errno != EOPNOTSUPP)
    return false;
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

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
  else if (found.error != 0)
    error_ = found.error;  // what was not read may be where the file lies: Unusable
  else
    verdict_ = Verdict::Writable;
}

void SaveTarget::s_judge_again() {
  if (verdict_ != Verdict::Writable) return;
  verdict_ = Verdict::Unusable;
  s_judge();
}

SaveTarget::Written SaveTarget::f_write(const QByteArray& bytes) {
  s_judge_again();
  if (verdict_ != Verdict::Writable) return {false, verdict_ == Verdict::Unusable ? error_ : 0};
  const int folder = folder_.get();
  struct stat old {};
  const bool exists = ::fstatat(folder, name_.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  // A file its user may not write is not theirs to replace, though the folder would let the
  // rename through: the kernel's answer for this user and this file (root where it lets root).
  if (exists) {
    if (const int refused = f_write_refused(folder, name_.constData())) return {false, refused};
  }
  const bool replaces = exists && S_ISREG(old.st_mode);
  QByteArray temp;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    temp = f_temp_name();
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
           (!replaces || s_kept_from(fd, folder, name_, old));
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
