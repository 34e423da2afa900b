#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/instance_holder.h"
#include "platform/instance_socket.h"
#include "platform/place/access_list.h"
#include "platform/place/file_new.h"
#include "platform/place/lock_seen.h"
#include "platform/place/may_act.h"

namespace platform {

namespace {

// The lock file's name in the installation folder.
constexpr char kLockFile[] = "nelvo.lock";

QString f_error_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Names of this user only: another user's process may take one first, but never one that a
// copy of another user would call.
QString f_user_name_prefix(qint64 uid = ::geteuid()) { return QStringLiteral("nelvo-%1-").arg(uid); }

QString f_path_name(const QString& path) {
  return f_user_name_prefix() + QStringLiteral("path-") +
         QString::fromLatin1(
             QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256).toHex().left(32));
}

// The folder's own name for its whole life, from where the spellings lead.
QString f_folder_name(const struct stat& st, qint64 uid = ::geteuid()) {
  return f_user_name_prefix(uid) + QStringLiteral("folder-%1-%2")
                                       .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                                       .arg(static_cast<qulonglong>(st.st_ino));
}

// The spelling as the system reads it, but for a link as its last step: "a/lnk/../inst" is the
// "inst" beside where "lnk" leads, never "a/inst". A last step of "." or ".." is no link, so such
// a spelling is its folder's path.
QString f_spelling_path(const QString& spelling) {
  // Made absolute by hand: QFileInfo would clean ".." as text.
  QString path =
      spelling.startsWith(QLatin1Char('/')) ? spelling : QDir::currentPath() + QLatin1Char('/') + spelling;
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  const QString last = path.mid(slash + 1);
  const QString above = QFileInfo(slash > 0 ? path.left(slash) : QStringLiteral("/")).canonicalFilePath();
  if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..") || above.isEmpty())
    return QFileInfo(path).canonicalFilePath();
  return above == QLatin1String("/") ? above + last : above + QLatin1Char('/') + last;
}

// The folder's names: its own, and those of the paths that lead there now.
InstanceNames f_names_of(const struct stat& st, const QString& resolved, const QString& spelling) {
  return {f_folder_name(st), f_path_name(resolved), f_path_name(f_spelling_path(spelling))};
}

// The path of the folder open on `fd` as the kernel knows it now: the folder locked, not where a
// link leads by the time the path is asked for.
QString f_open_folder_path(int fd, const QString& spelling) {
  const QString path = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
  return path.startsWith(QLatin1Char('/')) ? path : QFileInfo(spelling).canonicalFilePath();
}

// Takes the write lock of the lock file open as `fd`, without waiting; 0, or the error (EAGAIN
// when a lock is held).
int f_lock_set(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  return errno == EACCES ? EAGAIN : errno;
}

// Tells later starts who holds the lock just taken. A number that cannot be written only leaves
// them to find the holder among the processes they may look into.
void s_holder_tell(int fd) { (void)f_lock_holder_write(fd); }

}  // namespace

InstanceNames f_instance_names(const QString& folder) {
  struct stat st {};
  if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
    return {};
  return f_names_of(st, QFileInfo(folder).canonicalFilePath(), folder);
}

InstanceLock::InstanceLock(const QString& folder) : folder_(folder) {
  if (folder.isEmpty()) return;
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // No folder there: nothing to guard, and start-up tells what is missing.
    if (error == ENOENT || error == ENOTDIR) return;
    // A folder that can be entered but not read: no copy could lock it, so none may run unguarded.
    state_ = State::Failed;
    error_ = QStringLiteral("it cannot be opened for reading (%1)").arg(f_error_text(error));
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    state_ = State::Failed;
    error_ = f_error_text(error);
    return;
  }
  s_lock_take(fd, st);
  if (state_ != State::Held) {
    ::close(fd);
    if (state_ == State::Busy) call_name_ = f_folder_name(st);
    return;
  }
  folder_fd_ = fd;
  folder_ = f_open_folder_path(fd, folder);
  s_names_take(f_names_of(st, folder_, folder), folder);
  // Only a start that runs writes its number: one that finds a copy by its names changes no file.
  if (state_ == State::Held) s_holder_tell(lock_fd_);
}

