// An update that is killed part-way, that meets a file system without hard links, or that cannot
// put an old file back: the next run completes it, and nothing of the updater's own stays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <cerrno>
#include <stdexcept>

#include "tform1.h"
#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

// Modes the installed files have, and keep.
void s_release_write(const TempFolder& dir) { update_test::s_release_write(dir, 0750, 0755, 0644); }

void s_expect_updated(const TempFolder& dir) {
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_mode("nelvo"), 0750);
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(dir.f_file_mode(c_module), 0755);
  EXPECT_EQ(f_settings_version(), "2.09.051");
  EXPECT_EQ(dir.f_entries(), c_release_entries) << "nothing but the release";
  EXPECT_EQ(dir.f_settings_entries(), QStringList({"Brenvik.ini"}));
}

void s_expect_not_updated(const TempFolder& dir) {
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(dir.f_file_mode("nelvo"), 0750);
  EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
  EXPECT_EQ(f_settings_version(), "2.08.999");
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

// Refuses every hard link with `link_error` (none when 0).
int f_links_refused(int link_error, TFileStep step) { return step == TFileStep::Link ? link_error : 0; }

// Runs the update again on the same file system and checks that it completes.
void s_expect_next_run_completes(const TempFolder& dir, int link_error) {
  const StepHook same_file_system(
      [link_error](TFileStep s, const QByteArray&) { return f_links_refused(link_error, s); });
  RunWindow w;
  u_update(w.form);
  EXPECT_EQ(w.form.Label1->text(), c_complete);
  EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
  s_expect_updated(dir);
}

const char* f_links_name(int link_error) { return link_error == 0 ? "hard links" : "hard links refused"; }

TEST(InterruptedUpdate, KilledAtEachLinkOrRenameTheNextRunCompletes) {
  for (const int link_error : {0, EPERM}) {
    SCOPED_TRACE(f_links_name(link_error));
    QStringList killed_at;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(step);
      TempFolder dir;
      s_release_write(dir);
      const std::optional<QString> killed = f_run_killed_at(step, link_error, [] {
        RunWindow w;
        u_update(w.form);
      });
      if (!killed) break;
      killed_at << *killed;
      // Whatever the kill left, each file is whole, old or new.
      EXPECT_TRUE(dir.f_file_read("nelvo") == c_old || dir.f_file_read("nelvo") == c_new);
      EXPECT_TRUE(dir.f_file_read(c_module) == c_old_module ||
                  dir.f_file_read(c_module) == c_new_module_bytes);
      EXPECT_EQ(f_settings_version(), "2.08.999");

      s_expect_next_run_completes(dir, link_error);
    }
    EXPECT_EQ(killed_at, QStringList({"link", "rename nelvo.update-placing", "link", "rename nelvo",
                                      "rename " + c_module, "rename Brenvik.ini"}));
  }
}

// The module's rename fails after the program's: the old program is put back, from its second
// name or, where hard links are refused, from its copy.
TEST(InterruptedUpdate, WithOrWithoutHardLinksBothFilesArePlacedOrNeither) {
  for (const int link_error : {0, EPERM, EXDEV, ENOTSUP, EMLINK}) {
    for (const bool module_fails : {false, true}) {
      SCOPED_TRACE(std::string(strerror(link_error)) + (module_fails ? ", module not placed" : ""));
      TempFolder dir;
      s_release_write(dir);
      const QByteArray module_path = dir.path(c_module);
      const StepHook hook([&](TFileStep step, const QByteArray& path) {
        if (module_fails && step == TFileStep::Rename && path == module_path) return EIO;
        return f_links_refused(link_error, step);
      });
      RunWindow w;
      u_update(w.form);
      EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
      EXPECT_EQ(w.form.Label1->text(), module_fails ? c_copy_failed : c_complete);
      if (module_fails) {
        s_expect_not_updated(dir);
      } else {
        s_expect_updated(dir);
      }
    }
  }
}

