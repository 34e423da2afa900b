// A record of a placing that no longer fits the installed files: it never leads to removing the
// old program's last copy, a pair put in whole by hand goes in with its own release, and a
// nelvo.new that is the installed nelvo itself is named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <cerrno>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

void s_killed_at(int step) {
  ASSERT_TRUE(f_run_killed_at(step, 0, [] { f_run(); }));
}

// The name of the one file in the folder that holds the old program.
QString f_old_program_copy(const TempFolder& dir) {
  for (const QString& name : dir.f_entries())
    if (name != "nelvo" && dir.f_file_read(name) == c_old) return name;
  return QString();
}

// A pair left mixed (the new program, the old module, the old program kept beside them) under a
// record damaged in one digit of each digest in turn; the update folder then emptied, or holding
// a rebuilt program alone. No run removes the old program's last copy, the record or the module
// copy, or completes beside the old module: the pair is named mixed (which file is new only while
// the record's digests of the new program and the old module show it), and the release put back
// completes.
TEST(UnfittingRecord, ADamagedDigestOverAMixedPairKeepsTheOldProgram) {
  const struct {
    const char* name;
    int line;
    int field;
    bool shown;  // which file is new
  } damages[] = {
      {"the old program's digest", 1, 1, true},
      {"the new program's digest", 1, 2, false},
      {"the old module's digest", 2, 1, false},
      {"the new module's digest", 2, 2, true},
  };
  for (const auto& d : damages) {
    for (const bool rebuilt : {false, true}) {
      SCOPED_TRACE(std::string(d.name) +
                   (rebuilt ? ", a rebuilt program alone" : ", the update folder emptied"));
      TempFolder dir;
      s_release_write(dir, 0755, 0755, 0644);
      s_killed_at(c_module_rename_step);
      s_record_digit_change(dir, d.line, d.field);
      ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
      if (rebuilt) {
        QByteArray program = c_new;
        program[100] = static_cast<char>(program[100] ^ 1);
        dir.s_file_write("nelvo.new", program, 0644);
      } else {
        ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
      }
      ASSERT_FALSE(f_old_program_copy(dir).isEmpty());
      QStringList before = dir.f_entries();
      // The killed run's lock file, which a run removes as it ends.
      before.removeOne("nelvo.update-lock");

      if (d.shown) {
        EXPECT_EQ(f_run(), rebuilt ? c_module_missing_mixed : c_mixed_release_gone_told);
      } else {
        EXPECT_EQ(f_run(), rebuilt ? c_unshown_module_missing_told : c_unshown_release_gone_told);
      }
      EXPECT_EQ(dir.f_entries(), before) << "every file kept";
      s_mixed_pair_expect(dir);

      dir.s_file_write("nelvo.new", c_new, 0644);
      dir.s_file_write(c_new_module, c_new_module_bytes, 0644);
      EXPECT_EQ(f_run(), c_complete);
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
  }
}

// A run killed once its record is written, before it placed anything; then a whole release put in
// by hand whose module is the same bytes as the installed one, and a release of the program alone
// in the update folder: the record tells of nothing installed, and the release goes in.
TEST(UnfittingRecord, APairPutInByHandLetsTheNextReleaseIn) {
  const QByteArray by_hand = f_bytes(5000, 'h');
  const QByteArray program_alone = f_bytes(6000, 'a');
  const struct {
    const char* name;
    int killed_at;
  } cases[] = {
      {"killed before the old program's second name", c_module_rename_step - 2},
      {"killed before the program's rename", c_module_rename_step - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    s_killed_at(c.killed_at);
    ASSERT_TRUE(dir.f_entries().contains(c_record));
    ASSERT_EQ(dir.f_file_read("nelvo"), c_old);
    dir.s_file_write("nelvo", by_hand, 0755);
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
    dir.s_file_write("nelvo.new", program_alone, 0644);

    // The record's removal reaches the disk before the run places anything.
    bool synced_without_record = false;
    {
      const QString folder = f_real_path(dir.folder());
      const SyncObserver syncs([&](int fd, const QString& path) {
        if (path == folder && !QFile::exists(dir.folder() + "/" + c_record) &&
            dir.f_file_read("nelvo") == by_hand)
          synced_without_record = true;
        return fsync(fd);
      });
      EXPECT_EQ(f_run(), c_complete);
    }
    EXPECT_TRUE(synced_without_record);
    EXPECT_EQ(dir.f_file_read("nelvo"), program_alone);
    EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
    EXPECT_EQ(f_settings_version(), "2.09.051");
    EXPECT_EQ(dir.f_entries(), QStringList({c_module, "nelvo", "nelvo.new"}))
        << "the record and the leftovers gone";
  }
}

// A run killed between its two renames, then a whole pair copied in by hand whose module is the
// installed module's bytes. Nothing the killed run left tells that pair whole, and its copies tell
// a program placed without its module: the update folder emptied, or holding a program alone, is
// refused as a pair that may be mixed, never told new and old (no digest shows the hand program
// new), with every copy kept, however recently the files were changed. The hand
// pair's own release in the update folder shows it whole by digests: that run completes and
// clears what the killed run left, and the next release of the program alone goes in.
TEST(UnfittingRecord, APairPutInByHandAfterAKillBetweenTheRenamesGoesInWithItsOwnRelease) {
  const QByteArray by_hand = f_bytes(5000, 'h');
  const QByteArray program_alone = f_bytes(6000, 'a');
  const struct {
    const char* name;
    int link_error;
    bool killed_again;  // then a run over a rebuilt program killed before its program's rename
  } cases[] = {
      {"hard links", 0, false},
      {"hard links refused", EPERM, false},
      {"killed again over a rebuilt program", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    ASSERT_TRUE(f_run_killed_at(c_module_rename_step, c.link_error, [] { f_run(); }));
    ASSERT_EQ(dir.f_file_read("nelvo"), c_new);
    if (c.killed_again) {
      QByteArray rebuilt = c_new;
      rebuilt[100] = static_cast<char>(rebuilt[100] ^ 1);
      dir.s_file_write("nelvo.new", rebuilt, 0644);
      ASSERT_EQ(f_run_killed_at(c_module_rename_step - 2, 0, [] { f_run(); }), "rename nelvo");
    }
    s_clock_past_folder(dir);
    dir.s_file_write("nelvo", by_hand, 0755);
    dir.s_file_write(c_module, c_old_module, 0755);
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
    ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
    QStringList kept = dir.f_entries();
    kept.removeOne("nelvo.update-lock");
    EXPECT_EQ(f_run(), c_unshown_release_gone_told) << "the update folder emptied";
    EXPECT_EQ(dir.f_entries(), kept) << "what the killed run left stays";

    dir.s_file_write("nelvo.new", program_alone, 0644);
    kept << "nelvo.new";
    kept.sort();
    EXPECT_EQ(f_run(), c_unshown_module_missing_told) << "a program alone";
    EXPECT_EQ(dir.f_entries(), kept);
    EXPECT_EQ(dir.f_file_read("nelvo"), by_hand);
    EXPECT_EQ(f_settings_version(), "2.08.999");

    dir.s_file_write("nelvo.new", by_hand, 0644);
    dir.s_file_write(c_new_module, c_old_module, 0644);
    EXPECT_EQ(f_run(), c_complete) << "the hand pair's own release";
    EXPECT_EQ(dir.f_entries(), c_release_entries) << "the record and the leftovers gone";

    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
    dir.s_file_write("nelvo.new", program_alone, 0644);
    EXPECT_EQ(f_run(), c_complete) << "the next release, a program alone";
    EXPECT_EQ(dir.f_file_read("nelvo"), program_alone);
    EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
    EXPECT_EQ(f_settings_version(), "2.09.051");
    EXPECT_EQ(dir.f_entries(), QStringList({c_module, "nelvo", "nelvo.new"}));
  }
}

// nelvo.new that is the installed nelvo (a hard link or a link to it), beside a whole pair or a
// pair left mixed: it tells of no release and can never be copied over itself, so the run says so
// before anything is read, never that running again completes the update, and changes nothing.
TEST(UnfittingRecord, ANewProgramThatIsTheInstalledOneIsNamed) {
  const struct {
    const char* name;
    bool mixed;
    QString installed;  // the installed file the release's copy is made to be
  } cases[] = {
      {"a whole pair, the program", false, "nelvo"},
      {"a whole pair, the module", false, c_module},
      {"a mixed pair, the program", true, "nelvo"},
  };
  for (const auto& c : cases) {
    for (const bool hard : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (hard ? ", a hard link" : ", a symbolic link"));
      TempFolder dir;
      s_release_write(dir, 0755, 0755, 0644);
      if (c.mixed) s_killed_at(c_module_rename_step);
      const QString release_name = c.installed + ".new";
      const QByteArray installed_path = dir.path(c.installed);
      const QByteArray release = dir.path(release_name);
      ASSERT_EQ(unlink(release.constData()), 0);
      ASSERT_EQ(hard ? link(installed_path.constData(), release.constData())
                     : symlink(QFile::encodeName(c.installed).constData(), release.constData()),
                0);
      QStringList before = dir.f_entries();
      before.removeOne("nelvo.update-lock");
      const QByteArray program = dir.f_file_read("nelvo");

      for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(f_run(), dir.folder() + "/" + release_name + "はインストールされている" + dir.folder() +
                               "/" + c.installed + "と同じファイルのため、更新を中止しました。");
        EXPECT_EQ(dir.f_file_read("nelvo"), program);
        EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
        EXPECT_EQ(f_settings_version(), "2.08.999");
        EXPECT_EQ(dir.f_entries(), before);
      }
      if (c.mixed) s_mixed_pair_expect(dir);
    }
  }
}

}  // namespace
