#include "platform/core/file_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/core/locked_folder.h"
#include "platform/digest/sha256.h"

namespace platform {

namespace {

constexpr char kListName[] = "list";
// The umask decides, as for any folder the program makes.
constexpr mode_t kJournalFolderMode = 0777;

QByteArray f_name(const QString& path) { return QFile::encodeName(path); }

// Closes a descriptor at the end of a scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now: false when the close failed.
  bool f_close() {
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 && ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Writes all of `bytes` at the descriptor's position.
bool f_write_all(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    // An injected fault has no reason of the system's.
    if (f_fault_step(FileStep::Write)) return (errno = 0, false);
    const ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

SyncWatcher sync_watcher = nullptr;

// Every sync of the journal, counted as a step or not, goes through here.
int f_fsync(int fd) {
  if (sync_watcher != nullptr) sync_watcher(fd);
  return ::fsync(fd);
}

bool f_sync(int fd) {
  // An injected fault has no reason of the system's.
  if (f_fault_step(FileStep::Flush)) return (errno = 0, false);
  return f_fsync(fd) == 0;
}

// Opening never blocks (a FIFO) nor follows a symlink, and only a regular file is taken.
constexpr int kPlainFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool f_sync_at(int dir, const QByteArray& name) {
  Fd fd(::openat(dir, name.constData(), O_RDONLY | kPlainFlags));
  return fd.ok() && f_sync(fd.get()) && fd.f_close();
}

bool f_is_regular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The whole of a regular file `name` in the folder `dir`; false for anything else.
bool f_read_plain(int dir, const QByteArray& name, QByteArray& bytes) {
  Fd fd(::openat(dir, name.constData(), O_RDONLY | kPlainFlags));
  if (!fd.ok() || !f_is_regular(fd.get())) return false;
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, n);
  }
}

// The n bytes at `at` of the open file; false when it holds fewer.
bool f_read_at(int fd, std::int64_t at, std::int64_t n, QByteArray& bytes) {
  bytes.resize(static_cast<qsizetype>(n));
  for (std::int64_t got = 0; got < n;) {
    const ssize_t r = ::pread(fd, bytes.data() + got, static_cast<std::size_t>(n - got), at + got);
    // Shorter than its length a moment ago: changed meanwhile.
    if (r == 0) errno = EIO;
    if (r <= 0) return false;
    got += r;
  }
  return true;
}

// How many bytes before its length a file kept by its length must still hold as they were.
constexpr std::int64_t kKeptTail = 4096;

std::int64_t f_tail_start(std::int64_t length) { return length - std::min(length, kKeptTail); }

// Cuts the open file back to `length`. Only a longer file is cut: some file systems (FAT through
// FUSE) refuse to set a file to its own length. A shorter one has lost bytes that cannot be
// made up: false.
bool f_cut_to(int fd, std::int64_t length) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  return st.st_size == length || (st.st_size > length && ::ftruncate(fd, length) == 0);
}

// Replaces the content of the regular file `name` in `dir` (made when missing) with `bytes`,
// keeping the file itself, and syncs it.
bool f_write_in_place(int dir, const QByteArray& name, const QByteArray& bytes) {
  Fd fd(::openat(dir, name.constData(), O_WRONLY | O_CREAT | kPlainFlags, 0644));
  return fd.ok() && f_is_regular(fd.get()) && f_write_all(fd.get(), bytes) && f_cut_to(fd.get(), bytes.size()) &&
         f_sync(fd.get()) && fd.f_close();
}

// Writes the list whole, `lines` with a new line at their end, and syncs it. The lines before are
// written again as they are rather than the new one appended: some file systems (FAT through
// FUSE) refuse a write that starts at the end of a file of one cluster.
bool f_list_write_synced(int dir, const QByteArray& lines) {
  Fd fd(::openat(dir, kListName, O_WRONLY | O_CREAT | kPlainFlags, 0644));
  return fd.ok() && f_is_regular(fd.get()) && f_write_all(fd.get(), lines) && f_sync(fd.get()) && fd.f_close();
}

// 1: a regular file; 0: nothing by that name; -1: something else, or it cannot be told.
int f_plain_state(int dir, const QByteArray& name) {
  struct stat st {};
  if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return S_ISREG(st.st_mode) ? 1 : -1;
  return errno == ENOENT ? 0 : -1;
}

QByteArray f_digest(const QByteArray& bytes) { return f_sha256_hex(bytes); }

QByteArray f_sealed(const QByteArray& head) { return head + '\t' + f_digest(head) + '\n'; }

QByteArray f_line(const QString& name, bool existed, const QByteArray& copy) {
  return f_sealed(name.toUtf8() + '\t' +
                  (existed ? "1\t" + QByteArray::number(copy.size()) + '\t' + f_digest(copy) : "0\t0\t-"));
}

// `tail`: the file's bytes from f_tail_start(length) to its length.
QByteArray f_length_line(const QString& name, std::int64_t length, const QByteArray& tail) {
  return f_sealed(name.toUtf8() + "\tL\t" + QByteArray::number(length) + '\t' + f_digest(tail));
}

bool f_name_acceptable(const QString& name, const GuardedNames& guarded) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && guarded(name);
}

