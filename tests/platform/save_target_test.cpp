// A Save of a file the user chose writes it whole or leaves it as it was: failed at its write, its
// flush or its rename in turn, the file keeps its bytes and mode and nothing is left beside it.
#include "platform/core/save_target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/file_hooks.h"

namespace {

QByteArray f_bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool s_put(const QString& path, const QByteArray& bytes, mode_t mode) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
         (file.close(), ::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

mode_t f_mode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(SaveTarget, ASaveThatFailsAtAnyStepLeavesTheFileAsItWas) {
  QTemporaryDir install;
  QTemporaryDir out;
  const QString path = out.path() + "/words.rtf";
  const QByteArray bytes("{\\rtf1 new}\r\n");
  const struct {
    const char* name;
    bool exists;
  } cases[] = {{"over a file of mode 0640", true}, {"as a new file", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto s_before = [&] {
      QFile::remove(path);
      return !c.exists || s_put(path, "old\r\n", 0640);
    };
    ASSERT_TRUE(s_before());
    platform::s_fault_arm(0);
    ASSERT_TRUE(platform::SaveTarget(path, install.path()).f_write(bytes).ok);
    const int steps = platform::f_fault_steps();
    EXPECT_EQ(steps, 3) << "a write, a flush and a rename";
    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(s_before());
      platform::s_fault_arm(n);
      platform::SaveTarget target(path, install.path());
      ASSERT_EQ(target.verdict(), platform::SaveTarget::Verdict::Writable);
      const platform::SaveTarget::Written written = target.f_write(bytes);
      EXPECT_FALSE(written.ok);
      EXPECT_EQ(written.error, 0) << "a step failed by the test has no system reason";
      EXPECT_EQ(f_bytes(path), c.exists ? QByteArray("old\r\n") : QByteArray("(none)"));
      if (c.exists) EXPECT_EQ(f_mode(path), 0640u);
      EXPECT_EQ(QDir(out.path()).entryList(QDir::Files),
                c.exists ? QStringList({"words.rtf"}) : QStringList());
    }
    platform::s_fault_disarm();
    ASSERT_TRUE(s_before());
    EXPECT_TRUE(platform::SaveTarget(path, install.path()).f_write(bytes).ok);
    EXPECT_EQ(f_bytes(path), bytes);
    if (c.exists) EXPECT_EQ(f_mode(path), 0640u) << "a file replaced keeps its mode";
  }
}

}  // namespace
