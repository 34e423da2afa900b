// Files placed together in a folder with the sticky bit, where the first is another user's that
// the user may write but, by the bit, not replace: the placing fails at its rename (EPERM) and
// leaves nothing beside the files. The old file is kept for the way back by a copy of the user's
// own, not a second name of another's that the bit would keep the user from removing again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "common/qt_print.h"
#include "common/test_users.h"
#include "common/thread_user.h"
#include "platform/place/file_place.h"

namespace {

using testing_support::TestUser;

bool s_made(const QString& path, const QByteArray& bytes, const TestUser& owner, mode_t mode) {
  QFile file(path);
  const QByteArray name = QFile::encodeName(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && (file.close(), true) &&
         ::chown(name.constData(), owner.uid, owner.gid) == 0 && ::chmod(name.constData(), mode) == 0;
}

QByteArray f_read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

TEST(FilesPlaceSticky, AnothersFileTheStickyBitKeepsLeavesNothingBeside) {
  const testing_support::TestUsers users({}, {"user", "other"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser user = users.user("user");
  const TestUser other = users.user("other");
  QTemporaryDir base;
  const QString folder = base.filePath("shared");
  ASSERT_TRUE(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0 && QDir().mkdir(folder) &&
              ::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
  ASSERT_TRUE(s_made(folder + "/first", "old first", other, 0666) &&
              s_made(folder + "/second", "old second", user, 0644));
  const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

  std::optional<platform::PlaceOutcome> outcome;
  std::thread([&] {
    const testing_support::ThreadUser as(user);
    if (!as.ok()) return;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<platform::StagedFile> staged;
    for (const QByteArray& name : {QByteArray("first"), QByteArray("second")}) {
      const platform::NewFile file{name,
                                   0644,
                                   0,
                                   [name](int out) {
                                     const QByteArray bytes = "new " + name;
                                     return platform::f_fd_write_all(out, bytes.constData(),
                                                                     static_cast<std::size_t>(bytes.size()));
                                   },
                                   std::nullopt,
                                   fd};
      const platform::Staged temp = platform::f_file_stage(file, {".place-test-", false}, {});
      if (temp.temp.isEmpty()) return;
      staged.push_back({temp.temp, name, fd});
    }
    outcome = platform::s_files_place(staged, {});
    ::close(fd);
  }).join();
  ASSERT_TRUE(outcome.has_value()) << "the files could not be staged as the user";
  EXPECT_FALSE(outcome->placed);
  EXPECT_EQ(outcome->error, EPERM) << std::strerror(outcome->error);
  EXPECT_TRUE(outcome->left_new.empty());
  EXPECT_EQ(f_read(folder + "/first"), QByteArray("old first"));
  EXPECT_EQ(f_read(folder + "/second"), QByteArray("old second"));
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
      << "nothing left beside the files";
}

}  // namespace