struct Entry {
  enum class Kind { Absent, Copy, Length };
  QString name;
  Kind kind = Kind::Absent;
  qint64 size = 0;  // of the copy, or the length a file is kept by
  QByteArray digest;
  QByteArray copy;  // read and checked before anything is put back
};

// One complete line without its LF; false when it is not a line the journal writes.
bool f_parse_line(const QByteArray& line, Entry& e) {
  const qsizetype last_tab = line.lastIndexOf('\t');
  if (last_tab < 0 || line.mid(last_tab + 1) != f_digest(line.left(last_tab))) return false;
  const QList<QByteArray> parts = line.left(last_tab).split('\t');
  if (parts.size() != 4) return false;
  e.name = QString::fromUtf8(parts[0]);
  if (parts[1] == "0") return parts[2] == "0" && parts[3] == "-";
  if (parts[1] != "1" && parts[1] != "L") return false;
  e.kind = parts[1] == "1" ? Entry::Kind::Copy : Entry::Kind::Length;
  bool ok = false;
  e.size = parts[2].toLongLong(&ok);
  e.digest = parts[3];
  return ok && e.size >= 0 && e.digest.size() == 64;
}

JournalRecovery f_refused(JournalFault fault, int line) {
  return {JournalRecovery::Outcome::Refused, fault, line};
}

// Whether the file of the length line `i` holds, when that line is put back, what it held when the
// line was written: its length at least, and the same last bytes before it. By then the later
// lines of the same file have been put back: the file is as the next one's copy.
JournalFault f_kept_check(int data, const QList<Entry>& entries, qsizetype i) {
  const Entry& e = entries[i];
  const std::int64_t start = f_tail_start(e.size);
  QByteArray tail;
  for (qsizetype j = i + 1; j < entries.size(); ++j) {
    if (entries[j].name != e.name) continue;
    // Only a copy follows a length: the journal copies a file kept by its length at its first
    // change below that length, and notes nothing else of it.
    if (entries[j].kind != Entry::Kind::Copy) return JournalFault::Damaged;
    const QByteArray& later = entries[j].copy;
    if (later.size() < e.size) return JournalFault::KeptChanged;
    tail = later.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(e.size - start));
    return f_digest(tail) == e.digest ? JournalFault::None : JournalFault::KeptChanged;
  }
  Fd fd(::openat(data, f_name(e.name).constData(), O_RDONLY | kPlainFlags));
  struct stat st {};
  if (!fd.ok() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < e.size ||
      !f_read_at(fd.get(), start, e.size - start, tail) || f_digest(tail) != e.digest)
    return JournalFault::KeptChanged;
  return JournalFault::None;
}

// Reads and checks the complete lines of the list and their copies. A line without its LF is the
// last one of a run killed while writing it: the file it names had not changed yet.
JournalRecovery f_list_check(int data, int journal, const GuardedNames& guarded, QList<Entry>& entries) {
  QByteArray bytes;
  if (!f_read_plain(journal, kListName, bytes)) return f_refused(JournalFault::Unreadable, 0);
  const qsizetype end = bytes.lastIndexOf('\n');
  if (end < 0) return {};
  const QList<QByteArray> lines = bytes.left(end).split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    Entry e;
    if (!f_parse_line(lines[i], e)) return f_refused(JournalFault::Damaged, line);
    if (!f_name_acceptable(e.name, guarded)) return f_refused(JournalFault::NotGuarded, line);
    if (f_plain_state(data, f_name(e.name)) < 0) return f_refused(JournalFault::NotRegular, line);
    if (e.kind == Entry::Kind::Copy && (!f_read_plain(journal, QByteArray::number(line), e.copy) ||
                                        e.copy.size() != e.size || f_digest(e.copy) != e.digest))
      return f_refused(JournalFault::CopyDamaged, line);
    entries.append(e);
  }
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (entries[i].kind == Entry::Kind::Length)
      if (const JournalFault fault = f_kept_check(data, entries, i); fault != JournalFault::None)
        return f_refused(fault, static_cast<int>(i) + 1);
  return {};
}

