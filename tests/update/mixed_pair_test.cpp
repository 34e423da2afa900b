// A pair left mixed by killed runs (the new program beside the old module), then what users do to
// an installation: the record of the placing removed, replaced by another installation's or
// damaged in one digit, the kept old program removed, the module's change time moved (touch,
// chmod g+w, setfacl -R as for sharing). Nothing of that makes the pair whole: the update folder
// emptied, or holding a program alone, is refused and the pair named mixed (which file is new only
// where the record's digests show it), with nothing kept removed; the release put back whole
// completes.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <vector>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

// How the killed runs left the pair.
enum class Left {
  KilledBetweenRenames,  // one run killed before the module's rename
  KilledAgain,           // then release B put in, and a second run killed once its record is written,
                         // before it keeps the old program
  NoOldCopy,             // one run killed before the module's rename, and its copy of the old program removed
};

enum class Record { Kept, Removed, Foreign, Damaged };

enum class Change { Touch, GroupWrite, AccessList };

const char* f_name(Left left) {
  switch (left) {
    case Left::KilledBetweenRenames:
      return "killed between the renames";
    case Left::KilledAgain:
      return "killed again over another release";
    case Left::NoOldCopy:
      return "no copy of the old program";
  }
  return "";
}

const char* f_name(Record record) {
  switch (record) {
    case Record::Kept:
      return "the record kept";
    case Record::Removed:
      return "the record removed";
    case Record::Foreign:
      return "another installation's record";
    case Record::Damaged:
      return "the record damaged in one digit";
  }
  return "";
}

void s_module_change(const TempFolder& dir, Change change) {
  const QString module = dir.folder() + "/" + c_module;
  switch (change) {
    case Change::Touch:
      ASSERT_EQ(QProcess::execute("touch", {module}), 0);
      break;
    case Change::GroupWrite:
      ASSERT_EQ(QProcess::execute("chmod", {"g+w", module}), 0);
      break;
    case Change::AccessList:
      ASSERT_EQ(QProcess::execute("setfacl", {"-R", "-m", "u:nobody:rwX", dir.folder()}), 0);
      break;
  }
}

const char* f_name(Change change) {
  switch (change) {
    case Change::Touch:
      return "touch";
    case Change::GroupWrite:
      return "chmod g+w";
    case Change::AccessList:
      return "setfacl -R";
  }
  return "";
}

// Leaves the pair mixed as `left` says, the release back in the update folder.
void s_pair_leave(const TempFolder& dir, Left left) {
  s_release_write(dir, 0755, 0755, 0644);
  ASSERT_EQ(f_run_killed_at(c_module_rename_step, 0, [] { f_run(); }), "rename " + c_module);
  if (left == Left::KilledAgain) {
    dir.s_file_write("nelvo.new", f_bytes(50000, 'b'), 0644);
    dir.s_file_write(c_new_module, f_bytes(8000, 'B'), 0644);
    // The killed run's lock file is locked again, not made: the record's rename, then the link.
    ASSERT_EQ(f_run_killed_at(2, 0, [] { f_run(); }), "link");
  }
  if (left == Left::NoOldCopy) {
    for (const QString& name : dir.f_entries())
      if (name.startsWith("nelvo.update-tmp-") && name.endsWith(".old")) {
        ASSERT_TRUE(QFile::remove(dir.folder() + "/" + name));
      }
  }
  ASSERT_EQ(dir.f_file_read("nelvo"), c_new);
  ASSERT_EQ(dir.f_file_read(c_module), c_old_module);
}

void s_record_alter(const TempFolder& dir, Record record, int digit) {
  switch (record) {
    case Record::Kept:
      break;
    case Record::Removed:
      ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_record));
      break;
    case Record::Foreign:
      dir.s_file_write(c_record, f_other_record(), 0644);
      break;
    case Record::Damaged:
      s_record_digit_change(dir, 1 + digit / 2, 1 + digit % 2);
      break;
  }
}