// Why a run over a mixed pair cannot make its copy.
enum class CopyFailure {
  ProgramGone,  // the new program is gone from the update folder
  ReleaseGone,  // the update folder was emptied: the new program and module are gone
  DiskFull,
};

// With the pair left mixed (a new program, the old module), a run whose copy cannot be made, for
// want of the new files or of disk space, says which file is new (where digests show it: `shown`,
// else that it cannot tell) and keeps the old program's last copy; once the copy can be made, the
// next run completes and leaves only the release.
void s_expect_a_failed_run_keeps_the_old_program(const TempFolder& dir, int link_error, CopyFailure failure,
                                                 bool shown = true) {
  if (failure != CopyFailure::DiskFull) {
    ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
  }
  if (failure == CopyFailure::ReleaseGone) {
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
  }
  const auto failed_run = [&] {
    const StepHook same_file_system(
        [&](TFileStep s, const QByteArray&) { return f_links_refused(link_error, s); });
    RunWindow w;
    u_update(w.form);
    const QString& told = failure == CopyFailure::DiskFull ? c_mixed_told
                          : shown                          ? c_mixed_release_gone_told
                                                           : c_unshown_release_gone_told;
    return w.form.Label1->text() == told && w.errors.isEmpty() ? 0 : 1;
  };
  EXPECT_EQ(failure == CopyFailure::DiskFull ? f_run_limited(20000, failed_run) : failed_run(), 0)
      << "the message names the new file";
  s_mixed_pair_expect(dir);

  if (failure != CopyFailure::DiskFull) dir.s_file_write("nelvo.new", c_new);
  if (failure == CopyFailure::ReleaseGone) dir.s_file_write(c_new_module, c_new_module_bytes);
  s_expect_next_run_completes(dir, link_error);
}

// The module's rename fails, and so does the rename that would put the old program back.
TEST(InterruptedUpdate, WhenTheOldProgramCannotBePutBackTheMessageSaysWhatIsNew) {
  const QString& told = c_mixed_told;
  for (const int link_error : {0, EPERM}) {
    SCOPED_TRACE(f_links_name(link_error));
    TempFolder dir;
    s_release_write(dir);
    {
      const QByteArray program_path = dir.path("nelvo");
      const QByteArray module_path = dir.path(c_module);
      const StepHook hook([&](TFileStep step, const QByteArray& path) {
        if (step == TFileStep::Rename && path == module_path) return EIO;
        if (step == TFileStep::PutBack && path == program_path) return EIO;
        return f_links_refused(link_error, step);
      });
      RunWindow w;
      w.form.FormCreate();
      w.form.show();
      EXPECT_EQ(w.form.Label1->text(), told);
      EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
      const QRect message = w.form.Label1->geometry();
      EXPECT_LE(message.right(), w.form.width()) << "the message fits the window";
      EXPECT_LT(message.bottom(), w.form.version->y()) << "the message stands above the version";
      EXPECT_LT(message.bottom(), w.form.Button1->y()) << "and above OK";
      EXPECT_LE(w.form.Button1->geometry().bottom(), w.form.height());
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
      EXPECT_EQ(f_settings_version(), "2.08.999");
    }
    s_expect_a_failed_run_keeps_the_old_program(dir, link_error, CopyFailure::ProgramGone);
  }
}

}  // namespace