// Cuts a file kept by its length back to it, and syncs it.
bool f_cut_back(int data, const QByteArray& name, std::int64_t length) {
  Fd fd(::openat(data, name.constData(), O_WRONLY | kPlainFlags));
  return fd.ok() && f_is_regular(fd.get()) && f_cut_to(fd.get(), length) && f_sync(fd.get()) && fd.f_close();
}

// Whether the regular file `name` holds `bytes` already, synced: a file the failed change never
// reached is not written, so a journal whose files are all as it keeps them puts back by writing
// nothing. Synced all the same: an earlier put-back killed before its sync may have written it.
bool f_holds_synced(int data, const QByteArray& name, const QByteArray& bytes) {
  Fd fd(::openat(data, name.constData(), O_RDONLY | kPlainFlags));
  struct stat st {};
  QByteArray now;
  return fd.ok() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == bytes.size() &&
         f_read_at(fd.get(), 0, st.st_size, now) && now == bytes && f_sync(fd.get()) && fd.f_close();
}

bool f_put_back(int data, const Entry& e) {
  const QByteArray name = f_name(e.name);
  if (e.kind == Entry::Kind::Copy)
    return f_holds_synced(data, name, e.copy) || f_write_in_place(data, name, e.copy);
  if (e.kind == Entry::Kind::Length) return f_cut_back(data, name, e.size);
  const int state = f_plain_state(data, name);
  return state == 0 || (state == 1 && ::unlinkat(data, name.constData(), 0) == 0);
}

// Removes what the journal folder `journal` holds, then the folder, `name` in `data`. What cannot
// be removed stays: without its list it is no journal, and the next one removes it.
void s_journal_folder_remove(int data, const QByteArray& name, int journal) {
  if (DIR* dir = ::fdopendir(::dup(journal)); dir != nullptr) {
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
      const QByteArray entry_name(entry->d_name);
      if (entry_name != "." && entry_name != "..") ::unlinkat(journal, entry->d_name, 0);
    }
    ::closedir(dir);
  }
  ::unlinkat(data, name.constData(), AT_REMOVEDIR);
}

