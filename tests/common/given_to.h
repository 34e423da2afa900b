// A folder or file handed to a test user, as that user's own: everything below it too, a link
// itself and not what it leads to. Takes root.
#pragma once

#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QString>

#include "common/test_users.h"

namespace testing_support {

inline bool s_give_to(const QString& path, const TestUser& user) {
  bool ok = ::lchown(QFile::encodeName(path).constData(), user.uid, user.gid) == 0;
  for (QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    ok = ::lchown(QFile::encodeName(it.next()).constData(), user.uid, user.gid) == 0 && ok;
  return ok;
}

}  // namespace testing_support
