// Every reason a window gives is the error the system gave: a link that leads nowhere is told as
// one, never as a file the user may not read; a read that fails names the file and the system's error, and
// the advice leads on from there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <cerrno>

#include "common/failing_file.h"
#include "common/test_users.h"
#include "u_update.h"
#include "update/release_fixture.h"
#include "update/shared_folder.h"

using namespace update_test;
using testing_support::TestUser;
using testing_support::TestUsers;

namespace {

// An installation that links its program or module into a release folder removed since: the link
// leads nowhere, which is named as such (never as a file the user may not read), and whoever the
// kernel lets remove it is told to; once it is gone the update places a regular file there.
TEST(SystemReason, AnInstalledLinkThatLeadsNowhereIsNamed) {
  const TestUsers users({"dict"}, {"owner", "member"}, {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser owner = users.user("owner");
  const TestUser member = users.user("member");
  const TestUser root;
  struct Case {
    const char* what;
    mode_t folder_mode;
    const TestUser* runner;
    const TestUser* doer;
    QString advice;  // after the first line
  };
  const Case cases[] = {
      {"root", 02775, &root, &root, QString()},
      {"the folder's owner", 02775, &owner, &owner, QString()},
      {"a member", 02775, &member, &member, QString()},
      {"a member, the link the owner's in a folder with the sticky bit", 03775, &member, &owner,
       "\n" + f_move_told("フォルダの所有者（" + TestUsers::f_name("owner") + "）かroot")},
  };
  const QByteArray new_bytes[] = {c_new, c_new_module_bytes};
  const QString names[] = {"nelvo", c_module};
  for (int n = 0; n < 2; ++n) {
    for (const Case& c : cases) {
      SCOPED_TRACE(names[n].toStdString() + " run by " + c.what);
      TempFolder dir;
      s_shared_release_write(dir, owner.uid, member.uid, users.group("dict"), c.folder_mode);
      const QString path = dir.folder() + "/" + names[n];
      ASSERT_TRUE(QFile::remove(path));
      ASSERT_TRUE(QFile::link(dir.base() + "/removed-release/" + names[n], path));
      s_chown(path, owner.uid, users.group("dict"));
      const QStringList before = dir.f_entries();

      EXPECT_EQ(f_child_run_told(c.runner->f_become()),
                path + "のリンクの先がないため、更新を中止しました。" + c.advice);
      EXPECT_EQ(dir.f_entries(), before);
      EXPECT_EQ(f_settings_version(), "2.08.999");

      EXPECT_TRUE(f_done_by(*c.doer, [&] { return f_removed(path); }));
      EXPECT_EQ(f_child_run_told(c.runner->f_become()), c_complete);
      struct stat st {};
      ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(dir.f_file_read(names[n]), new_bytes[n]);
      EXPECT_EQ(dir.f_file_read(names[1 - n]), new_bytes[1 - n]);
      EXPECT_EQ(f_settings_version(), "2.09.051");
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
  }
}

// An installed file on a failing disk (reads fail with EIO): named with the system's reason, and
// nothing changed; the advice, to remove the file the run cannot read, lets the next run place the
// release's.
TEST(SystemReason, AnInstalledFileWhoseReadsFailIsNamedWithTheReason) {
  for (const QString& name : {QString("nelvo"), c_module}) {
    SCOPED_TRACE(name.toStdString());
    TempFolder dir;
    s_release_write(dir, 0755, 0644, 0644);
    const QString path = dir.folder() + "/" + name;
    {
      QTemporaryDir scratch;
      testing_support::FailingFile disk(path, scratch.path());
      if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
      ASSERT_EQ(disk.why_not(), QString());
      ASSERT_TRUE(disk.s_reads_fail_from(0, EIO));
      const QStringList before = dir.f_entries();
      for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(f_run(), c_copy_failed + "\n" + path + "を読み込めませんでした。（Input/output error）\n" +
                               f_remove_told(QString()));
        EXPECT_EQ(dir.f_entries(), before);
        EXPECT_EQ(f_settings_version(), "2.08.999");
      }
      ASSERT_TRUE(disk.s_reads_fail_from(-1, 0));
    }
    ASSERT_TRUE(f_removed(path));
    EXPECT_EQ(f_run(), c_complete);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
}

// A look at a file of the release or the installation that fails once (a failing disk, a network
// file system) is never taken for "not there": whichever look it is, the run places nothing (never
// the program alone over the old module, nor a file of another mode or owner), records nothing, and
// names the file with the system's reason where it has not begun to copy; the next run completes.
TEST(SystemReason, AFailedLookIsNamedWithTheReason) {
  struct Case {
    const char* what;
    bool with_module;  // the release brings libnelvo_pageview.so.new
    QStringList names;
  };
  const Case cases[] = {
      {"a look at the release of the pair", true, {"nelvo.new", c_new_module}},
      {"a look at a release of the program alone", false, {"nelvo.new", c_new_module}},
      {"a look at the installed files", true, {"nelvo", c_module}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int failed = 1;; ++failed) {
      SCOPED_TRACE(failed);
      TempFolder dir;
      s_release_write(dir, 0750, 0640, 0644);
      if (!c.with_module) {
        ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
      }
      const QStringList before = dir.f_entries();
      int looks = 0;
      QString failed_name;
      QString told;
      {
        const LookHook disk([&](const QByteArray& path) {
          const QString name = QFileInfo(QFile::decodeName(path)).fileName();
          if (!c.names.contains(name) || ++looks != failed) return 0;
          failed_name = name;
          return EIO;
        });
        told = f_run();
      }
      if (failed_name.isEmpty()) {
        EXPECT_EQ(told, c_complete) << "no look failed";
        ASSERT_GT(failed, 1) << "the run looks at them";
        break;
      }
      const QString named = c_copy_failed + "\n" + dir.folder() + "/" + failed_name +
                            "を読み込めませんでした。（Input/output error）\n";
      if (failed_name.endsWith(".new")) {
        EXPECT_EQ(told, named + f_replace_told(QString(), failed_name));
      } else {
        // Its look as the copy is made: nothing to name but the copy.
        EXPECT_TRUE(told == named + f_remove_told(QString()) || told == c_copy_failed) << told.toStdString();
      }
      EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
      EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
      EXPECT_EQ(dir.f_entries(), before);
      EXPECT_EQ(f_settings_version(), "2.08.999");

      EXPECT_EQ(f_run(), c_complete);
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_mode("nelvo"), 0750);
      EXPECT_EQ(dir.f_file_read(c_module), c.with_module ? c_new_module_bytes : c_old_module);
      EXPECT_EQ(dir.f_file_mode(c_module), 0640);
      EXPECT_EQ(f_settings_version(), "2.09.051");
    }
  }
}

QString f_record_unread_head(const TempFolder& dir, const QString& reason) {
  return "更新の記録" + dir.folder() + "/" + c_record + "を読み込めないため、更新を中止しました。" + reason +
         "\n";
}

// A whole record whose read fails once (a failing disk) is told unreadable with the system's reason,
// never damaged: it is kept, and the next run reads it and goes on from it. Over a mixed pair the
// pair is told as where there is no record to read.
TEST(SystemReason, ARecordWhoseReadFailsIsToldUnreadableAndKept) {
  const TestUsers users({"dict"}, {"member"}, {{"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser member = users.user("member");
  TempFolder dir;
  s_shared_release_write(dir, 0, member.uid, users.group("dict"), 02775);
  s_mixed_by_member(member);
  const QByteArray record = dir.f_file_read(c_record);
  QStringList before = dir.f_entries();
  before.removeOne("nelvo.update-lock");
  {
    QTemporaryDir scratch;
    testing_support::FailingFile disk(dir.folder() + "/" + c_record, scratch.path());
    if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
    ASSERT_EQ(disk.why_not(), QString());
    ASSERT_TRUE(disk.s_reads_fail_from(0, EIO));
    EXPECT_EQ(f_run(), f_record_unread_head(dir, "（Input/output error）") + c_unshown_line +
                           "更新プログラムをもう一度実行してください。");
    ASSERT_TRUE(disk.s_reads_fail_from(-1, 0));
  }
  EXPECT_EQ(dir.f_entries(), before);
  EXPECT_EQ(dir.f_file_read(c_record), record);
  s_mixed_pair_expect(dir);

  EXPECT_EQ(f_run(), c_complete);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

// A record of the folder's owner's that the member may not read: told with the system's reason and
// who may let it be read, who does; the member's run then completes.
TEST(SystemReason, ARecordTheMemberMayNotReadNamesWhoMayLetIt) {
  const TestUsers users({"dict"}, {"owner", "member"}, {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser owner = users.user("owner");
  const TestUser member = users.user("member");
  TempFolder dir;
  s_shared_release_write(dir, owner.uid, member.uid, users.group("dict"), 02775);
  dir.s_file_write(c_record, f_other_record(), 0600);
  const QString path = dir.folder() + "/" + c_record;
  s_chown(path, owner.uid, users.group("dict"));
  const QStringList before = dir.f_entries();

  EXPECT_EQ(f_child_run_told(member.f_become()),
            f_record_unread_head(dir, "（Permission denied）") + "フォルダの所有者（" +
                TestUsers::f_name("owner") + "）かrootに" + c_record +
                "を読み込めるようにしてもらい、\n更新プログラムをもう一度実行してください。");
  EXPECT_EQ(dir.f_entries(), before);
  EXPECT_EQ(dir.f_file_read(c_record), f_other_record());

  EXPECT_TRUE(f_done_by(owner, [&] { return chmod(QFile::encodeName(path).constData(), 0644) == 0; }));
  EXPECT_EQ(f_child_run_told(member.f_become()), c_complete);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

}  // namespace
