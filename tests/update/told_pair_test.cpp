// What the window tells of a pair a killed run left, once users have done what users do: copied
// the installed files into the update folder, copied a whole release over the pair by hand,
// removed the record of the placing, or left a release file the disk cannot read. The window says
// which file is new and which old only where digests show it, and otherwise that it cannot tell;
// it never completes over a pair its record calls mixed; and each text leads to a completed update
// when done as it says.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMap>
#include <QTemporaryDir>
#include <cerrno>

#include "common/failing_file.h"
#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

// A run killed just before the module's rename: the new program beside the old module, the record
// naming the new program with the new module.
void s_killed_between_renames(const TempFolder& dir) {
  s_release_write(dir, 0755, 0755, 0644);
  ASSERT_EQ(f_run_killed_at(c_module_rename_step, 0, [] { f_run(); }), "rename " + c_module);
  ASSERT_EQ(dir.f_file_read("nelvo"), c_new);
  ASSERT_EQ(dir.f_file_read(c_module), c_old_module);
}

void s_release_remove(const TempFolder& dir) {
  ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
  ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
}

// What a run leaves: every entry but the lock file, which a run removes as it ends.
QStringList f_kept(const TempFolder& dir) {
  QStringList kept = dir.f_entries();
  kept.removeOne("nelvo.update-lock");
  return kept;
}

// The release `program` and `module` put in the update folder completes the update with them.
void s_release_completes(const TempFolder& dir, const QByteArray& program, const QByteArray& module) {
  dir.s_file_write("nelvo.new", program, 0644);
  dir.s_file_write(c_new_module, module, 0644);
  EXPECT_EQ(f_run(), c_complete);
  EXPECT_EQ(dir.f_file_read("nelvo"), program);
  EXPECT_EQ(dir.f_file_read(c_module), module);
  EXPECT_EQ(f_settings_version(), "2.09.051");
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

// The installed files copied into the update folder as the release: the record names the installed
// program as placed with another module, so the pair is mixed whatever the folder holds. Refused as
// the mixed pair, the record, the staged module and the old program's copy kept, run after run.
TEST(ToldPair, CopiesOfAPairItsRecordCallsMixedAreNoRelease) {
  TempFolder dir;
  s_killed_between_renames(dir);
  s_release_remove(dir);
  dir.s_file_write("nelvo.new", dir.f_file_read("nelvo"), 0644);
  dir.s_file_write(c_new_module, dir.f_file_read(c_module), 0644);
  const QStringList kept = f_kept(dir);
  const QByteArray record = dir.f_file_read(c_record);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(f_run(), c_mixed_release_gone_told);
    s_mixed_pair_expect(dir);
    EXPECT_EQ(dir.f_entries(), kept) << "every copy kept";
    EXPECT_EQ(dir.f_file_read(c_record), record);
  }
  s_release_completes(dir, c_new, c_new_module_bytes);
}

// A run killed once both files were placed, before it removed its record, the record then damaged
// in one digit of each digest in turn: the record no longer names the whole pair, but shows it
// mixed neither, and the release in the update folder completes.
TEST(ToldPair, ADamagedRecordBesideAWholePairLetsItsReleaseIn) {
  for (int digit = 0; digit < 4; ++digit) {
    SCOPED_TRACE(digit);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    const QByteArray folder = QFile::encodeName(dir.folder());
    ASSERT_TRUE(f_run_killed_when(
        [&](TFileStep step, const QByteArray& path) {
          return step == TFileStep::FolderSync && path == folder &&
                 dir.f_file_read(c_module) == c_new_module_bytes;
        },
        0, [] { f_run(); }));
    s_record_digit_change(dir, 1 + digit / 2, 1 + digit % 2);
    EXPECT_EQ(f_run(), c_complete);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
}

// Pairs that may be whole but that no digest shows of one release or of two: a whole release copied
// in by hand over the mixed pair (its record kept: it names neither file), and a second run killed
// once it had placed both files, its record then removed. The traces of the first killed run (the
// old program's copy, the staged module) stay, so the run keeps everything; it says it cannot tell
// rather than that one file is new and one old. The release put in completes, as the text says.
TEST(ToldPair, APairNoDigestShowsIsToldUntold) {
  const QByteArray hand = f_bytes(45000, 'h');
  const QByteArray hand_module = f_bytes(6000, 'H');
  for (const bool by_hand : {true, false}) {
    SCOPED_TRACE(by_hand ? "a release copied in by hand" : "a second run killed after its renames");
    for (const bool program_alone : {false, true}) {
      SCOPED_TRACE(program_alone ? "a program alone" : "the update folder emptied");
      TempFolder dir;
      s_killed_between_renames(dir);
      if (by_hand) {
        s_release_remove(dir);
        dir.s_file_write("nelvo", hand, 0755);
        dir.s_file_write(c_module, hand_module, 0755);
      } else {
        dir.s_file_write("nelvo.new", hand, 0644);
        dir.s_file_write(c_new_module, hand_module, 0644);
        const QByteArray folder = QFile::encodeName(dir.folder());
        ASSERT_TRUE(f_run_killed_when(
            [&](TFileStep step, const QByteArray& path) {
              return step == TFileStep::FolderSync && path == folder &&
                     dir.f_file_read(c_module) == hand_module;
            },
            0, [] { f_run(); }));
        ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_record));
        s_release_remove(dir);
      }
      ASSERT_EQ(dir.f_file_read("nelvo"), hand);
      ASSERT_EQ(dir.f_file_read(c_module), hand_module);
      if (program_alone) dir.s_file_write("nelvo.new", f_bytes(6000, 'a'), 0644);
      const QStringList kept = f_kept(dir);
      EXPECT_EQ(f_run(), program_alone ? c_unshown_module_missing_told : c_unshown_release_gone_told);
      EXPECT_EQ(dir.f_entries(), kept) << "every copy kept";
      EXPECT_EQ(dir.f_file_read("nelvo"), hand);
      EXPECT_EQ(dir.f_file_read(c_module), hand_module);
      EXPECT_EQ(f_settings_version(), "2.08.999");
      s_release_completes(dir, hand, hand_module);
    }
  }
}