namespace {

// A run killed between placing the program and placing the module leaves the pair mixed, and the
// old program only under its backup name. A second run, killed before it placed anything, leaves
// the pair as mixed as it found it; its record of another program (rebuilt) no longer shows which
// file is new.
TEST(InterruptedUpdate, AMixedPairKeepsTheOldProgramUntilARunCompletes) {
  const struct {
    const char* name;
    int link_error;
    CopyFailure failure;
    bool killed_again;
    bool rebuilt = false;  // the new program in the update folder rebuilt before the second run
  } cases[] = {
      {"new program gone", 0, CopyFailure::ProgramGone, false},
      {"new program gone, hard links refused", EPERM, CopyFailure::ProgramGone, false},
      {"update folder emptied", 0, CopyFailure::ReleaseGone, false},
      {"update folder emptied, hard links refused", EPERM, CopyFailure::ReleaseGone, false},
      {"killed again before placing, then the update folder emptied", 0, CopyFailure::ReleaseGone, true},
      {"the new program rebuilt, killed again before placing, then the update folder emptied", 0,
       CopyFailure::ReleaseGone, true, true},
      {"disk full", 0, CopyFailure::DiskFull, false},
      {"disk full, hard links refused", EPERM, CopyFailure::DiskFull, false},
  };
  const auto run = [] {
    RunWindow w;
    u_update(w.form);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir);
    const std::optional<QString> killed = f_run_killed_at(c_module_rename_step, c.link_error, run);
    ASSERT_EQ(killed, "rename " + c_module);
    ASSERT_EQ(dir.f_file_read("nelvo"), c_new);
    ASSERT_EQ(dir.f_file_read(c_module), c_old_module);
    if (c.rebuilt) {
      QByteArray rebuilt = c_new;
      rebuilt[rebuilt.size() / 2] = static_cast<char>(rebuilt[rebuilt.size() / 2] ^ 1);
      dir.s_file_write("nelvo.new", rebuilt, 0644);
    }
    if (c.killed_again) {
      // The killed run's lock file is locked again, not made: one link fewer; and its record, which
      // names this release unless the program was rebuilt, stays: one rename fewer.
      ASSERT_EQ(f_run_killed_at(c_module_rename_step - (c.rebuilt ? 2 : 3), c.link_error, run),
                "rename nelvo");
    }
    s_expect_a_failed_run_keeps_the_old_program(dir, c.link_error, c.failure, !c.rebuilt);
  }
}

// The renames reach the disk: the installation folder is synced after both placements, then the
// settings folder after its rename. Seen in the syncs themselves, not only in the steps.
TEST(InterruptedUpdate, EachFolderIsSyncedAfterItsRenames) {
  TempFolder dir;
  s_release_write(dir);
  QStringList steps;
  {
    const StepHook hook([&](TFileStep step, const QByteArray& path) {
      if (step == TFileStep::Rename) steps << "rename " + QFileInfo(QFile::decodeName(path)).fileName();
      return 0;
    });
    const SyncObserver syncs([&](int fd, const QString& path) {
      if (QFileInfo(path).isDir()) steps << "sync " + path;
      return fsync(fd);
    });
    RunWindow w;
    u_update(w.form);
    EXPECT_EQ(w.form.Label1->text(), c_complete);
  }
  const QString install_sync = "sync " + f_real_path(dir.folder());
  EXPECT_EQ(steps, QStringList({"rename nelvo.update-placing", install_sync, "rename nelvo",
                                "rename " + c_module, install_sync, "rename Brenvik.ini",
                                "sync " + f_real_path(dir.base() + "/config/Orvandelle")}));
  s_expect_updated(dir);
}

const QString c_unsynced_told =
    "更新ファイルのコピーに失敗しました。\n"
    "インストールフォルダをディスクに書き込めませんでした。\n"
    "更新プログラムをもう一度実行すると更新が完了します。";
const QString c_unrecorded_told =
    "更新ファイルはコピーしましたが、バージョンを記録できませんでした。\n"
    "更新プログラムをもう一度実行すると更新が完了します。";

