// A pair left mixed by a run killed between its two renames, whose record of the placing is then
// removed (as the message on a damaged record advises) or replaced by another installation's:
// what the killed run left still tells the pair mixed, so no run removes the old program's last
// copy or the module copy it staged, and the window says which file is new and which old.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <cerrno>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

const QString c_record = "nelvo.update-placing";

QByteArray f_digest(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The record a run over another installation writes: of other releases, its lines well formed.
QByteArray f_other_record() {
  return "nelvo-update-placing 1\nnelvo " + f_digest("other old") + " " + f_digest("other new") +
         "\nlibnelvo_pageview.so " + f_digest("other old module") + " " + f_digest("other new module") + "\n";
}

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
      kept.removeOne(c_record);

      for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(f_run(link_error), c_mixed_told);
        s_mixed_pair_expect(dir);
        EXPECT_EQ(dir.f_entries(), kept) << "the old program's copy and the staged module stay";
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

// The same pair without its record and a release of the program alone whose copy fails: nothing
// tells the pair whole, so what the killed run left stays until a run has placed its files.
TEST(MissingRecord, ACopyThatFailsKeepsWhatTheKilledRunLeft) {
  TempFolder dir;
  s_release_write(dir, 0755, 0755, 0644);
  ASSERT_TRUE(f_run_killed_at(c_module_rename_step, 0, [] {
    RunWindow w;
    u_update(w.form);
  }));
  ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_record));
  ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
  const QByteArray program_alone = f_bytes(6000, 'a');
  dir.s_file_write("nelvo.new", program_alone, 0644);
  QStringList kept = dir.f_entries();
  kept.removeOne("nelvo.update-lock");
  const QByteArray program_path = dir.path("nelvo");
  {
    const StepHook full_disk([&](TFileStep step, const QByteArray& path) {
      return step == TFileStep::Write && path == program_path ? ENOSPC : 0;
    });
    RunWindow w;
    u_update(w.form);
    EXPECT_EQ(w.form.Label1->text(), c_copy_failed);
  }
  s_mixed_pair_expect(dir);
  EXPECT_EQ(dir.f_entries(), kept);

  EXPECT_EQ(f_run(0), c_complete);
  EXPECT_EQ(dir.f_file_read("nelvo"), program_alone);
  EXPECT_EQ(dir.f_entries(), QStringList({c_module, "nelvo", "nelvo.new"}));
}

}  // namespace
