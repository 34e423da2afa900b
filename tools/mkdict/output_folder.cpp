/*
 * Stages an installation in a locked folder beside the target, writes every file there, and
 * renames that folder onto the target on commit. s_begin must succeed first: it sets target_,
 * staging_ and staging_lock_, which f_path, s_create and s_commit dereference. Every failure goes
 * through s_fail_at, which keeps only the first message and its source line. Until s_commit turns
 * auto-removal off, destroying the OutputFolder lets QTemporaryDir delete the staging folder.
 */
#include "mkdict/output_folder.h"

#include <QDir>
#include <QFileInfo>

#include "mkdict/output_names.h"
#include "platform/core/paths.h"

namespace mkdict {

namespace {

// Staging folders are named target + this suffix + six random characters, e.g.
// "dict.partial-a1B2c3", so the cleanup can find them by prefix.
const QString kStagingSuffix = QStringLiteral(".partial-");
const QString kStagingLock = QStringLiteral("/mkdict.lock");

// Removes the staging folders beside `target` whose lock no living process holds. A folder
// without the lock file is not one of ours and stays.
void s_remove_stale_staging(const QString& target) {
  const QFileInfo info(target);
  const QDir parent = info.dir();
  const QString prefix = info.fileName() + kStagingSuffix;
  // QDir::Hidden keeps dot-named folders in the listing, so staging folders of a target whose name
  // starts with a dot are found too.
  for (const QString& name : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    if (!name.startsWith(prefix)) continue;
    const QString folder = parent.filePath(name);
    if (!QFileInfo::exists(folder + kStagingLock)) continue;
    QLockFile lock(folder + kStagingLock);
    lock.setStaleLockTime(0);  // stale only when its process is gone, however long it ran
    // A held lock means another run is still writing this folder, so it is left alone.
    if (!lock.tryLock(0)) continue;
    // The lock is released before the removal, so that its file is deleted along with the folder.
    lock.unlock();
    QDir(folder).removeRecursively();
  }
}

}  // namespace

bool OutputFolder::s_begin(const QString& target) {
  target_ = QDir::cleanPath(QDir(target).absolutePath());
  const QFileInfo info(target_);
  // An existing empty folder is accepted; s_commit removes it with rmdir just before the rename.
  if (info.exists() && (!info.isDir() || !QDir(target_).isEmpty()))
    return s_fail(target_ + QStringLiteral(" already exists and is not an empty folder"));
  // The parent must exist both for the staging folder beside the target and for the final rename.
  if (!QDir().mkpath(info.absolutePath()))
    return s_fail(QStringLiteral("cannot create ") + info.absolutePath());
  // Cleanup runs before this run's staging folder exists, so the new folder can never be taken for
  // a stale one.
  s_remove_stale_staging(target_);
  staging_ = std::make_unique<QTemporaryDir>(target_ + kStagingSuffix + QStringLiteral("XXXXXX"));
  if (!staging_->isValid()) return s_fail(QStringLiteral("cannot create a folder beside ") + target_);
  staging_lock_ = std::make_unique<QLockFile>(staging_->path() + kStagingLock);
  staging_lock_->setStaleLockTime(0);
  // Zero stale time, as in the cleanup, so a later run treats this folder as live until this
  // process ends.
  if (!staging_lock_->tryLock(0)) return s_fail(QStringLiteral("cannot lock ") + staging_->path());
  // The installation folder is the user's to write in, not private like a temporary folder.
  QFile::setPermissions(staging_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther);
  if (!QDir(staging_->path()).mkdir(QLatin1String(kDataFolder)))
    return s_fail(QStringLiteral("cannot create the data folder in ") + staging_->path());
  return true;
}

QString OutputFolder::f_path(const QString& name) const {
  // Needs a successful s_begin, since staging_ is dereferenced here.
  return platform::f_path_join(staging_->path(), f_output_path(name));
}

bool OutputFolder::s_create(const QString& name, platform::BinaryFile& file) {
  if (!file.open(f_path(name), "wb")) return s_fail(QStringLiteral("cannot create ") + f_path(name));
  return true;
}

bool OutputFolder::s_finish(platform::BinaryFile& file) {
  const QString path = file.path();
  // The write state is read before closing; a failed write or a failed close gives the same
  // report.
  const bool written = !file.failed();
  if (!file.close() || !written) return s_fail(QStringLiteral("cannot write ") + path);
  return true;
}

bool OutputFolder::s_write_bytes(const QString& name, const QByteArray& bytes) {
  platform::BinaryFile file;
  if (!s_create(name, file)) return false;
  // The write's result is not checked here; s_finish catches it through file.failed().
  file.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return s_finish(file);
}

bool OutputFolder::s_commit() {
  staging_lock_->unlock();  // the lock file is no part of the installation
  // The target can only be the empty folder s_begin accepted, and rmdir removes nothing else.
  if (QFileInfo::exists(target_) && !QDir().rmdir(target_))
    return s_fail(QStringLiteral("cannot replace the empty folder ") + target_);
  if (!QDir().rename(staging_->path(), target_))
    return s_fail(QStringLiteral("cannot rename ") + staging_->path() + QStringLiteral(" to ") + target_);
  // Without this, QTemporaryDir would delete the renamed installation when the OutputFolder is
  // destroyed.
  staging_->setAutoRemove(false);
  return true;
}

bool OutputFolder::s_fail(const QString& message) { return s_fail_at(0, message); }

bool OutputFolder::s_fail_at(int line, const QString& message) {
  // Later calls only return false, so callers can chain s_ calls with || and still report the
  // earliest cause.
  if (error_.isEmpty()) {
    error_ = message;
    error_line_ = line;
  }
  return false;
}

}  // namespace mkdict