TEST(MixedPair, NoChangedTimeOrLostRecordLetsAReleaseInBesideIt) {
  if (QStandardPaths::findExecutable("setfacl").isEmpty()) GTEST_SKIP() << "setfacl is not installed";
  const struct {
    Left left;
    Record record;
    // Whether the window can say which file is new, for each digit damaged in turn (for a damaged
    // record, each of the four digests): the record names the installed program as the one it
    // placed and the installed module as the one it replaced. The second run's record names
    // another release.
    std::vector<bool> shown;
  } cases[] = {
      {Left::KilledBetweenRenames, Record::Removed, {false}},
      {Left::KilledBetweenRenames, Record::Foreign, {false}},
      {Left::KilledBetweenRenames, Record::Kept, {true}},
      {Left::KilledAgain, Record::Kept, {false}},
      {Left::KilledAgain, Record::Removed, {false}},
      {Left::KilledAgain, Record::Foreign, {false}},
      {Left::NoOldCopy, Record::Kept, {true}},
      {Left::NoOldCopy, Record::Removed, {false}},
      {Left::NoOldCopy, Record::Foreign, {false}},
      {Left::NoOldCopy, Record::Damaged, {true, false, false, true}},
  };
  int round = 0;
  for (const auto& c : cases) {
    for (int digit = 0; digit < static_cast<int>(c.shown.size()); ++digit) {
      // Each change in turn, so that every state meets each of them.
      const Change change = static_cast<Change>(round++ % 3);
      SCOPED_TRACE(std::string(f_name(c.left)) + ", " + f_name(c.record) + " " + std::to_string(digit) +
                   ", " + f_name(change));
      TempFolder dir;
      s_pair_leave(dir, c.left);
      s_record_alter(dir, c.record, digit);
      ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
      ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
      s_clock_past_folder(dir);
      s_module_change(dir, change);
      QStringList kept = dir.f_entries();
      // The killed run's lock file, which a run removes as it ends.
      kept.removeOne("nelvo.update-lock");
      const QByteArray record = dir.f_file_read(c_record);

      for (const bool program_alone : {false, true}) {
        SCOPED_TRACE(program_alone ? "a program alone" : "the update folder emptied");
        if (program_alone) {
          dir.s_file_write("nelvo.new", f_bytes(6000, 'a'), 0644);
          kept << "nelvo.new";
          kept.sort();
        }
        if (c.shown[static_cast<std::size_t>(digit)]) {
          EXPECT_EQ(f_run(), program_alone ? c_module_missing_mixed : c_mixed_release_gone_told);
        } else {
          EXPECT_EQ(f_run(), program_alone ? c_unshown_module_missing_told : c_unshown_release_gone_told);
        }
        EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
        EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
        EXPECT_EQ(f_settings_version(), "2.08.999");
        EXPECT_EQ(dir.f_entries(), kept) << "every copy kept, the record too";
        EXPECT_EQ(dir.f_file_read(c_record), record);
      }

      dir.s_file_write("nelvo.new", c_new, 0644);
      dir.s_file_write(c_new_module, c_new_module_bytes, 0644);
      EXPECT_EQ(f_run(), c_complete);
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
      EXPECT_EQ(f_settings_version(), "2.09.051");
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
  }
}

// Over a pair left mixed whose record is lost, a run placing another whole release is killed at
// each of its links and renames; then the update folder holds a program alone. Until that run
// placed its module, what it left beside what the first run left still tells the pair mixed: the
// program alone is refused and every copy stays. Which file is new is told only once that run's
// record names the installed program as the one it placed and the installed module as the one it
// replaced: over another installation's record it names that record's pair as the one replaced.
// Once the release is back whole, it completes.
TEST(MixedPair, ARunOverItKilledAnywhereLeavesItToldMixed) {
  const QByteArray other = f_bytes(40000, 'c');
  const QByteArray other_module = f_bytes(7000, 'C');
  const struct {
    Left left;
    Record record;
  } cases[] = {
      {Left::KilledBetweenRenames, Record::Removed},
      {Left::NoOldCopy, Record::Removed},
      {Left::NoOldCopy, Record::Foreign},
  };
  for (const auto& c : cases) {
    QStringList killed_at;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(std::string(f_name(c.left)) + ", " + f_name(c.record) + ", killed at " +
                   std::to_string(step));
      TempFolder dir;
      s_pair_leave(dir, c.left);
      s_record_alter(dir, c.record, 0);
      dir.s_file_write("nelvo.new", other, 0644);
      dir.s_file_write(c_new_module, other_module, 0644);
      const std::optional<QString> killed = f_run_killed_at(step, 0, [] { f_run(); });
      if (!killed) break;
      killed_at << *killed;
      const bool module_placed = dir.f_file_read(c_module) == other_module;
      ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
      dir.s_file_write("nelvo.new", f_bytes(6000, 'a'), 0644);
      QStringList kept = dir.f_entries();
      kept.removeOne("nelvo.update-lock");
      const QByteArray program = dir.f_file_read("nelvo");

      if (module_placed) {
        EXPECT_EQ(f_run(), c_complete) << "the pair placed whole lets the program alone in";
        continue;
      }
      const bool shown = program == other && c.record != Record::Foreign;
      EXPECT_EQ(f_run(), shown ? c_module_missing_mixed : c_unshown_module_missing_told);
      EXPECT_EQ(dir.f_entries(), kept) << "every copy kept";
      EXPECT_EQ(dir.f_file_read("nelvo"), program);
      EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
      EXPECT_EQ(f_settings_version(), "2.08.999");

      dir.s_file_write("nelvo.new", other, 0644);
      dir.s_file_write(c_new_module, other_module, 0644);
      EXPECT_EQ(f_run(), c_complete);
      EXPECT_EQ(dir.f_file_read("nelvo"), other);
      EXPECT_EQ(dir.f_file_read(c_module), other_module);
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
    EXPECT_EQ(killed_at, QStringList({"rename " + c_record, "link", "rename nelvo", "rename " + c_module,
                                      "rename Brenvik.ini"}));
  }
}

}  // namespace
