// The copy that puts the new main executable in place: byte-exact and executable, or nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "u_copy_file.h"
#include "update/update_fixture.h"

using namespace update_test;

namespace {

// The target's contents before a copy; the tests compare against it to show that a refused or
// failed copy left the installed file untouched.
const QByteArray c_old = f_bytes(3000, 'o');

TEST(CopyFile, CopiesEverySizeByteExactAndKeepsTheInstalledMode) {
  // Sizes just below, at and above 512, plus one of a million bytes, so a slip at that boundary or
  // across a large file shows up as a content mismatch.
  for (const qsizetype size : {1, 511, 512, 513, 1000000}) {
    SCOPED_TRACE(size);
    TempFolder dir;
    const QByteArray bytes = f_bytes(size, 'n');
    dir.s_file_write("nelvo.new", bytes);
    EXPECT_TRUE(u_copy_file(dir.path("nelvo.new"), dir.path("nelvo")));
    EXPECT_EQ(dir.f_file_read("nelvo"), bytes);
    EXPECT_EQ(dir.f_file_mode("nelvo"), 0755) << "a first install is executable";

    // A copy over an existing target with mode 0750 replaces its bytes but keeps that mode instead
    // of resetting it to 0755.
    dir.s_file_write("nelvo", c_old, 0750);
    EXPECT_TRUE(u_copy_file(dir.path("nelvo.new"), dir.path("nelvo")));
    EXPECT_EQ(dir.f_file_read("nelvo"), bytes);
    EXPECT_EQ(dir.f_file_mode("nelvo"), 0750);
    // Exactly these two names remain: the source is not consumed and no temporary file is left in
    // the folder.
    EXPECT_EQ(dir.f_entries(), QStringList({"nelvo", "nelvo.new"}));
  }
}

TEST(CopyFile, RefusesASourceThatCannotBeTheNewProgram) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> prepare;
  };
  // Each case makes nelvo.new something other than a non-empty regular file distinct from the
  // target: absent, empty, a directory, a FIFO, or another name for nelvo itself.
  const Case cases[] = {
      {"missing", [](const TempFolder&) {}},
      {"empty", [](const TempFolder& d) { d.s_file_write("nelvo.new", ""); }},
      {"folder", [](const TempFolder& d) { ASSERT_EQ(mkdir(d.path("nelvo.new").constData(), 0755), 0); }},
      {"pipe", [](const TempFolder& d) { ASSERT_EQ(mkfifo(d.path("nelvo.new").constData(), 0644), 0); }},
      {"hard link of the target",
       [](const TempFolder& d) {
         // A hard link shares the target's inode, so the refusal must come from comparing the
         // files, not their paths.
         ASSERT_EQ(link(d.path("nelvo").constData(), d.path("nelvo.new").constData()), 0);
       }},
      {"symbolic link to the target",
       [](const TempFolder& d) { ASSERT_EQ(symlink("nelvo", d.path("nelvo.new").constData()), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    dir.s_file_write("nelvo", c_old, 0755);
    c.prepare(dir);
    // Taken after prepare, so the final check only catches entries the copy itself added.
    const QStringList before = dir.f_entries();
    EXPECT_FALSE(u_copy_file(dir.path("nelvo.new"), dir.path("nelvo")));
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    EXPECT_EQ(dir.f_file_mode("nelvo"), 0755);
    EXPECT_EQ(dir.f_entries(), before) << "no temporary file is left behind";
  }
}

TEST(CopyFile, RefusesToCopyAFileOntoItself) {
  TempFolder dir;
  dir.s_file_write("nelvo", c_old, 0755);
  EXPECT_FALSE(u_copy_file(dir.path("nelvo"), dir.path("nelvo")));
  // The doubled slash names the same file through a different string, so path text alone cannot
  // detect the self-copy.
  EXPECT_FALSE(u_copy_file(dir.path("nelvo"), QFile::encodeName(dir.folder() + "//nelvo")));
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(dir.f_entries(), QStringList({"nelvo"}));
}

TEST(CopyFile, AWriteThatFailsPartWayLeavesTheInstalledFileAsItWas) {
  TempFolder dir;
  dir.s_file_write("nelvo", c_old, 0755);
  dir.s_file_write("nelvo.new", f_bytes(1000000, 'n'));
  // The limit of 100000 is far below the million-byte source, so the write stops part-way; the
  // lambda turns the bool result into 0 or 1.
  const int result =
      f_run_limited(100000, [&] { return u_copy_file(dir.path("nelvo.new"), dir.path("nelvo")) ? 1 : 0; });
  EXPECT_EQ(result, 0) << "the copy must report its failure";
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(dir.f_file_mode("nelvo"), 0755);
  EXPECT_EQ(dir.f_entries(), QStringList({"nelvo", "nelvo.new"}));
}

TEST(CopyFile, FailsWhenTheTargetFolderIsMissing) {
  TempFolder dir;
  dir.s_file_write("nelvo.new", f_bytes(600, 'n'));
  // The parent folder does not exist, and nothing is created in dir as a side effect.
  EXPECT_FALSE(u_copy_file(dir.path("nelvo.new"), QFile::encodeName(dir.base() + "/missing/nelvo")));
  EXPECT_EQ(dir.f_entries(), QStringList({"nelvo.new"}));
}

}  // namespace

namespace {

// The second target is a folder that is not empty, so its rename fails after the first one's:
// the first target gets its old file back, or is removed again when it had none.
TEST(CopyFiles, PutsTheFirstBackWhenTheSecondCannotBePlaced) {
  // Rollback is checked both with an old nelvo to restore and with none, where the placed file
  // must be removed again.
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed ? "installed" : "first install");
    TempFolder dir;
    if (installed) dir.s_file_write("nelvo", c_old, 0750);
    dir.s_file_write("nelvo.new", f_bytes(600, 'n'));
    dir.s_file_write("module.new", f_bytes(700, 'm'));
    ASSERT_EQ(mkdir(dir.path("module").constData(), 0755), 0);
    dir.s_file_write("module/kept", "x");
    const QStringList before = dir.f_entries();
    const TCopyOutcome outcome = u_copy_files(
        {{dir.path("nelvo.new"), dir.path("nelvo")}, {dir.path("module.new"), dir.path("module")}});
    // Neither target keeps the new file, and no pair is reported as left behind.
    EXPECT_FALSE(outcome.placed);
    EXPECT_TRUE(outcome.left_new.empty());
    // The sources nelvo.new and module.new are still present after the rollback.
    EXPECT_EQ(dir.f_entries(), before);
    if (installed) {
      EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
      EXPECT_EQ(dir.f_file_mode("nelvo"), 0750);
    }
    // The non-empty folder that blocked the second rename keeps its contents.
    EXPECT_EQ(dir.f_file_read("module/kept"), "x");
  }
}

}  // namespace