namespace {

// The lock file as found or made: open for writing, a regular file, or why not.
struct LockFile {
  int fd = -1;
  bool made = false;
  struct stat st {};
  QString why;  // when fd < 0: after "the installation folder <folder> cannot be locked: "
};

QString f_not_regular(const QString& shown) {
  return QStringLiteral("its lock file %1 is not a regular file").arg(shown);
}

// The temporary names of a lock file being made: a start killed before it linked its file into
// place leaves one of these, never a half-made nelvo.lock.
const PlaceMark kLockMark{".nelvo-lock-", false};

// A start whose new file's temporary name the holder removed as a leftover makes it again.
constexpr int kMakeTries = 10;

// What the lock file of status `file` must grant in the folder open as `folder_fd`.
AccessList f_lock_file_grants(int folder_fd, const struct stat& folder, const struct stat& file) {
  return f_lock_grants(f_access_list(folder_fd, folder), folder, file);
}

// Makes the lock file whole under a temporary name, with the folder's owner and group where this
// process may give them (a start by root leaves a file its owner can still open) and access for
// those who may write the folder, then links it into place: no kill leaves one that keeps others
// out. The descriptor, or the error as FileMade gives it (EEXIST: another start made one first).
FileMade f_lock_file_make(int folder_fd, const struct stat& folder) {
  FileRights rights;
  rights.owner = FileOwner{folder.st_uid, folder.st_gid};
  rights.access = [folder_fd, folder](int fd, const struct stat& file) {
    return f_lock_grants_give(fd, file, folder_fd, folder);
  };
  return f_file_made_whole(folder_fd, kLockFile, rights, kLockMark, {});
}

// The marked names in the folder that a start killed while making its lock file left, with their
// status: a second name of the lock file, or a file never linked into place.
std::vector<std::pair<QByteArray, struct stat>> f_lock_leftovers(int folder_fd) {
  std::vector<std::pair<QByteArray, struct stat>> found;
  const QByteArray folder = "/proc/self/fd/" + QByteArray::number(folder_fd);
  for (const QByteArray& name : f_marked_leftovers(folder, kLockMark, {QByteArray(kLockFile)})) {
    struct stat st {};
    if (::fstatat(folder_fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      found.emplace_back(name, st);
  }
  return found;
}

bool f_same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// How many names of the lock file of status `file` are such leftovers: no other installation's.
nlink_t f_leftover_names(int folder_fd, const struct stat& file) {
  nlink_t names = 0;
  for (const auto& [name, st] : f_lock_leftovers(folder_fd))
    if (f_same_file(st, file)) ++names;
  return names;
}

// Removes, where the folder lets this process, what killed starts left: second names of the lock
// file of status `file`, and files never linked. Only the lock's holder does: a start that does not
// hold it changes nothing. A start making its file just now finds its temporary gone, and makes
// another.
void s_lock_leftovers_drop(int folder_fd, const struct stat& file) {
  for (const auto& [name, st] : f_lock_leftovers(folder_fd))
    if (f_same_file(st, file) || st.st_nlink == 1) ::unlinkat(folder_fd, name.constData(), 0);
}

// Whether this process may remove the file of status `file` from the folder open as `folder_fd`,
// of status `folder`: it may write the folder, and where the folder is sticky, it owns one of them.
bool f_may_remove(int folder_fd, const struct stat& folder, const struct stat& file) {
  return f_act_refused(folder_fd, ".", W_OK | X_OK) == 0 && !f_sticky_bars_me(folder, file.st_uid);
}

// What a start tells of removing the lock file of status `file`: to remove it, where this process
// may; else who may, the folder's owner.
QString f_removal_told(int folder_fd, const struct stat& folder, const struct stat& file,
                       const QString& shown) {
  if (f_may_remove(folder_fd, folder, file)) return QStringLiteral("remove %1 and start again").arg(shown);
  return QStringLiteral("the folder's owner, %1, can remove it").arg(f_user_name(folder.st_uid));
}

// Why this process may not make and remove files in the folder open as `folder_fd`, as the kernel
// answers for it: 0 when it may. Where the modes are not what the system goes by, it may.
int f_folder_write_refused(int folder_fd) {
  if (!f_modes_decide(folder_fd)) return 0;
  return f_act_refused(folder_fd, ".", W_OK | X_OK);
}

// A start by a user who may not write the folder, told so: no lock file of it makes it a copy.
QString f_unwritable(int error) {
  return QStringLiteral("%1 may not write it (%2)").arg(f_user_name(::geteuid()), f_error_text(error));
}

// Whether the lock file of status `file` is of a user other than the folder's owner who may not
// write the folder now: owning the file lets that user open it all the same. The folder's owner
// may give itself back the writing it took away.
bool f_owner_barred(const struct stat& file, int folder_fd, const struct stat& folder) {
  return file.st_uid != folder.st_uid && !f_may_write_folder(f_user_credentials(file.st_uid), folder_fd);
}

// Opens the folder's lock file, making it where there is none: never through a link, and never
// blocking on what is no file (a FIFO put there). A file found is left as it is.
LockFile f_lock_file_open(int folder_fd, const struct stat& folder, const QString& shown) {
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  LockFile lock;
  lock.fd = ::openat(folder_fd, kLockFile, kFlags);
  int make_error = 0;
  for (int i = 0; i < kMakeTries && lock.fd < 0 && errno == ENOENT; ++i) {
    const FileMade made = f_lock_file_make(folder_fd, folder);
    lock.fd = made.fd;
    lock.made = made.fd >= 0;
    make_error = made.error;
    if (lock.made || (make_error != EEXIST && make_error != ENOENT)) break;
    lock.fd = ::openat(folder_fd, kLockFile, kFlags);
  }
  if (lock.fd < 0 && make_error != 0 && make_error != EEXIST) {
    lock.why = QStringLiteral("no lock file can be made in it (%1)").arg(f_error_text(make_error));
    return lock;
  }
  if (lock.fd < 0) {
    const int open_error = errno;
    // What is no regular file is told so, whoever may open it (a FIFO, a socket, a link).
    struct stat there {};
    const bool stated = ::fstatat(folder_fd, kLockFile, &there, AT_SYMLINK_NOFOLLOW) == 0;
    const bool other_kind = stated ? !S_ISREG(there.st_mode) : open_error == ELOOP || open_error == EISDIR;
    lock.why = other_kind ? f_not_regular(shown)
                          : QStringLiteral("its lock file %1 cannot be opened for writing (%2)")
                                .arg(shown, f_error_text(open_error));
    // One that no process holds (every process seen, btrfs's devices matched), which this user may
    // remove, is no copy's: a file an older start
    // made for fewer users than may write the folder now.
    if (stated && !other_kind && open_error == EACCES &&
        f_lock_seen(folder_fd, kLockFile, there) == LockSeen::Free && f_may_remove(folder_fd, folder, there))
      lock.why += QStringLiteral(", and no process holds it; remove %1 and start again").arg(shown);
    return lock;
  }
  if (::fstat(lock.fd, &lock.st) != 0) {
    lock.why = f_error_text(errno);
  } else if (!S_ISREG(lock.st.st_mode)) {
    lock.why = f_not_regular(shown);
  }
  if (!lock.why.isEmpty()) {
    ::close(lock.fd);
    lock.fd = -1;
  }
  return lock;
}

// Whether the lock file of status `file` has a name outside this folder's leftovers.
bool f_other_names(int folder_fd, const struct stat& file) {
  return file.st_nlink > 1 && file.st_nlink > 1 + f_leftover_names(folder_fd, file);
}

QString f_links_refused(const QString& shown, const struct stat& file) {
  return QStringLiteral(
             "its lock file %1 is also another file, by another name (it has %2 links), as a copy made "
             "with hard links leaves it; remove %1 and start again")
      .arg(shown)
      .arg(static_cast<qulonglong>(file.st_nlink));
}

// Whether the lock file open as `fd` lets in anyone the folder does not let write, where the
// system goes by modes at all.
bool f_lock_file_open_to_others(int fd, int folder_fd, const struct stat& folder, const struct stat& file) {
  return f_modes_decide(fd) &&
         (f_owner_barred(file, folder_fd, folder) ||
          f_grants_beyond(f_access_list(fd, file), f_lock_file_grants(folder_fd, folder, file)));
}

// Why the found lock file open as `fd`, of status `file`, cannot be kept as it is, or empty. Made
// by another program, or the folder's access narrowed since: one who may only read the folder
// could open it, and hold a lock that blocks this one.
QString f_found_lock_file_refused(int fd, int folder_fd, const struct stat& folder, const struct stat& file,
                                  const QString& shown) {
  if (!f_lock_file_open_to_others(fd, folder_fd, folder, file)) return {};
  if (f_owner_barred(file, folder_fd, folder))
    return QStringLiteral("its lock file %1 is %2's, who may not write the folder and yet may open it; %3")
        .arg(shown, f_user_name(file.st_uid), f_removal_told(folder_fd, folder, file, shown));
  return QStringLiteral(
             "its lock file %1 may be opened by users who cannot write the folder; its owner, %2, can "
             "remove it")
      .arg(shown, f_user_name(file.st_uid));
}

// Empties the found lock file open as `fd` before its owner, group or access changes: whoever may
// write the folder may have put any file under the lock's name, another user's kept from everyone
// else among them, and what it holds must reach no one it lets in. The lock file's only content is
// the holder's number, which the holder writes afresh. Whether it is empty; one that is not is
// given to no one.
bool f_emptied_for_change(int fd) { return ::ftruncate(fd, 0) == 0; }

// Readies the lock file this start has just locked: one made has what it needs; one found is
// given, once emptied, the folder's owner and group and what the folder calls for when it is this
// user's, and refused where others could open it; why it cannot be kept, or empty.
QString f_lock_file_fit(const LockFile& lock, int folder_fd, const struct stat& folder,
                        const QString& shown) {
  if (lock.made) return {};
  const bool root = ::geteuid() == 0;
  if (lock.st.st_uid == ::geteuid()) {
    // A start killed before it gave its file the folder's group and access, the folder shared or
    // narrowed since, or a file an older start made by the folder's mode alone. One that has all it
    // needs is left as it is: a start that then finds a copy by its names changes nothing.
    const bool owned = lock.st.st_gid == folder.st_gid && (!root || lock.st.st_uid == folder.st_uid);
    if (owned && f_access_list(lock.fd, lock.st) == f_lock_file_grants(folder_fd, folder, lock.st)) return {};
    if (f_emptied_for_change(lock.fd)) {
      if (!owned && ::fchown(lock.fd, folder.st_uid, folder.st_gid) != 0)
        (void)::fchown(lock.fd, static_cast<uid_t>(-1), folder.st_gid);
      struct stat file {};
      if (::fstat(lock.fd, &file) != 0) return f_error_text(errno);
      const int error = f_lock_grants_give(lock.fd, file, folder_fd, folder);
      // A file system that keeps no modes (FAT: the kernel refuses the change, a FUSE driver has no
      // such call) gives every user the same access to the whole folder: the file is taken as it is.
      if (error == 0 || error == ENOSYS || error == EOPNOTSUPP || error == EPERM) return {};
    }
  }
  struct stat file = lock.st;
  // Made by one who may not write the folder now (taken off its access list or out of its group):
  // given to the folder's owner and group, with what the folder calls for, where this process may
  // give it away (root: another user's start could not, and is not to empty it for nothing).
  if (root && f_modes_decide(lock.fd) && f_owner_barred(file, folder_fd, folder) &&
      f_emptied_for_change(lock.fd) && ::fchown(lock.fd, folder.st_uid, folder.st_gid) == 0) {
    if (::fstat(lock.fd, &file) != 0) return f_error_text(errno);
    if (f_lock_grants_give(lock.fd, file, folder_fd, folder) == 0) return {};
  }
  return f_found_lock_file_refused(lock.fd, folder_fd, folder, file, shown);
}

// The user whose process holds that user's own name of the folder of status `folder` (a copy of
// that user's runs on it), as the kernel's list of names tells; -1 when none is told.
qint64 f_folder_name_user(const struct stat& folder) {
  const QList<qint64> users = f_name_owners(
      [&folder](const QString& name, qint64 uid) { return name == f_folder_name(folder, uid); });
  return users.size() == 1 ? users.front() : -1;
}

// Whether a copy of this user listens on this user's own name of the folder of status `folder`.
bool f_own_copy_listens(const struct stat& folder) {
  const NameHolder name = f_name_holder(f_folder_name(folder));
  return name.bound && name.uid == static_cast<qint64>(::geteuid());
}

// Whether a write lock held by a process of `holder` on the lock file open as `fd` in the folder
// open as `folder_fd`, of status `folder`, can be a copy's: one that may write the folder now; one
// of this user, where this start may write it (`writes`) or a copy of this user's listens on the
// folder's name (a folder made read-only under it). Owning the lock file counts for nothing: its
// owner may have been taken off the folder's list since. Where the system grants more than modes
// and access lists say (a FUSE driver that decides alone), they tell nothing of the holder either.
bool f_copy_may_hold(const ProcessCredentials& holder, int fd, int folder_fd, const struct stat& folder,
                     bool writes) {
  if (!f_modes_decide(fd)) return true;
  if (holder.uid == static_cast<qint64>(::geteuid()) && (writes || f_own_copy_listens(folder))) return true;
  return f_may_write_folder(holder, folder_fd);
}

// The process that holds a lock, as the message about it names it.
QString f_process_shown(const ProcessCredentials& who, qint64 pid, qint64 user) {
  if (who.alive) return QStringLiteral("a process of %1 (%2)").arg(f_user_name(who.uid)).arg(pid);
  if (user >= 0) return QStringLiteral("a process of %1").arg(f_user_name(user));
  return QStringLiteral("a process of another user");
}

}  // namespace

void InstanceLock::s_lock_take(int folder_fd, const struct stat& folder) {
  const QString shown = QDir(folder_).filePath(QString::fromLatin1(kLockFile));
  const auto fail = [&](const QString& why) {
    state_ = State::Failed;
    error_ = why;
  };
  const LockFile lock = f_lock_file_open(folder_fd, folder, shown);
  if (lock.fd < 0) return fail(lock.why);
  const int fd = lock.fd;
  const auto fail_closing = [&](const QString& why) {
    ::close(fd);
    fail(why);
  };
  // Another name of the same file (a copy of the installation made with hard links, or a file
  // of the user's linked there) is not the installation's own: changing it changes the other,
  // and a lock on it is one lock for two installations. A name a killed start left beside it in
  // this folder is none of those.
  if (f_other_names(folder_fd, lock.st)) {
    // Unless a copy runs on this very folder, which listens on its name: the link was made
    // since, from a copy of the folder.
    const LockHolder holder = f_lock_holder(fd);
    const qint64 uid = holder.pid != 0 ? f_process_user(holder.pid) : f_folder_name_user(folder);
    const NameHolder name = uid >= 0 ? f_name_holder(f_folder_name(folder, uid)) : NameHolder();
    if (holder.held && holder.write && uid >= 0 && name.bound && name.uid == uid) {
      ::close(fd);
      state_ = State::Busy;
      holder_ = holder.pid;
      holder_user_ = uid;
      return;
    }
    return fail_closing(f_links_refused(shown, lock.st));
  }
  // A start that may not write the folder neither holds the lock, not even for the moment in which
  // a start that may would find it held, nor changes the file, whoever owns it: it only looks at
  // who holds it.
  const int write_refused = f_folder_write_refused(folder_fd);
  if (write_refused != 0 && !f_lock_holder(fd).held) return fail_closing(f_unwritable(write_refused));
  const int error = write_refused != 0 ? EAGAIN : f_lock_set(fd);
  if (error == 0) {
    // Only now may the file be changed: a start that does not hold the lock changes nothing.
    if (const QString why = f_lock_file_fit(lock, folder_fd, folder, shown); !why.isEmpty())
      return fail_closing(why);
    s_lock_leftovers_drop(folder_fd, lock.st);
    lock_fd_ = fd;
    state_ = State::Held;
    return;
  }
  if (error != EAGAIN) return fail_closing(f_error_text(error));
  s_holder_take(fd, lock.st, folder_fd, folder, shown, write_refused);
  ::close(fd);
}

void InstanceLock::s_holder_take(int fd, const struct stat& file, int folder_fd, const struct stat& folder,
                                 const QString& shown, int write_refused) {
  const LockHolder holder = f_lock_holder(fd);
  // A holder named that has ended since let go of the lock with its end: it is told as none,
  // and the start tries the lock again, as after a copy that ended during its call.
  const ProcessCredentials who = f_process_credentials(holder.pid);
  // Where the process cannot be told, the user whose copy listens on the folder's name.
  const qint64 user = who.alive ? who.uid : f_folder_name_user(folder);
  const ProcessCredentials as = who.alive ? who : f_user_credentials(user);
  const bool may = as.alive && f_copy_may_hold(as, fd, folder_fd, folder, write_refused == 0);
  const bool open_to_others = f_lock_file_open_to_others(fd, folder_fd, folder, file);
  holder_ = who.alive ? holder.pid : 0;
  holder_user_ = user;
  // Only a write lock of a process that may write the folder can be a copy's. Any other got its
  // descriptor while the file was open to others (narrowing the file does not take it back), and
  // so did one that cannot be told on a file open to others, as no copy keeps one so.
  if (!holder.held || (holder.write && (as.alive ? may : !open_to_others))) {
    state_ = State::Busy;
    return;
  }
  // What holds the file is no copy; a start that may not write the folder could not run either way.
  if (write_refused != 0) {
    state_ = State::Failed;
    error_ = f_unwritable(write_refused);
    return;
  }
  const QString others = open_to_others ? QStringLiteral(", which others could open,") : QString();
  if (holder.write && as.alive) {
    // A process whose user may not write the folder: whatever it is, it may not hold the lock.
    state_ = State::Failed;
    error_ = QStringLiteral("its lock file %1%2 is held by %3, who may not write the folder; %4")
                 .arg(shown, others, f_process_shown(who, holder.pid, user),
                      f_removal_told(folder_fd, folder, file, shown));
    return;
  }
  state_ = State::Stray;
  lock_file_ = shown;
  remedy_ = f_removal_told(folder_fd, folder, file, shown);
  error_ = QStringLiteral("its lock file %1%2 is held%3 by %4, which is no copy of nelvo")
               .arg(shown, others, holder.write ? QString() : QStringLiteral(" with a read lock"),
                    f_process_shown(who, holder.pid, user));
}

bool InstanceLock::f_file_kept() {
  if (lock_fd_ < 0 || folder_fd_ < 0) return true;
  struct stat held {};
  struct stat there {};
  if (::fstat(lock_fd_, &held) != 0) return false;
  if (::fstatat(folder_fd_, kLockFile, &there, AT_SYMLINK_NOFOLLOW) == 0) {
    if (f_same_file(there, held)) return true;
  } else if (errno != ENOENT) {
    return false;
  }
  // Removed (a clean-up of "*.lock", another member of a shared installation), or another file in
  // its place (one that a start of this user made, then let go of once it found this copy by its
  // names): taken as a first start takes it. One that another process holds is that process's.
  struct stat folder {};
  if (::fstat(folder_fd_, &folder) != 0) return false;
  const QString shown = QDir(folder_).filePath(QString::fromLatin1(kLockFile));
  const LockFile lock = f_lock_file_open(folder_fd_, folder, shown);
  if (lock.fd < 0) return false;
  if (f_other_names(folder_fd_, lock.st) || f_lock_set(lock.fd) != 0 ||
      !f_lock_file_fit(lock, folder_fd_, folder, shown).isEmpty()) {
    ::close(lock.fd);
    return false;
  }
  s_lock_leftovers_drop(folder_fd_, lock.st);
  s_holder_tell(lock.fd);
  // The old file is no one's now: its lock goes with it.
  ::close(lock_fd_);
  lock_fd_ = lock.fd;
  return true;
}

void InstanceLock::s_names_take(const InstanceNames& names, const QString& spelling) {
  QStringList paths{names.path};
  if (names.spelling != names.path) paths << names.spelling;
  for (const QString& name : paths) {
    const int listener = f_name_listen(name);
    if (listener >= 0) {
      listeners_.push_back(listener);
      continue;
    }
    // A name that cannot be bound (abstract names are confined in some sandboxes) costs only the
    // guard it gives; the lock still guards the folder.
    if (listener != -EADDRINUSE) continue;
    const qint64 me = ::geteuid();
    const NameHolder holder = f_name_holder(name);
    if (!holder.bound) {
      // Its holder let go of it since: take it.
      const int again = f_name_listen(name);
      if (again >= 0) listeners_.push_back(again);
      continue;
    }
    // Another user's process is no copy of this user's, listening or not; nor is one whose user
    // cannot be told (the kernel's list refused) that takes no call: a copy listens as soon as it
    // has bound a name.
    if (holder.uid >= 0 && holder.uid != me) continue;
    if (holder.uid < 0 && !holder.listening) continue;
    // This user's, or one whose user cannot be told: a copy, busy or stopped when it takes no
    // connection. One that takes it tells its process.
    qint64 pid = 0;
    if (holder.listening && !holder.full) {
      const int fd = f_name_connect(name);
      const Peer peer = fd >= 0 ? f_socket_peer(fd) : Peer();
      if (fd >= 0) ::close(fd);
      if (peer.uid >= 0 && peer.uid != me) continue;
      pid = peer.pid;
    }
    s_release();
    state_ = State::PathBusy;
    folder_ = spelling;
    holder_ = pid;
    call_name_ = name;
    return;
  }
  const int own = f_name_listen(names.folder);
  if (own >= 0) {
    listeners_.push_back(own);
  } else {
    // The copy runs, but a later start cannot call it and says so.
    warning_ = f_error_text(-own);
  }
}

void InstanceLock::s_release() {
  // The names go before the lock: a start that takes the lock finds none of them still held.
  for (const int listener : listeners_) ::close(listener);
  listeners_.clear();
  // Closing the lock file drops the lock.
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
  if (folder_fd_ >= 0) ::close(folder_fd_);
  folder_fd_ = -1;
}

InstanceLock::~InstanceLock() { s_release(); }

FolderIdentity InstanceLock::identity() const {
  struct stat st {};
  if (folder_fd_ < 0 || ::fstat(folder_fd_, &st) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace platform