// Removes the journal folder `name` of `data`, the list first: from then on the journal no longer
// counts. Never reaches through a journal folder that is a symlink.
bool f_drop(int data, const QByteArray& name) {
  struct stat st {};
  if (::fstatat(data, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return false;
  Fd journal(::openat(data, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!journal.ok()) return false;
  if (::unlinkat(journal.get(), kListName, 0) != 0 && errno != ENOENT) return false;
  f_fsync(journal.get());
  s_journal_folder_remove(data, name, journal.get());
  return true;
}

}  // namespace

void s_set_sync_watcher(SyncWatcher watcher) { sync_watcher = watcher; }

FileJournal::FileJournal(QString folder, GuardedNames guarded, FolderKept kept)
    : folder_(QDir::cleanPath(folder) + QLatin1Char('/')),
      guarded_folder_(QFileInfo(QDir::cleanPath(folder)).path()),
      guarded_(std::move(guarded)),
      kept_(std::move(kept)) {}

FileJournal::~FileJournal() { s_end(); }

void FileJournal::s_end() {
  if (active_ && f_change_observer() == this) s_set_change_observer(nullptr);
  active_ = false;
}

bool FileJournal::f_begin() {
  if (active_) return true;
  struct stat st {};
  if (::lstat(f_name(folder_ + kListName).constData(), &st) == 0 || errno != ENOENT) return false;
  const FolderFile place = f_folder_file(QDir::cleanPath(folder_));
  if (!place.folder.ok() ||
      (::mkdirat(place.folder.get(), place.name.constData(), kJournalFolderMode) != 0 && errno != EEXIST) ||
      ::fstatat(place.folder.get(), place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
    return false;
  paths_.clear();
  kept_length_.clear();
  failed_path_.clear();
  copy_failed_ = false;
  read_error_ = 0;
  open_failed_ = false;
  error_ = 0;
  folder_lost_ = false;
  lines_ = 0;
  list_.clear();
  list_in_doubt_ = false;
  made_path_.clear();
  active_ = true;
  s_set_change_observer(this);
  return true;
}

QString FileJournal::f_guarded_name(const QString& path) const {
  const QFileInfo info(path);
  const QString name = info.fileName();
  if (QDir::cleanPath(info.path()) != guarded_folder_ || !f_name_acceptable(name, guarded_)) return {};
  return name;
}

bool FileJournal::f_folder_kept() {
  if (!folder_lost_ && (!kept_ || kept_())) return true;
  if (!folder_lost_) s_change_failed(QString());
  folder_lost_ = true;
  return false;
}

void FileJournal::s_changes_held(const QStringList& paths) {
  held_ = std::set<QString>(paths.begin(), paths.end());
}

bool FileJournal::f_before_change(const QString& path) { return f_before_change_from(path, 0) >= 0; }

std::int64_t FileJournal::f_before_change_from(const QString& path, std::int64_t from) {
  const auto kept = kept_length_.find(path);
  // A change of a file journalled already still writes it by its path, unless it is held.
  if (kept != kept_length_.end() && from >= kept->second)
    return held_.count(path) > 0 || f_folder_kept() ? kept->second : -1;
  if (!f_folder_kept()) return -1;
  return f_journal(path, from, kept != kept_length_.end() ? kept->second : -1);
}

std::int64_t FileJournal::f_journal(const QString& path, std::int64_t from, std::int64_t copied) {
  errno = 0;  // the reason of the step that fails, if it is the system's
  const QString name = f_guarded_name(path);
  // Through the data folder as locked_folder.h opens it: a folder put at its path meanwhile gets
  // nothing.
  const FolderFd data = f_folder_open(guarded_folder_);
  Fd journal(data.ok() ? ::openat(data.get(), f_name(QFileInfo(QDir::cleanPath(folder_)).fileName()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                       : -1);
  const int state = data.ok() && !name.isEmpty() ? f_plain_state(data.get(), f_name(name)) : -1;
  // A file kept by its length until now is there, or the change cannot be journalled.
  bool ok = !list_in_doubt_ && journal.ok() && state >= 0 && (copied < 0 || state == 1);
  QByteArray bytes;  // the copy; for a file kept by its length, its last bytes before it
  std::int64_t length = -1;
  if (ok && state == 1) {
    Fd file(::openat(data.get(), f_name(name).constData(), O_RDONLY | kPlainFlags));
    struct stat st {};
    ok = file.ok() && ::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode);
    if (ok && copied < 0 && from >= st.st_size) {
      length = st.st_size;
      ok = f_read_at(file.get(), f_tail_start(length), length - f_tail_start(length), bytes);
    } else if (ok) {
      ok = (copied < 0 || copied <= st.st_size) &&
           f_read_at(file.get(), 0, copied < 0 ? st.st_size : copied, bytes);
    }
  }
  // The copy and its folder entry are on disk before the line that names it. The first change also
  // syncs the data folder (the journal folder's entry) and, after its line, the journal folder
  // (the list's entry).
  if (ok && state == 1 && length < 0)
    ok = f_write_in_place(journal.get(), QByteArray::number(lines_ + 1), bytes) && f_sync(journal.get());
  if (ok && lines_ == 0) ok = f_sync(data.get());
  if (!ok) {
    const int error = errno;
    if (name.isEmpty())
      s_change_failed(path);
    else
      s_copy_failed(path, error);
    return -1;
  }
  const QByteArray line = length >= 0 ? f_length_line(name, length, bytes) : f_line(name, state == 1, bytes);
  // Through the folder opened above: a step of the copy may have let the path lead elsewhere.
  if (!f_list_write_synced(journal.get(), list_ + line) || (lines_ == 0 && !f_sync(journal.get()))) {
    list_in_doubt_ = true;
    s_copy_failed(path, errno);
    return -1;
  }
  ++lines_;
  list_ += line;
  if (state == 0 && made_path_.isEmpty()) made_path_ = path;
  if (copied < 0) paths_.append(path);
  kept_length_[path] = std::max<std::int64_t>(length, 0);
  // And again right before the change goes ahead: the steps above may have let the path lead
  // elsewhere. The line stays; the file it names is as its copy.
  return f_folder_kept() ? std::max<std::int64_t>(length, 0) : -1;
}

void FileJournal::s_copy_failed(const QString& path, int error) {
  if (failed_path_.isEmpty()) copy_failed_ = true;
  s_write_failed(path, error);
}

void FileJournal::s_write_failed(const QString& path, int error) {
  if (failed_path_.isEmpty()) error_ = error;
  s_change_failed(path);
}

void FileJournal::s_read_failed(const QString& path, int error) {
  if (failed_path_.isEmpty()) read_error_ = error;
  s_write_failed(path, error);
}

bool FileJournal::f_open_failed(const QString& path, int error) {
  if (f_guarded_name(path).isEmpty()) return false;
  if (failed_path_.isEmpty()) open_failed_ = true;
  s_write_failed(path, error);
  return true;
}

void FileJournal::s_change_failed(const QString& path) {
  if (failed_path_.isEmpty()) failed_path_ = path.isEmpty() ? folder_ : path;
}

bool FileJournal::f_commit() {
  if (failed() || !f_folder_kept()) return false;
  // Through the data folder as locked_folder.h opens it: a folder put at its path gets nothing.
  const FolderFd data = f_folder_open(guarded_folder_);
  if (!data.ok()) {
    s_change_failed(guarded_folder_);
    return false;
  }
  for (const QString& path : paths_) {
    const QByteArray name = f_name(f_guarded_name(path));
    if (f_plain_state(data.get(), name) != 0 && !f_sync_at(data.get(), name)) {
      s_write_failed(path, errno);
      return false;
    }
  }
  // A file the operation made has its name in the folder on disk before the journal, which would
  // delete it, goes.
  if (!made_path_.isEmpty() && !f_sync(data.get())) {
    s_change_failed(made_path_);
    return false;
  }
  if (!f_drop(data.get(), f_name(QFileInfo(QDir::cleanPath(folder_)).fileName()))) {
    s_change_failed(folder_ + kListName);
    return false;
  }
  s_end();
  return true;
}

JournalRecovery FileJournal::f_rollback() {
  s_end();
  if (!f_folder_kept()) return {JournalRecovery::Outcome::Failed, JournalFault::FolderLost, 0};
  return f_recover(folder_, guarded_);
}

JournalRecovery FileJournal::f_recover(const QString& folder_in, const GuardedNames& guarded) {
  const QString folder = QDir::cleanPath(folder_in);
  const QFileInfo info(folder);
  const FolderFd data = f_folder_open(info.path());
  if (!data.ok()) return f_refused(JournalFault::Unreadable, 0);
  struct stat st {};
  const QByteArray journal_name = f_name(info.fileName());
  if (::fstatat(data.get(), journal_name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? JournalRecovery{} : f_refused(JournalFault::Unreadable, 0);
  if (!S_ISDIR(st.st_mode)) return f_refused(JournalFault::Unreadable, 0);
  Fd journal(::openat(data.get(), journal_name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!journal.ok()) return f_refused(JournalFault::Unreadable, 0);
  const int list = f_plain_state(journal.get(), kListName);
  if (list == 0) {
    s_journal_folder_remove(data.get(), journal_name, journal.get());  // copies without a list
    return {};
  }
  if (list < 0) return f_refused(JournalFault::Unreadable, 0);

  QList<Entry> entries;
  const JournalRecovery checked = f_list_check(data.get(), journal.get(), guarded, entries);
  if (checked.outcome != JournalRecovery::Outcome::None) return checked;
  // Latest first, so that a file journalled twice ends as its earliest copy.
  for (qsizetype i = entries.size() - 1; i >= 0; --i)
    if (!f_put_back(data.get(), entries[i]))
      return {JournalRecovery::Outcome::Failed, JournalFault::PutBack, static_cast<int>(i) + 1};
  if (!f_sync(data.get()) || !f_drop(data.get(), journal_name))
    return {JournalRecovery::Outcome::Failed, JournalFault::Dropped, 0};
  return {entries.isEmpty() ? JournalRecovery::Outcome::None : JournalRecovery::Outcome::PutBack,
          JournalFault::None, 0};
}

}  // namespace platform
