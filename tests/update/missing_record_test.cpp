// A pair left mixed by a run killed between its two renames, whose record of the placing is then
// removed (as the message on a damaged record advises) or replaced by another installation's:
// what the killed run left still tells the pair mixed, so no run removes the old program's last
// copy or the module copy it staged. Without the record no digest shows which file is new (a pair
// copied in by hand leaves the same traces), and the window says it cannot tell.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <cerrno>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

QString f_run(int link_error) {
  const StepHook same_file_system(
      [link_error](TFileStep s, const QByteArray&) { return s == TFileStep::Link ? link_error : 0; });
  RunWindow w;
  u_update(w.form);
  EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
  return w.form.Label1->text();
}

TEST(MissingRecord, AMixedPairWithoutItsRecordKeepsTheOldProgramAndIsNamed) {
  for (const int link_error : {0, EPERM}) {
    for (const bool other_record : {false, true}) {
      SCOPED_TRACE(std::string(link_error == 0 ? "hard links" : "hard links refused") +
                   (other_record ? ", another installation's record" : ", the record removed"));
      TempFolder dir;
      s_release_write(dir, 0755, 0755, 0644);
      ASSERT_EQ(f_run_killed_at(c_module_rename_step, link_error,
                                [] {
                                  RunWindow w;
                                  u_update(w.form);
                                }),
                "rename " + c_module);
      ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_record));
      if (other_record) dir.s_file_write(c_record, f_other_record(), 0644);
      ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
      ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
      QStringList kept = dir.f_entries();
      kept.removeOne("nelvo.update-lock");

      for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(f_run(link_error), c_unshown_release_gone_told);
        s_mixed_pair_expect(dir);
        EXPECT_EQ(dir.f_entries(), kept) << "the old program's copy, the staged module and any record stay";
      }

      dir.s_file_write("nelvo.new", c_new, 0644);
      dir.s_file_write(c_new_module, c_new_module_bytes, 0644);
      EXPECT_EQ(f_run(link_error), c_complete);
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
      EXPECT_EQ(f_settings_version(), "2.09.051");
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
  }
}

// The same pair without its record, the update folder emptied and then holding a program alone,
// on a disk that would take no copy of it. What the killed run left (the old program's backup, the
// module it staged) shows a program placed without its module, and nothing shows the pair whole: a
// program alone would keep it mixed and lose the old program's last copy, so the run places nothing
// and says so before it copies; the whole release put back completes.
TEST(MissingRecord, ACopyThatFailsKeepsWhatTheKilledRunLeft) {
  TempFolder dir;
  s_release_write(dir, 0755, 0755, 0644);
  ASSERT_TRUE(f_run_killed_at(c_module_rename_step, 0, [] {
    RunWindow w;
    u_update(w.form);
  }));
  ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_record));
  ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
  ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.new"));
  dir.s_file_write("nelvo.new", f_bytes(6000, 'a'), 0644);
  QStringList kept = dir.f_entries();
  kept.removeOne("nelvo.update-lock");
  const QByteArray program_path = dir.path("nelvo");
  {
    const StepHook full_disk([&](TFileStep step, const QByteArray& path) {
      return step == TFileStep::Write && path == program_path ? ENOSPC : 0;
    });
    RunWindow w;
    u_update(w.form);
    EXPECT_EQ(w.form.Label1->text(), c_unshown_module_missing_told);
  }
  s_mixed_pair_expect(dir);
  EXPECT_EQ(dir.f_entries(), kept);

  dir.s_file_write("nelvo.new", c_new, 0644);
  dir.s_file_write(c_new_module, c_new_module_bytes, 0644);
  EXPECT_EQ(f_run(0), c_complete);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

}  // namespace
