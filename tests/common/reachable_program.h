// A built program as a user other than the test's can start it. The build tree lies wherever the
// checkout does, which may be a folder only its owner enters (a home of mode 0700), where another
// user's exec fails; so the program, and the files it finds beside itself, get a second name (or,
// across file systems, a copy) in a folder of the test program's own that every user may enter.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

// The path under which every user may run `program`, with each file of `beside` under its own name
// in the same folder; made once a test program and removed as it ends. Empty when it could not be
// made. Different programs with the same file name are not told apart.
inline QString f_reachable_program(const QString& program, const QStringList& beside = {}) {
  static QTemporaryDir folder(QDir::tempPath() + "/nelvo-programs-XXXXXX");
  static QMap<QString, QString> made;
  if (made.contains(program)) return made[program];
  if (!folder.isValid() || ::chmod(QFile::encodeName(folder.path()).constData(), 0755) != 0) return {};
  const QStringList files = QStringList(beside) << program;
  for (const QString& file : files) {
    const QString target = folder.filePath(QFileInfo(file).fileName());
    if (QFileInfo::exists(target)) continue;
    const QByteArray from = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(target);
    // A second name serves where the file itself lets everyone read and run it (only the folders
    // above it keep others out); else a copy that does.
    struct stat linked {};
    if (::link(from.constData(), to.constData()) == 0 && ::stat(to.constData(), &linked) == 0 &&
        (linked.st_mode & 0005) == 0005)
      continue;
    ::unlink(to.constData());
    if (!QFile::copy(file, target) || ::chmod(to.constData(), 0755) != 0) return {};
  }
  return made[program] = folder.filePath(QFileInfo(program).fileName());
}

}  // namespace testing_support
