// An installation on a file system that keeps no modes and makes no hard links (FAT): the update
// completes when the placed program is executable, and is refused, leaving all as it was, when not.
#include <gtest/gtest.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>

#include "common/fat_mount.h"
#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

void s_expect_updated(const TempFolder& dir) {
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(access(dir.path("nelvo").constData(), X_OK), 0) << "the program can be started";
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(f_settings_version(), "2.09.051");
  EXPECT_EQ(dir.f_entries(), c_release_entries) << "nothing but the release";
}

// Refused, with every file as it was.
void s_expect_refused(const RunWindow& w, const TempFolder& dir, const QStringList& before) {
  EXPECT_EQ(w.form.Label1->text(),
            "このファイルシステムではnelvoを実行可能にできないため、更新を中止しました。");
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
  EXPECT_EQ(f_settings_version(), "2.08.999");
  EXPECT_EQ(dir.f_entries(), before) << "all as it was";
}

// A FAT image mounted over the installation folder while it lives.
struct FatMount : testing_support::FatMount {
  // `options`: fusefat's mount options.
  FatMount(const TempFolder& dir, const QString& options)
      : testing_support::FatMount(dir.base() + "/fat.img", dir.folder(), options, "16M") {}
};

// On a FAT mounted "noexec" no file can be run, whatever its mode says.
TEST(FatInstallation, OnARealFatMountTheUpdateCompletesWhereTheProgramCanRun) {
  for (const bool noexec : {false, true}) {
    SCOPED_TRACE(noexec ? "noexec" : "exec");
    TempFolder dir;
    const FatMount fat(dir, noexec ? "rw+,noexec" : "rw+");
    if (!fat.why_not().isEmpty()) GTEST_SKIP() << fat.why_not().toStdString();
    s_release_write(dir, -1, -1, -1);
    const QStringList before = dir.f_entries();
    RunWindow w;
    u_update(w.form);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
    if (noexec) {
      s_expect_refused(w, dir, before);
    } else {
      EXPECT_EQ(w.form.Label1->text(), c_complete);
      s_expect_updated(dir);
    }
  }
}

// A run killed between placing the program and the module, on FAT, where the old program is kept
// by a copy; then the update folder is emptied. The next run keeps that copy and says the pair is
// mixed.
TEST(FatInstallation, OnARealFatMountAMixedPairKeepsTheOldProgramWhenTheUpdateFolderIsEmptied) {
  TempFolder dir;
  const FatMount fat(dir, "rw+");
  if (!fat.why_not().isEmpty()) GTEST_SKIP() << fat.why_not().toStdString();
  s_release_write(dir, -1, -1, -1);
  ASSERT_EQ(f_run_killed_at(c_module_rename_step, 0,
                            [] {
                              RunWindow w;
                              u_update(w.form);
                            }),
            "rename " + c_module);
  ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
  ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
  RunWindow w;
  u_update(w.form);
  EXPECT_EQ(w.form.Label1->text(), c_mixed_release_gone_told);
  s_mixed_pair_expect(dir);
}

// FAT as the file layer meets it: a mode cannot be set (ENOSYS, or EPERM on some mounts) and hard
// links are refused. What the file system gives the new program decides.
TEST(FatInstallation, WhereNoModeCanBeSetTheProgramMustBeExecutable) {
  const struct {
    const char* name;
    int mode_error;
    int installed_mode;  // the mode the new program is given, and has all the same
    bool completes;
  } cases[] = {
      {"executable, ENOSYS", ENOSYS, 0750, true},
      {"executable, EPERM", EPERM, 0700, true},
      {"not executable, ENOSYS", ENOSYS, 0640, false},
      {"not executable, ENOTSUP", ENOTSUP, 0600, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir, c.installed_mode, 0644, 0644);
    const QStringList before = dir.f_entries();
    const StepHook fat([&](TFileStep step, const QByteArray&) {
      if (step == TFileStep::Mode) return c.mode_error;
      return step == TFileStep::Link ? EPERM : 0;
    });
    RunWindow w;
    u_update(w.form);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
    if (c.completes) {
      EXPECT_EQ(w.form.Label1->text(), c_complete);
      s_expect_updated(dir);
    } else {
      s_expect_refused(w, dir, before);
    }
  }
}

}  // namespace
