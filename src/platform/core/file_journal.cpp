#include "platform/core/file_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/paths.h"

namespace platform {

namespace {

// The list of journalled files: one line per file, "copy number TAB existed (0/1) TAB path" in
// UTF-8. A line is complete only with its LF; the copy it names was synced before it was written.
constexpr char kListName[] = "list";

QByteArray f_name(const QString& path) { return QFile::encodeName(path); }

// Writes all of `bytes` at the descriptor's position.
bool f_write_all(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    if (f_fault_step(FileStep::Write)) return false;
    const ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

bool f_sync(int fd) { return !f_fault_step(FileStep::Flush) && ::fsync(fd) == 0; }

bool f_sync_path(const QString& path) {
  const int fd = ::open(f_name(path).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = f_sync(fd);
  return ::close(fd) == 0 && ok;
}

// The whole file; nullopt-like false when it cannot be read.
bool f_read_all(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  return file.error() == QFileDevice::NoError;
}

// Replaces the content of `path` with `bytes`, keeping the file itself, and syncs it.
bool f_write_in_place(const QString& path, const QByteArray& bytes) {
  const int fd = ::open(f_name(path).constData(), O_WRONLY | O_CREAT, 0644);
  if (fd < 0) return false;
  const bool ok = f_write_all(fd, bytes) && ::ftruncate(fd, bytes.size()) == 0 && f_sync(fd);
  return ::close(fd) == 0 && ok;
}

bool f_append_synced(const QString& path, const QByteArray& bytes) {
  const int fd = ::open(f_name(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return false;
  const bool ok = f_write_all(fd, bytes) && f_sync(fd);
  return ::close(fd) == 0 && ok;
}

struct Entry {
  QString copy;
  bool existed = false;
  QString path;
};

// The complete lines of the list; false when the list cannot be read or a line is malformed.
bool f_read_list(const QString& folder, QList<Entry>& entries) {
  QByteArray bytes;
  if (!f_read_all(folder + kListName, bytes)) return false;
  const qsizetype end = bytes.lastIndexOf('\n');
  if (end < 0) return true;  // interrupted before the first file changed
  for (const QByteArray& line : bytes.left(end).split('\n')) {
    const QList<QByteArray> parts = line.split('\t');
    if (parts.size() != 3 || (parts[1] != "0" && parts[1] != "1")) return false;
    entries.append({folder + QString::fromUtf8(parts[0]), parts[1] == "1", QFile::decodeName(parts[2])});
  }
  return true;
}

bool f_put_back(const Entry& e) {
  if (!e.existed) return !QFile::exists(e.path) || QFile::remove(e.path);
  QByteArray bytes;
  return f_read_all(e.copy, bytes) && f_write_in_place(e.path, bytes);
}

// Removes the list first: from then on the journal no longer counts.
bool f_drop(const QString& folder) {
  if (QFile::exists(folder + kListName) && !QFile::remove(folder + kListName)) return false;
  const int fd = ::open(f_name(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  QDir(folder).removeRecursively();
  return true;
}

}  // namespace

FileJournal::FileJournal(const QString& folder) : folder_(f_path_join(folder, {})) {}

FileJournal::~FileJournal() { s_end(); }

void FileJournal::s_end() {
  if (active_ && f_change_observer() == this) s_set_change_observer(nullptr);
  active_ = false;
}

bool FileJournal::f_begin() {
  if (active_) return true;
  if (QFile::exists(folder_ + kListName)) return false;
  if (!QDir().mkpath(folder_)) return false;
  paths_.clear();
  failed_path_.clear();
  copies_ = 0;
  active_ = true;
  s_set_change_observer(this);
  return true;
}

bool FileJournal::f_before_change(const QString& path) {
  if (paths_.contains(path)) return true;
  // A failed attempt may have left its line in the list: its copy name is never used again.
  const QString copy = QString::number(++copies_);
  const bool existed = QFileInfo::exists(path);
  QByteArray bytes;
  bool ok = !existed || f_read_all(path, bytes);
  ok = ok && (!existed || f_write_in_place(folder_ + copy, bytes));
  const QByteArray line = copy.toUtf8() + '\t' + (existed ? "1" : "0") + '\t' + f_name(path) + '\n';
  ok = ok && f_append_synced(folder_ + kListName, line);
  if (!ok) {
    s_change_failed(path);
    return false;
  }
  paths_.append(path);
  return true;
}

void FileJournal::s_change_failed(const QString& path) {
  if (failed_path_.isEmpty()) failed_path_ = path.isEmpty() ? folder_ : path;
}

bool FileJournal::f_commit() {
  if (failed()) return false;
  for (const QString& path : paths_) {
    if (QFileInfo::exists(path) && !f_sync_path(path)) {
      s_change_failed(path);
      return false;
    }
  }
  if (!f_drop(folder_)) {
    s_change_failed(folder_ + kListName);
    return false;
  }
  s_end();
  return true;
}

bool FileJournal::f_rollback() {
  s_end();
  return f_recover(folder_) >= 0;
}

int FileJournal::f_recover(const QString& folder_in) {
  const QString folder = f_path_join(folder_in, {});
  if (!QFile::exists(folder + kListName)) {
    if (QFileInfo(folder).isDir()) QDir(folder).removeRecursively();  // copies without a list
    return 0;
  }
  QList<Entry> entries;
  if (!f_read_list(folder, entries)) return -1;
  // Latest first, so that a file journalled twice ends as its earliest copy.
  for (qsizetype i = entries.size() - 1; i >= 0; --i)
    if (!f_put_back(entries[i])) return -1;
  if (!f_drop(folder)) return -1;
  return entries.isEmpty() ? 0 : 1;
}

}  // namespace platform
