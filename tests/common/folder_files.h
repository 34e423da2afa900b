// An installation folder replaced while a copy runs on it, and every trace a write leaves in a
// folder: the tests of what a copy writes after its folder was moved aside.
#pragma once

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>

#include "common/file_bytes.h"
#include "platform/core/locked_folder.h"

namespace testing_support {

// Moves `folder` aside to `folder`.moved, copies that to `folder`.bak and puts a link to the copy
// at its path; the copy's path, or empty when that could not be done.
inline QString f_replaced_by_link(const QString& folder) {
  const QString moved = folder + ".moved";
  const QString copy = folder + ".bak";
  const bool done = QDir().rename(folder, moved) && QProcess::execute("cp", {"-a", moved, copy}) == 0 &&
                    QFile::link(copy, folder);
  return done ? copy : QString();
}

inline platform::FolderIdentity f_identity(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

// A file or folder as a write would leave a trace on it: its bytes, its time of change and its
// inode (a rewrite puts a new file in its place; a file made or removed in a folder changes the
// folder's time).
struct FileState {
  QByteArray bytes;
  long long changed_ns = 0;
  unsigned long long inode = 0;
  bool operator==(const FileState& o) const {
    return bytes == o.bytes && changed_ns == o.changed_ns && inode == o.inode;
  }
};

// Every file and folder under `folder`, by its path inside it.
inline QMap<QString, FileState> f_files(const QString& folder) {
  QMap<QString, FileState> files;
  const QDir root(folder);
  for (QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString path = it.next();
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    files[root.relativeFilePath(path)] = {S_ISDIR(st.st_mode) ? QByteArray() : f_bytes(path),
                                          st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_ino};
  }
  return files;
}

// The files and folders that differ between two looks, or that only one holds.
inline QStringList f_changed(const QMap<QString, FileState>& before, const QMap<QString, FileState>& after) {
  QStringList changed;
  for (auto it = before.begin(); it != before.end(); ++it)
    if (!after.contains(it.key()) || !(after[it.key()] == it.value())) changed << it.key();
  for (auto it = after.begin(); it != after.end(); ++it)
    if (!before.contains(it.key())) changed << it.key();
  return changed;
}

}  // namespace testing_support