// A folder whose sync fails has renames that may not be on disk: the release is not recorded and
// the window says so. A file system that cannot sync folders at all (EINVAL) lets the run complete.
// Before the files are placed, the installation folder is synced for the record of the placing: when
// that fails, nothing is placed.
TEST(InterruptedUpdate, AFolderSyncThatFailsIsNoCompletion) {
  const struct {
    const char* name;
    bool settings_folder;  // else the installation folder
    bool before_placing;   // the installation folder's sync before the renames of the pair
    int error;
    QString told;
    bool box;
  } cases[] = {
      {"installation folder, input/output error", false, false, EIO, c_unsynced_told, false},
      {"installation folder, cannot sync folders", false, false, EINVAL, c_complete, false},
      {"installation folder before placing, input/output error", false, true, EIO, c_copy_failed, false},
      {"installation folder before placing, cannot sync folders", false, true, EINVAL, c_complete, false},
      {"settings folder, input/output error", true, false, EIO, c_unrecorded_told, true},
      {"settings folder, cannot sync folders", true, false, EINVAL, c_complete, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir);
    const QString failing = f_real_path(c.settings_folder ? dir.base() + "/config/Orvandelle" : dir.folder());
    {
      const SyncObserver syncs([&](int fd, const QString& path) {
        const bool placed = dir.f_file_read("nelvo") == c_new;
        if (path != failing || placed == c.before_placing) return fsync(fd);
        errno = c.error;
        return -1;
      });
      RunWindow w;
      u_update(w.form);
      EXPECT_EQ(w.form.Label1->text(), c.told);
      EXPECT_EQ(w.errors.size(), c.box ? 1 : 0) << w.errors.join("\n").toStdString();
    }
    const bool complete = c.told == c_complete;
    if (c.told == c_copy_failed) {
      s_expect_not_updated(dir);
      s_expect_next_run_completes(dir, 0);
      continue;
    }
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
    // The settings file's rename went before its folder's sync.
    EXPECT_EQ(f_settings_version(), complete || c.settings_folder ? "2.09.051" : "2.08.999");
    if (!complete) s_expect_next_run_completes(dir, 0);
  }
}

}  // namespace

namespace {

TEST(UpdateFixture, AChildStuckAfterTheForkEndsAtItsTimeLimit) {
  EXPECT_THROW(f_run_killed_at(
                   1, 0,
                   [] {
                     for (;;) pause();
                   },
                   1),
               std::runtime_error);
}

}  // namespace

namespace {

// A run killed before it placed the module, and then an update folder without the new module: the
// program alone would be placed beside a module of another release, so nothing is, and the run
// asks for the module. Once it is back, the next run completes.
TEST(InterruptedUpdate, AReleaseWithoutTheModuleDoesNotCompleteAPairLeftMixed) {
  const QString stopped = "libnelvo_pageview.so.newがないため、更新を中止しました。";
  const QString put_back =
      "更新フォルダにlibnelvo_pageview.so.newを置いて、更新プログラムをもう一度実行すると更新が完了します。";
  const QString mixed =
      stopped + "\nnelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n" + put_back;
  const struct {
    const char* name;
    int link_error;
    int killed_at;
    bool rebuilt;  // the new program in the update folder then differs from the one placed by a byte
    QString told;
  } cases[] = {
      {"killed before placing the module", 0, c_module_rename_step, false, mixed},
      {"the same, hard links refused", EPERM, c_module_rename_step, false, mixed},
      {"the same, the new program rebuilt", 0, c_module_rename_step, true, mixed},
      {"killed before placing either", 0, c_module_rename_step - 1, false, stopped + "\n" + put_back},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir);
    ASSERT_TRUE(f_run_killed_at(c.killed_at, c.link_error, [] {
      RunWindow w;
      u_update(w.form);
    }));
    const QByteArray program = dir.f_file_read("nelvo");
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
    if (c.rebuilt) {
      QByteArray rebuilt = c_new;
      rebuilt[rebuilt.size() / 2] = static_cast<char>(rebuilt[rebuilt.size() / 2] ^ 1);
      dir.s_file_write("nelvo.new", rebuilt, 0644);
    }
    QStringList before = dir.f_entries();
    // The killed run's lock file, which a run removes as it ends.
    before.removeOne("nelvo.update-lock");
    {
      const StepHook same_file_system(
          [&](TFileStep s, const QByteArray&) { return f_links_refused(c.link_error, s); });
      RunWindow w;
      u_update(w.form);
      EXPECT_EQ(w.form.Label1->text(), c.told);
      EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
    }
    EXPECT_EQ(f_settings_version(), "2.08.999");
    EXPECT_EQ(dir.f_file_read("nelvo"), program);
    EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
    EXPECT_EQ(dir.f_entries(), before) << "nothing changed; the old program's copy stays";

    dir.s_file_write(c_new_module, c_new_module_bytes, 0644);
    dir.s_file_write("nelvo.new", c_new, 0644);
    s_expect_next_run_completes(dir, c.link_error);
  }
}