// A new module the disk fails to read (EIO) is there: named with the system's reason, never told
// missing, whether its reads fail from the first (when the run looks at the release) or only once
// the run copies it; nothing changes, over a pair left mixed (which stays told so) as over a whole
// one. Once it reads again the release goes in.
TEST(ToldPair, AReleaseModuleThatCannotBeReadIsNamedWithWhy) {
  for (const bool mixed : {true, false}) {
    for (const bool at_copy : {false, true}) {
      SCOPED_TRACE(std::string(mixed ? "over a pair left mixed" : "over a whole pair") +
                   (at_copy ? ", failing once copied" : ", failing from the first read"));
      TempFolder dir;
      if (mixed) {
        s_killed_between_renames(dir);
      } else {
        s_release_write(dir, 0755, 0755, 0644);
      }
      const QByteArray program = dir.f_file_read("nelvo");
      const QStringList kept = f_kept(dir);
      QTemporaryDir scratch;
      testing_support::FailingFile disk(dir.folder() + "/" + c_new_module, scratch.path());
      if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
      ASSERT_EQ(disk.why_not(), QString());
      QString told = "更新ファイルのコピーに失敗しました。\n" + dir.folder() + "/" + c_new_module +
                     "を読み込めませんでした。（Input/output error）\n";
      if (mixed) told += "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n";
      told +=
          "更新フォルダに読み込めるlibnelvo_pageview.so.newを置いて、\n"
          "更新プログラムをもう一度実行すると更新が完了します。";
      {
        const QByteArray module_target = dir.path(c_module);
        const StepHook copying([&](TFileStep step, const QByteArray& path) {
          if (at_copy && step == TFileStep::Write && path == module_target) disk.s_reads_fail_from(0, EIO);
          return 0;
        });
        if (!at_copy) {
          ASSERT_TRUE(disk.s_reads_fail_from(0, EIO));
        }
        EXPECT_EQ(f_run(), told);
      }
      EXPECT_EQ(dir.f_entries(), kept);
      EXPECT_EQ(dir.f_file_read("nelvo"), program);
      EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
      EXPECT_EQ(f_settings_version(), "2.08.999");

      ASSERT_TRUE(disk.s_reads_fail_from(-1, 0));
      EXPECT_EQ(f_run(), c_complete);
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
  }
}

// Every entry a run leaves and its bytes.
QMap<QString, QByteArray> f_kept_bytes(const TempFolder& dir) {
  QMap<QString, QByteArray> bytes;
  for (const QString& name : f_kept(dir)) bytes[name] = dir.f_file_read(name);
  return bytes;
}

// Over a pair left mixed, a release module whose reads fail only once the run copies it, after the
// run has recorded the release it places: nothing changes, the record included (rewritten for
// another release, or made where users had removed it), so the window tells the pair as before.
TEST(ToldPair, AReleaseThatFailsOnceCopiedOverAMixedPairLeavesTheRecordAsItWas) {
  const QByteArray other_program = f_bytes(50000, 'p');
  const QByteArray other_module = f_bytes(7000, 'q');
  const struct {
    const char* what;
    bool other_release;
    bool record_removed;
    QString pair_line;
  } cases[] = {
      {"the release the record names", false, false,
       "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"},
      {"another release", true, false,
       "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"},
      {"the record removed", false, true, c_unshown_line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    s_killed_between_renames(dir);
    if (c.record_removed) {
      ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_record));
    }
    if (c.other_release) {
      dir.s_file_write("nelvo.new", other_program, 0644);
      dir.s_file_write(c_new_module, other_module, 0644);
    }
    const QMap<QString, QByteArray> before = f_kept_bytes(dir);
    QTemporaryDir scratch;
    testing_support::FailingFile disk(dir.folder() + "/" + c_new_module, scratch.path());
    if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
    ASSERT_EQ(disk.why_not(), QString());
    {
      const QByteArray module_target = dir.path(c_module);
      const StepHook copying([&](TFileStep step, const QByteArray& path) {
        if (step == TFileStep::Write && path == module_target) disk.s_reads_fail_from(0, EIO);
        return 0;
      });
      EXPECT_EQ(f_run(), "更新ファイルのコピーに失敗しました。\n" + dir.folder() + "/" + c_new_module +
                             "を読み込めませんでした。（Input/output error）\n" + c.pair_line +
                             "更新フォルダに読み込めるlibnelvo_pageview.so.newを置いて、\n"
                             "更新プログラムをもう一度実行すると更新が完了します。");
    }
    ASSERT_TRUE(disk.s_reads_fail_from(-1, 0));
    EXPECT_EQ(f_kept_bytes(dir), before);
    EXPECT_EQ(f_settings_version(), "2.08.999");

    EXPECT_EQ(f_run(), c_complete);
    EXPECT_EQ(dir.f_file_read("nelvo"), c.other_release ? other_program : c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c.other_release ? other_module : c_new_module_bytes);
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
}

}  // namespace
