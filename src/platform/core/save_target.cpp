#include "platform/core/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/core/file_hooks.h"
#include "platform/place/file_place.h"

namespace platform {

namespace {

// As the kernel follows links in a path.
constexpr int kMaxLinks = 40;
// Folders above a target, at most: deeper ones are not told from a loop.
constexpr int kMaxDepth = 4096;

bool f_same(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the folder open as `fd`, or one above it, is `install`. Walks up by "..", which no name
// in a path can make lead elsewhere. Closes `fd`.
bool f_below(int fd, const struct stat& install) {
  for (int depth = 0; fd >= 0 && depth < kMaxDepth; ++depth) {
    struct stat here {};
    if (::fstat(fd, &here) != 0) break;
    if (f_same(here, install)) {
      ::close(fd);
      return true;
    }
    const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat above {};
    const bool top = up < 0 || ::fstat(up, &above) != 0 || f_same(above, here);
    ::close(fd);
    fd = up;
    if (top) break;
  }
  if (fd >= 0) ::close(fd);
  return false;
}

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
    if (links == kMaxLinks) return;
    QByteArray buffer(4096, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer.data(), buffer.size());
    if (n <= 0 || n >= buffer.size()) return;
    const QString to = QFile::decodeName(buffer.left(n));
    path = QDir::isAbsolutePath(to) ? to : QFileInfo(path).path() + u'/' + to;
  }
  through_link_ = links > 0;
  // A name ending in "/" names the folder it ends in.
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  const QFileInfo info(path);
  name_ = QFile::encodeName(info.fileName());
  folder_fd_ = ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Told by the folder's own name, as the kernel reached it.
  const QString folder = QFileInfo(info.path()).canonicalFilePath();
  written_ = folder.isEmpty() || name_ == "." || name_ == ".." ? path : QDir(folder).filePath(info.fileName());
  if (folder_fd_ < 0 || name_.isEmpty()) return;
  s_judge(installation);
}

SaveTarget::~SaveTarget() {
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

void SaveTarget::s_judge(const QString& installation) {
  struct stat install {};
  // Without the installation folder nothing of it can be written over.
  if (::stat(QFile::encodeName(installation).constData(), &install) == 0) {
    struct stat target {};
    const bool exists = ::fstatat(folder_fd_, name_.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    if ((exists && f_same(target, install)) || f_below(::dup(folder_fd_), install)) {
      verdict_ = Verdict::Installation;
      return;
    }
  }
  verdict_ = Verdict::Writable;
}

bool SaveTarget::write(const QByteArray& bytes) {
  if (verdict_ != Verdict::Writable) return false;
  struct stat old {};
  const bool replaces = ::fstatat(folder_fd_, name_.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISREG(old.st_mode);
  QByteArray temp;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    temp = f_temp_name(name_);
    fd = ::openat(folder_fd_, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return false;
  bool ok = !f_fault_step(FileStep::Write) && f_fd_write_all(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (ok && replaces) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && !f_fault_step(FileStep::Flush) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && !f_fault_step(FileStep::Rename) &&
       ::renameat(folder_fd_, temp.constData(), folder_fd_, name_.constData()) == 0;
  if (!ok) {
    ::unlinkat(folder_fd_, temp.constData(), 0);
    return false;
  }
  // The new name on the disk; a file system that cannot sync folders has it all the same.
  ::fsync(folder_fd_);
  return true;
}

}  // namespace platform
