// One update run at a time: a second run while one is placing the release changes nothing and
// says why, and the first completes as if alone.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLabel>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

TEST(RunLock, ASecondRunWhileOneIsPlacingChangesNothing) {
  TempFolder dir;
  s_release_write(dir, 0755, 0755, 0644);
  const QByteArray program_path = dir.path("nelvo");
  QStringList during;
  QString second_told;
  const int first = f_run_paused_when(
      // Both new files are written; the first rename is next.
      [&](TFileStep step, const QByteArray& path) {
        return step == TFileStep::Rename && path == program_path;
      },
      [] {
        RunWindow w;
        u_update(w.form);
        return w.form.Label1->text() == c_complete && w.errors.isEmpty() ? 0 : 1;
      },
      [&] {
        during = dir.f_entries();
        RunWindow w;
        u_update(w.form);
        second_told = w.form.Label1->text();
        EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
        EXPECT_EQ(dir.f_entries(), during) << "the first run's files stay";
        EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
        EXPECT_EQ(f_settings_version(), "2.08.999");
      });
  EXPECT_EQ(second_told, "別の更新プログラムが実行中のため、更新を中止しました。");
  EXPECT_GT(during.size(), c_release_entries.size()) << "the first run was placing";
  EXPECT_EQ(first, 0) << "the first run completes";
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(f_settings_version(), "2.09.051");
  EXPECT_EQ(dir.f_entries(), c_release_entries) << "nothing but the release, the lock file gone";
}

// The lock is the updater's own: nelvo's lock on the installation folder, held while it runs,
// does not keep an update out.
TEST(RunLock, ARunningNelvoDoesNotKeepTheUpdateOut) {
  TempFolder dir;
  s_release_write(dir, 0755, 0755, 0644);
  const int folder = open(QFile::encodeName(dir.folder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX | LOCK_NB), 0);
  {
    RunWindow w;
    u_update(w.form);
    EXPECT_EQ(w.form.Label1->text(), c_complete);
  }
  close(folder);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
}

}  // namespace
