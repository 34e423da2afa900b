// A record of a placing that no longer fits the installed files: it never leads to removing the
// old program's last copy, a pair put in whole by hand lets the next release in, and a nelvo.new
// that is the installed nelvo itself is named.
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

const QString c_record = "nelvo.update-placing";
const QString c_module_missing =
    "libnelvo_pageview.so.newがないため、更新を中止しました。\n"
    "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"
    "更新フォルダにlibnelvo_pageview.so.newを置いて、更新プログラムをもう一度実行すると更新が完了します。";

QString f_run() {
  RunWindow w;
  u_update(w.form);
  EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
  return w.form.Label1->text();
}

void s_killed_at(int step) {
  ASSERT_TRUE(f_run_killed_at(step, 0, [] { f_run(); }));
}

// The name of the one file in the folder that holds the old program.
QString f_old_program_copy(const TempFolder& dir) {
  for (const QString& name : dir.f_entries())
    if (name != "nelvo" && dir.f_file_read(name) == c_old) return name;
  return QString();
}

// One hexadecimal digit of the record's `line` (1: nelvo, 2: the module), `field` (1: old, 2: new)
// changed: the record still reads as one.
void s_record_digit_change(const TempFolder& dir, int line, int field) {
  QList<QByteArray> lines = dir.f_file_read(c_record).split('\n');
  QList<QByteArray> fields = lines[line].split(' ');
  QByteArray& digest = fields[field];
  digest[10] = digest[10] == '0' ? '1' : '0';
  lines[line] = fields.join(' ');
  dir.s_file_write(c_record, lines.join('\n'), 0644);
}

// A pair left mixed (the new program, the old module, the old program kept beside them) under a
// record damaged in one digit of each digest in turn; the update folder then emptied, or holding
// a rebuilt program alone. No run removes the old program's last copy or completes beside the old
// module; a record that cannot tell the pair is named, with what to do and where the old program is.
TEST(UnfittingRecord, ADamagedDigestOverAMixedPairKeepsTheOldProgram) {
  const QString unfitting_told =
      "更新の記録%1/"
      "nelvo.update-placingがインストールされているファイルと合わないため、更新を中止しました。\n"
      "nelvoとlibnelvo_pageview.soが同じリリースのものであることを確かめてから、\n"
      "更新の記録を削除して、更新プログラムをもう一度実行してください。\n"
      "以前のnelvoは%1/%2に残っています。";
  const struct {
    const char* name;
    int line;
    int field;
    bool unfitting;  // else the record still tells the pair mixed
  } damages[] = {
      {"the old program's digest", 1, 1, false},
      {"the new program's digest", 1, 2, true},
      {"the old module's digest", 2, 1, true},
      {"the new module's digest", 2, 2, false},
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
      const QString old_copy = f_old_program_copy(dir);
      ASSERT_FALSE(old_copy.isEmpty());
      QStringList before = dir.f_entries();
      // The killed run's lock file, which a run removes as it ends.
      before.removeOne("nelvo.update-lock");

      const QString told = f_run();
      if (d.unfitting) {
        EXPECT_EQ(told, unfitting_told.arg(dir.folder(), old_copy));
        EXPECT_EQ(dir.f_entries(), before) << "every file kept";
      } else {
        EXPECT_EQ(told, rebuilt ? c_module_missing : c_mixed_told);
      }
      s_mixed_pair_expect(dir);

      // Done as told: the record removed where it was named, the release put back.
      if (d.unfitting) {
        ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_record));
      }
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

// Waits until the files written now are newer than the record, as a copy made by hand later is.
void s_after_record(const TempFolder& dir) {
  struct stat record {};
  ASSERT_EQ(stat(dir.path(c_record).constData(), &record), 0);
  for (int i = 0; i < 400; ++i) {
    dir.s_file_write("probe", "", 0644);
    struct stat probe {};
    ASSERT_EQ(stat(dir.path("probe").constData(), &probe), 0);
    if (probe.st_mtim.tv_sec > record.st_mtim.tv_sec ||
        (probe.st_mtim.tv_sec == record.st_mtim.tv_sec && probe.st_mtim.tv_nsec > record.st_mtim.tv_nsec))
      break;
    usleep(5000);
  }
  ASSERT_TRUE(QFile::remove(dir.folder() + "/probe"));
}

// A run killed between its two renames, then a whole pair copied in by hand whose module is the
// installed module's bytes, then the update folder emptied, then a release of the program alone:
// the module changed since the record and since the module copy the killed run left, so neither
// tells the pair mixed, and the release goes in; what the killed run left goes only once it is
// placed.
TEST(UnfittingRecord, APairPutInByHandAfterAKillBetweenTheRenamesLetsTheNextReleaseIn) {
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
    s_after_record(dir);
    dir.s_file_write("nelvo", by_hand, 0755);
    dir.s_file_write(c_module, c_old_module, 0755);
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
    ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
    QStringList kept = dir.f_entries();
    kept.removeOne("nelvo.update-lock");
    kept.removeOne(c_record);
    EXPECT_EQ(f_run(), c_copy_failed) << "the update folder emptied: a whole pair, nothing to place";
    EXPECT_EQ(dir.f_entries(), kept) << "what the killed run left stays until a release is placed";

    dir.s_file_write("nelvo.new", program_alone, 0644);
    EXPECT_EQ(f_run(), c_complete);
    EXPECT_EQ(dir.f_file_read("nelvo"), program_alone);
    EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
    EXPECT_EQ(f_settings_version(), "2.09.051");
    EXPECT_EQ(dir.f_entries(), QStringList({c_module, "nelvo", "nelvo.new"}))
        << "the record and leftovers gone";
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