// Where hard links are refused, the old program is kept by a copy; a run killed while making it
// leaves a copy cut short, beside a program and module both old. A later run that fails says no
// more than that the copy failed, and the next one completes.
TEST(InterruptedUpdate, ABackupCutShortIsNotTakenForTheOldProgram) {
  TempFolder dir;
  s_release_write(dir);
  const QByteArray program_path = dir.path("nelvo");
  int modes = 0;
  // The mode steps of the program: its new copy's, the module's new copy's, then the backup's.
  ASSERT_TRUE(f_run_killed_when(
      [&](TFileStep step, const QByteArray& path) {
        return step == TFileStep::Mode && path == program_path && ++modes == 2;
      },
      EPERM,
      [] {
        RunWindow w;
        u_update(w.form);
      }));
  QStringList backups;
  for (const QString& name : dir.f_entries())
    if (name.startsWith("nelvo.update-tmp-") && name.endsWith(".old")) backups << name;
  ASSERT_EQ(backups.size(), 1);
  ASSERT_NE(dir.f_file_read(backups[0]), c_old) << "the backup is cut short";
  ASSERT_EQ(dir.f_file_read("nelvo"), c_old);

  ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
  {
    const StepHook same_file_system([](TFileStep s, const QByteArray&) { return f_links_refused(EPERM, s); });
    RunWindow w;
    u_update(w.form);
    EXPECT_EQ(w.form.Label1->text(), c_copy_failed) << "both files are old";
  }
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
  EXPECT_EQ(f_settings_version(), "2.08.999");

  dir.s_file_write("nelvo.new", c_new, 0644);
  s_expect_next_run_completes(dir, EPERM);
}

// A run killed once both files were placed, before it removed its record of the placing, leaves
// the record beside a whole new pair. Another release copied in by hand is not a pair the record
// names: the record no longer counts, and goes.
TEST(InterruptedUpdate, ARecordLeftBesideFilesItDoesNotNameGoes) {
  const QByteArray program_by_hand = f_bytes(5000, 'c');
  const QByteArray module_by_hand = f_bytes(4000, 'p');
  const QByteArray program_alone = f_bytes(6000, 'd');
  const struct {
    const char* name;
    bool program_alone;  // else the update folder emptied
    QString told;
  } cases[] = {
      {"the update folder emptied", false, c_copy_failed},
      {"a release of the program alone", true, c_complete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir);
    const QByteArray folder = QFile::encodeName(dir.folder());
    ASSERT_TRUE(f_run_killed_when(
        [&](TFileStep step, const QByteArray& path) {
          return step == TFileStep::FolderSync && path == folder &&
                 dir.f_file_read(c_module) == c_new_module_bytes;
        },
        0,
        [] {
          RunWindow w;
          u_update(w.form);
        }));
    ASSERT_TRUE(dir.f_entries().contains("nelvo.update-placing"));
    ASSERT_EQ(dir.f_file_read("nelvo"), c_new);

    dir.s_file_write("nelvo", program_by_hand, 0755);
    dir.s_file_write(c_module, module_by_hand, 0755);
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
    ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
    if (c.program_alone) dir.s_file_write("nelvo.new", program_alone, 0644);
    {
      RunWindow w;
      u_update(w.form);
      EXPECT_EQ(w.form.Label1->text(), c.told);
      EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
    }
    EXPECT_EQ(dir.f_file_read("nelvo"), c.program_alone ? program_alone : program_by_hand);
    EXPECT_EQ(dir.f_file_read(c_module), module_by_hand);
    EXPECT_EQ(f_settings_version(), c.program_alone ? "2.09.051" : "2.08.999");
    QStringList left = {c_module, "nelvo"};
    if (c.program_alone) left << "nelvo.new";
    EXPECT_EQ(dir.f_entries(), left) << "the record and the killed run's files gone";
  }
}

}  // namespace
