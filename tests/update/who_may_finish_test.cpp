// A run judges, before any advice, whether the user running it may carry out every step the update
// needs, and names who may where it may not, as the kernel's rules say: the folder's write right,
// and in a folder with the sticky bit the file's owner (where that owner may write the folder), the
// folder's owner or root; a folder that holds files only with what it holds. Each case is followed
// to its end: the one the window names does what it says, the member runs again, the update
// completes.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <functional>

#include "common/failing_file.h"
#include "common/syscall_refused.h"
#include "common/test_users.h"
#include "u_update.h"
#include "update/release_fixture.h"
#include "update/shared_folder.h"

using namespace update_test;
using testing_support::TestUser;
using testing_support::TestUsers;

namespace {

const QString c_lock = "nelvo.update-lock";

// Users of the test's own: the folder's owner and two members of its group, and one outside it.
struct Users {
  TestUsers made{{"dict"},
                 {"owner", "member", "other", "out"},
                 {{"owner", {"dict"}}, {"member", {"dict"}}, {"other", {"dict"}}}};
  TestUser owner = made.user("owner");
  TestUser member = made.user("member");
  TestUser other = made.user("other");
  TestUser out = made.user("out");
  TestUser root;
  gid_t group = made.group("dict");
};

QString f_folder_owner_told() { return "フォルダの所有者（" + TestUsers::f_name("owner") + "）かroot"; }

// A member's run refused by the sticky bit: who may place the release, by default the folder's
// owner and root.
QString f_sticky_told(const TempFolder& dir, const QString& who = f_folder_owner_told()) {
  return "インストールフォルダ" + dir.folder() +
         "にはスティッキービットが付いているため、更新を中止しました。\n" +
         "このフォルダに新しいリリースを置けるのは、" + who + "だけです。";
}

QString f_record_head(const TempFolder& dir, const QString& pair_line = QString()) {
  return "更新の記録" + dir.folder() + "/" + c_record + "が壊れているため、更新を中止しました。\n" +
         pair_line + "nelvoとlibnelvo_pageview.soが同じリリースのものであることを確かめてから、\n";
}

QString f_lock_unopened_head(const TempFolder& dir) {
  return "ロックファイル" + dir.folder() + "/" + c_lock +
         "を開けないため、更新を中止しました。\n別の更新プログラムが実行中でないことを確かめてから、\n";
}

QString f_lock_not_file_head(const TempFolder& dir) {
  return "ロックファイル" + dir.folder() + "/" + c_lock + "がファイルではないため、更新を中止しました。\n";
}

bool f_tree_removed(const QString& path) { return QDir(path).removeRecursively() && !QFile::exists(path); }

// The update completed over the shared folder: the release in place, recorded, nothing left.
void s_expect_completed(const TempFolder& dir) {
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(f_settings_version(), "2.09.051");
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

// What the window said is done by `doer`, and `runner` runs the update again: it completes.
void s_followed(const TempFolder& dir, const TestUser& doer, const std::function<bool()>& act,
                const TestUser& runner) {
  EXPECT_TRUE(f_done_by(doer, act));
  EXPECT_EQ(f_child_run_told(runner.f_become()), c_complete);
  s_expect_completed(dir);
}

// A number no user has.
uid_t f_nameless_uid() {
  uid_t uid = 61000;
  while (getpwuid(uid) != nullptr) ++uid;
  return uid;
}

// A damaged record or a lock nobody may open but its owner, of a user who may not write the folder
// (outside its group, or a number without a name): only the folder's owner and root may remove it.
TEST(WhoMayFinish, AFileOwnerWhoMayNotWriteTheFolderIsNotNamed) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  const uid_t nameless_uid = f_nameless_uid();
  const TestUser nameless{nameless_uid, nameless_uid, {}};
  struct Case {
    const char* what;
    const TestUser* file_of;
    QString name;
    QByteArray bytes;
    mode_t mode;
    std::function<QString(const TempFolder&)> head;
  };
  const Case cases[] = {
      {"a damaged record of a user outside the group", &users.out, c_record, "damaged\n", 0644,
       [](const TempFolder& dir) { return f_record_head(dir); }},
      {"a damaged record of a number without a name", &nameless, c_record, "damaged\n", 0644,
       [](const TempFolder& dir) { return f_record_head(dir); }},
      {"a closed lock of a user outside the group", &users.out, c_lock, "", 0600, f_lock_unopened_head},
      {"a closed lock of a number without a name", &nameless, c_lock, "", 0600, f_lock_unopened_head},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group);
    dir.s_file_write(c.name, c.bytes, static_cast<int>(c.mode));
    const QString path = dir.folder() + "/" + c.name;
    s_chown(path, c.file_of->uid, c.file_of->gid);
    const QStringList before = dir.f_entries();

    EXPECT_EQ(f_child_run_told(users.member.f_become()), c.head(dir) + f_remove_told(f_folder_owner_told()));
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_FALSE(f_done_by(*c.file_of, [&] { return f_removed(path); })) << "the file's owner may not";
    EXPECT_FALSE(f_done_by(users.member, [&] { return f_removed(path); }));

    s_followed(
        dir, users.owner, [&] { return f_removed(path); }, users.member);
  }
}

// A folder that holds a file, another user's, under the record's or the lock's name: whoever may
// write the installation folder may not remove it nor move it away, only root and its owner, who
// may empty it though its mode (0555) closes it to writing.
TEST(WhoMayFinish, AFolderOfAnothersThatHoldsFilesIsRemovedByWhoMay) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  const QString other_told = "ファイルの所有者（" + TestUsers::f_name("other") + "）かroot";
  struct Case {
    const char* what;
    mode_t folder_mode;
    const TestUser* folder_of;
    QString name;
    std::function<QString(const TempFolder&)> head;
    std::function<QString(const QString&)> advice;
    QString who;
    mode_t mode = 0755;  // the folder's own
  };
  const auto record_head = [](const TempFolder& dir) { return f_record_head(dir); };
  const Case cases[] = {
      {"the folder's owner's, under the record's name, in 2775", 02775, &users.owner, c_record, record_head,
       f_remove_told, f_folder_owner_told()},
      {"the folder's owner's, under the lock's name, in 2775", 02775, &users.owner, c_lock,
       f_lock_not_file_head, f_move_told, f_folder_owner_told()},
      {"another member's, under the record's name, in 3775", 03775, &users.other, c_record, record_head,
       f_remove_told, other_told},
      {"another member's, under the lock's name, in 3775", 03775, &users.other, c_lock, f_lock_not_file_head,
       f_move_told, other_told},
      {"another member's of mode 0555, under the record's name, in 3775", 03775, &users.other, c_record,
       record_head, f_remove_told, other_told, 0555},
  };
  // Its owner (and root) may open it to writing first.
  const auto f_emptied = [](const QString& path) {
    return chmod(QFile::encodeName(path).constData(), 0755) == 0 && f_tree_removed(path);
  };
  for (const Case& c : cases) {
    for (const TestUser* acting : {c.folder_of, &users.root}) {
      SCOPED_TRACE(std::string(c.what) +
                   (acting == &users.root ? ", removed by root" : ", removed by its owner"));
      TempFolder dir;
      s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group, c.folder_mode);
      const QString path = dir.folder() + "/" + c.name;
      ASSERT_EQ(mkdir(QFile::encodeName(path).constData(), 0755), 0);
      dir.s_file_write(c.name + "/kept", "kept", 0644);
      s_chown(path + "/kept", c.folder_of->uid, c.folder_of->gid);
      s_chown(path, c.folder_of->uid, c.folder_of->gid);
      ASSERT_EQ(chmod(QFile::encodeName(path).constData(), c.mode), 0);
      const QStringList before = dir.f_entries();

      EXPECT_EQ(f_child_run_told(users.member.f_become()), c.head(dir) + c.advice(c.who));
      EXPECT_EQ(dir.f_entries(), before);
      EXPECT_FALSE(
          f_done_by(users.member, [&] { return f_moved(path, dir.base() + "/moved") || f_emptied(path); }));
      if (c.folder_of != &users.owner) {
        EXPECT_FALSE(f_done_by(users.owner, [&] { return f_emptied(path); })) << "nor the folder's owner";
      }
      EXPECT_TRUE(QFile::exists(path + "/kept"));

      s_followed(
          dir, *acting, [&] { return f_emptied(path); }, users.member);
    }
  }
}

// In a folder with the sticky bit, a nelvo.new of the folder's owner's that is no file to copy (a
// pipe, a link that leads nowhere, a link to the installed program): the member may not put the
// release there, and is told who may.
TEST(WhoMayFinish, AReleaseEntryTheMemberMayNotReplaceNamesWhoMay) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  struct Case {
    const char* what;
    std::function<void(const QString& path)> make;
    std::function<QString(const TempFolder&)> head;
  };
  const Case cases[] = {
      {"a pipe", [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0666), 0); },
       [](const TempFolder& dir) {
         return dir.folder() + "/nelvo.newは通常のファイルではないため、更新を中止しました。";
       }},
      {"a link that leads nowhere", [](const QString& path) { ASSERT_TRUE(QFile::link("nowhere", path)); },
       [](const TempFolder& dir) {
         return dir.folder() + "/nelvo.newのリンクの先がないため、更新を中止しました。";
       }},
      {"a link to the installed program",
       [](const QString& path) { ASSERT_TRUE(QFile::link("nelvo", path)); },
       [](const TempFolder& dir) {
         return dir.folder() + "/nelvo.newはインストールされている" + dir.folder() +
                "/nelvoと同じファイルのため、更新を中止しました。";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group);
    const QString path = dir.folder() + "/nelvo.new";
    ASSERT_TRUE(QFile::remove(path));
    c.make(path);
    s_chown(path, users.owner.uid, users.group);
    const QStringList before = dir.f_entries();

    EXPECT_EQ(f_child_run_told(users.member.f_become()),
              c.head(dir) + "\n" + f_folder_owner_told() +
                  "にnelvo.newを置いてもらい、\n更新プログラムをもう一度実行してください。");
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_FALSE(f_done_by(users.member, [&] { return f_replaced(path, c_new); }));

    s_followed(
        dir, users.owner, [&] { return f_replaced(path, c_new); }, users.member);
  }
}

// A release entry the member may not replace beside a huge nelvo.new: telling who may put it would
// take reading the pair, so the huge file is named first, at once.
TEST(WhoMayFinish, AReleaseEntryTheMemberMayNotReplaceLetsNoHugeReleaseBeRead) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  constexpr qint64 c_huge = qint64{100} << 30;
  TempFolder dir;
  s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group);
  const QString module_new = dir.folder() + "/" + c_new_module;
  ASSERT_TRUE(QFile::remove(module_new));
  ASSERT_EQ(mkfifo(QFile::encodeName(module_new).constData(), 0666), 0);
  s_chown(module_new, users.owner.uid, users.group);
  QFile huge(dir.folder() + "/nelvo.new");
  ASSERT_TRUE(huge.resize(c_huge));
  // Far less than reading 100 GB takes: a run that reads it ends by its time limit.
  EXPECT_EQ(f_child_run_told(users.member.f_become(), 30), dir.folder() + "/nelvo.newが大きすぎるため（" +
                                                               QString::number(c_huge) +
                                                               "バイト）、更新を中止しました。");
}

// In a folder without the sticky bit, an installed file that the member may not read: the update
// must read it to keep a copy of it, and the member is told so and who may let it (the file's
// owner, root), or, where the file is the member's own, to let itself.
TEST(WhoMayFinish, AnInstalledFileTheMemberMayNotReadNamesWhoMayLetIt) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  struct Case {
    QString name;
    const TestUser* file_of;
    mode_t mode;
  };
  const Case cases[] = {
      {"nelvo", &users.owner, 0711},  {"nelvo", &users.owner, 0700},  {c_module, &users.owner, 0711},
      {c_module, &users.owner, 0700}, {"nelvo", &users.member, 0311},
  };
  for (const Case& c : cases) {
    const bool own = c.file_of == &users.member;
    SCOPED_TRACE(c.name.toStdString() + (own ? " the member's " : " the owner's ") +
                 QString::number(c.mode, 8).toStdString());
    TempFolder dir;
    s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group, 02775);
    const QString path = dir.folder() + "/" + c.name;
    s_chown(path, c.file_of->uid, users.group);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), c.mode), 0);
    const QStringList before = dir.f_entries();

    EXPECT_EQ(f_child_run_told(users.member.f_become()),
              c_copy_failed + "\n" + path + "を読み込めませんでした。（Permission denied）\n" +
                  (own ? c.name + "を読み込めるようにして、\n"
                       : f_folder_owner_told() + "に" + c.name + "を読み込めるようにしてもらい、\n") +
                  "更新プログラムをもう一度実行してください。");
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(f_settings_version(), "2.08.999");

    s_followed(
        dir, *c.file_of, [&] { return chmod(QFile::encodeName(path).constData(), 0755) == 0; }, users.member);
  }
}

// In a folder with the sticky bit, the member's program beside the owner's module, and a run of
// root's killed before its renames: the release it began brought a module, so the member's run,
// which may not replace the owner's module, is told that only the folder's owner and root may place
// a release, whatever became of the update folder's module, never to put files that lead it to the
// same refusal. The folder's owner does as told, and the update completes.
TEST(WhoMayFinish, AMemberIsNotPromisedAnUpdateALaterStepRefuses) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  for (const bool release_closed : {false, true}) {
    SCOPED_TRACE(release_closed ? "nelvo.new the owner's and closed to members" : "nelvo.new readable");
    TempFolder dir;
    s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group);
    s_chown(dir.folder() + "/" + c_module, users.owner.uid, users.group);
    // Steps: the lock's name, the record, the old program's second name.
    ASSERT_TRUE(f_run_killed_at(3, 0, [] {
                  RunWindow w;
                  u_update(w.form);
                }).has_value());
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
    if (release_closed) {
      ASSERT_EQ(chmod(dir.path("nelvo.new").constData(), 0600), 0);
    }
    const QStringList before = dir.f_entries();

    EXPECT_EQ(f_child_run_told(users.member.f_become()), f_sticky_told(dir));
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);

    const QString module_new = dir.folder() + "/" + c_new_module;
    s_followed(
        dir, users.owner, [&] { return f_replaced(module_new, c_new_module_bytes); }, users.owner);
  }
}

// Over a pair a member's killed run left mixed, its record the member's, in a folder with the
// sticky bit: root's run of a rebuilt release whose copy fails (a read error) places nothing, and
// leaves the record as it found it, its owner, group and mode too, so the member's next run, the
// disk whole, may rewrite it and completes.
TEST(WhoMayFinish, ARunThatPlacesNothingLeavesTheRecordsOwner) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  TempFolder dir;
  s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group);
  s_mixed_by_member(users.member);
  const QByteArray rebuilt = f_bytes(70000, 'r');
  const QByteArray rebuilt_module = f_bytes(9000, 'R');
  dir.s_file_write("nelvo.new", rebuilt, 0664);
  dir.s_file_write(c_new_module, rebuilt_module, 0664);
  struct stat record {};
  ASSERT_EQ(lstat(dir.path(c_record).constData(), &record), 0);
  ASSERT_EQ(record.st_uid, users.member.uid) << "the member's run wrote it";
  const QByteArray record_bytes = dir.f_file_read(c_record);
  {
    QTemporaryDir scratch;
    testing_support::FailingFile disk(dir.folder() + "/nelvo.new", scratch.path());
    if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
    ASSERT_EQ(disk.why_not(), QString());
    const QByteArray program_target = dir.path("nelvo");
    const StepHook copying([&](TFileStep step, const QByteArray& path) {
      if (step == TFileStep::Write && path == program_target) disk.s_reads_fail_from(0, EIO);
      return 0;
    });
    EXPECT_TRUE(f_run().startsWith(c_copy_failed + "\n" + dir.folder() +
                                   "/nelvo.newを読み込めませんでした。（Input/output error）\n"));
    ASSERT_TRUE(disk.s_reads_fail_from(-1, 0));
  }
  struct stat after {};
  ASSERT_EQ(lstat(dir.path(c_record).constData(), &after), 0);
  EXPECT_EQ(dir.f_file_read(c_record), record_bytes);
  EXPECT_EQ(after.st_uid, record.st_uid);
  EXPECT_EQ(after.st_gid, record.st_gid);
  EXPECT_EQ(after.st_mode, record.st_mode);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_old_module);

  EXPECT_EQ(f_child_run_told(users.member.f_become()), c_complete);
  EXPECT_EQ(dir.f_file_read("nelvo"), rebuilt);
  EXPECT_EQ(dir.f_file_read(c_module), rebuilt_module);
  EXPECT_EQ(f_settings_version(), "2.09.051");
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

// A damaged record over a pair a member's killed run left mixed: the window tells the pair as it
// does elsewhere, before it asks for the record to go. Without a record to read, no digest shows
// the module old, so it says that it cannot tell, as where the record was removed.
TEST(WhoMayFinish, ADamagedRecordOverAMixedPairTellsThePair) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  TempFolder dir;
  s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group, 02775);
  s_mixed_by_member(users.member);
  dir.s_file_write(c_record, "damaged\n", 0644);
  s_chown(dir.folder() + "/" + c_record, users.member.uid, users.group);
  // The killed run's lock goes with the next run.
  QStringList before = dir.f_entries();
  before.removeOne(c_lock);

  EXPECT_EQ(f_child_run_told(users.member.f_become()),
            f_record_head(dir, c_unshown_line) + f_remove_told(QString()));
  EXPECT_EQ(dir.f_entries(), before);
  s_mixed_pair_expect(dir);

  s_followed(
      dir, users.member, [&] { return f_removed(dir.folder() + "/" + c_record); }, users.member);
}

// In a folder with the sticky bit, a pair of another member's: the member may not place the release
// over it, and is told who may, as the kernel lets them: that member too, whose run completes.
TEST(WhoMayFinish, TheStickyTextNamesWhoMayPlaceTheRelease) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  TempFolder dir;
  s_shared_release_write(dir, users.owner.uid, users.other.uid, users.group);
  const QStringList before = dir.f_entries();

  EXPECT_EQ(
      f_child_run_told(users.member.f_become()),
      f_sticky_told(dir, "ファイルの所有者（" + TestUsers::f_name("other") + "）か" + f_folder_owner_told()));
  EXPECT_EQ(dir.f_entries(), before);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);

  EXPECT_EQ(f_child_run_told(users.other.f_become()), c_complete);
  s_expect_completed(dir);
}

// Where a container's system-call filter refuses the newer call that asks whether the user may act
// (EPERM), the judgement is the kernel's all the same: the owner of a whole installation of mode
// 0755 places the release, told nothing of a sticky bit; a member in a folder with the bit, over a
// pair of another member's, is told who may place it, as without the filter.
TEST(WhoMayFinish, AFilterRefusingTheNewerCallChangesNoJudgement) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "faccessat2 refused by a filter" : "faccessat2 answered");
    const auto f_become = [filtered](const TestUser& user) {
      return [filtered, become = user.f_become()] {
        return become() &&
               (!filtered || testing_support::s_syscall_refused(testing_support::kFaccessat2, EPERM));
      };
    };
    {
      SCOPED_TRACE("the owner of the whole installation");
      TempFolder dir;
      s_shared_release_write(dir, users.owner.uid, users.owner.uid, users.group, 0755);
      EXPECT_EQ(f_child_run_told(f_become(users.owner)), c_complete);
      s_expect_completed(dir);
    }
    {
      SCOPED_TRACE("a member, over another member's pair in a folder with the sticky bit");
      TempFolder dir;
      s_shared_release_write(dir, users.owner.uid, users.other.uid, users.group);
      const QStringList before = dir.f_entries();
      EXPECT_EQ(f_child_run_told(f_become(users.member)),
                f_sticky_told(
                    dir, "ファイルの所有者（" + TestUsers::f_name("other") + "）か" + f_folder_owner_told()));
      EXPECT_EQ(dir.f_entries(), before);
      EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    }
  }
}

// A step the kernel refuses with EPERM on the member's own files in a folder with the sticky bit is
// no refusal by the sticky bit: the member may place them, and is told only that the copy failed.
TEST(WhoMayFinish, AnEpermOverTheMembersOwnFilesIsNoStickyRefusal) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  TempFolder dir;
  s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group);
  const QByteArray program = dir.path("nelvo");
  const QStringList before = dir.f_entries();
  {
    // As an immutable attribute would refuse it.
    const StepHook refused([&](TFileStep step, const QByteArray& path) {
      return step == TFileStep::Rename && path == program ? EPERM : 0;
    });
    EXPECT_EQ(f_child_run_told(users.member.f_become()), c_copy_failed);
  }
  EXPECT_EQ(dir.f_entries(), before);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(f_child_run_told(users.member.f_become()), c_complete);
  s_expect_completed(dir);
}

// No file is renamed over a folder, and a folder that holds files goes only with what it holds: one
// under a release name or an installed name is told with who may move it away, as the kernel lets
// them, and never written over. A second name of the installed program under the release's name is
// no file to write over either: writing it would write the installed program.
TEST(WhoMayFinish, AFolderOrASecondNameInTheWayNamesWhoMay) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  struct Case {
    const char* what;
    mode_t folder_mode;
    QString name;
    std::function<void(const TempFolder&, const QString& path)> make;
    std::function<QString(const TempFolder&)> told;
    const TestUser* doer;
    std::function<bool(const TempFolder&, const QString& path)> act;
  };
  const auto folder_of = [](const TestUser& user) {
    return [&user](const TempFolder& dir, const QString& path) {
      if (QFile::exists(path)) {
        ASSERT_TRUE(QFile::remove(path));
      }
      ASSERT_EQ(mkdir(QFile::encodeName(path).constData(), 0755), 0);
      dir.s_file_write(QFileInfo(path).fileName() + "/kept", "kept", 0644);
      s_chown(path + "/kept", user.uid, user.gid);
      s_chown(path, user.uid, user.gid);
    };
  };
  const Case cases[] = {
      {"another member's folder that holds files under nelvo.new, in 2775", 02775, "nelvo.new",
       folder_of(users.other),
       [](const TempFolder& dir) {
         return dir.folder() +
                "/nelvo.newは通常のファイルではないため、更新を中止しました。\nファイルの所有者（" +
                TestUsers::f_name("other") +
                "）かrootにnelvo.newを置いてもらい、\n更新プログラムをもう一度実行してください。";
       },
       &users.other,
       [](const TempFolder& dir, const QString& path) {
         return f_tree_removed(path) && f_replaced(dir.folder() + "/nelvo.new", c_new);
       }},
      {"root's folder that holds files under the installed nelvo, in 3775", 03775, "nelvo",
       folder_of(users.root),
       [](const TempFolder& dir) {
         return dir.folder() + "/nelvoは通常のファイルではないため、更新を中止しました。\n" +
                f_move_told("root");
       },
       &users.root, [](const TempFolder&, const QString& path) { return f_tree_removed(path); }},
      {"the owner's nelvo open to writing, linked as nelvo.new, in 3775", 03775, "nelvo.new",
       [&](const TempFolder& dir, const QString& path) {
         s_chown(dir.folder() + "/nelvo", users.owner.uid, users.group);
         ASSERT_EQ(chmod(dir.path("nelvo").constData(), 0666), 0);
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_EQ(link(dir.path("nelvo").constData(), QFile::encodeName(path).constData()), 0);
       },
       [](const TempFolder& dir) { return f_sticky_told(dir); }, &users.owner,
       [](const TempFolder&, const QString& path) { return f_replaced(path, c_new); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group, c.folder_mode);
    const QString path = dir.folder() + "/" + c.name;
    c.make(dir, path);
    const QStringList before = dir.f_entries();
    const QByteArray program = dir.f_file_read("nelvo");

    EXPECT_EQ(f_child_run_told(users.member.f_become()), c.told(dir));
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), program);
    // Out of the folder, to one the member may write.
    const QString away = dir.base() + "/away";
    ASSERT_EQ(mkdir(QFile::encodeName(away).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(away).constData(), 0777), 0);
    EXPECT_FALSE(f_done_by(users.member, [&] { return f_moved(path, away + "/moved"); }));

    EXPECT_TRUE(f_done_by(*c.doer, [&] { return c.act(dir, path); }));
    EXPECT_EQ(f_child_run_told((c.doer == &users.owner ? users.owner : users.member).f_become()), c_complete);
    s_expect_completed(dir);
  }
}

// In a folder with the sticky bit, a record of the folder's owner's beside the member's pair: the
// member's run would rewrite it, which the kernel refuses, so the member is told who may place the
// release before any other advice (here, to have a readable nelvo.new put in place).
TEST(WhoMayFinish, AnothersRecordInAStickyFolderIsInTheJudgement) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  TempFolder dir;
  s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group);
  dir.s_file_write(c_record, f_other_record(), 0644);
  s_chown(dir.folder() + "/" + c_record, users.owner.uid, users.group);
  ASSERT_EQ(chmod(dir.path("nelvo.new").constData(), 0600), 0);
  const QStringList before = dir.f_entries();

  EXPECT_EQ(f_child_run_told(users.member.f_become()), f_sticky_told(dir));
  EXPECT_EQ(dir.f_entries(), before);

  EXPECT_EQ(f_child_run_told(users.owner.f_become()), c_complete);
  s_expect_completed(dir);
}

// Over a pair a member's killed run left mixed, in a folder with the sticky bit: root's run of a
// rebuilt release rewrites the record, whose folder sync then fails, and puts the record back as it
// found it, its owner, group and mode too; the member's next run completes.
TEST(WhoMayFinish, ARecordPutBackAfterItsFailedWriteKeepsItsOwner) {
  const Users users;
  if (!users.made.why_not().isEmpty()) GTEST_SKIP() << users.made.why_not().toStdString();
  TempFolder dir;
  s_shared_release_write(dir, users.owner.uid, users.member.uid, users.group);
  s_mixed_by_member(users.member);
  const QByteArray rebuilt = f_bytes(70000, 'r');
  const QByteArray rebuilt_module = f_bytes(9000, 'R');
  dir.s_file_write("nelvo.new", rebuilt, 0664);
  dir.s_file_write(c_new_module, rebuilt_module, 0664);
  ASSERT_EQ(chmod(dir.path(c_record).constData(), 0664), 0);
  struct stat record {};
  ASSERT_EQ(lstat(dir.path(c_record).constData(), &record), 0);
  ASSERT_EQ(record.st_uid, users.member.uid) << "the member's run wrote it";
  const QByteArray record_bytes = dir.f_file_read(c_record);
  {
    const QString install_dir = f_real_path(dir.folder());
    const SyncObserver syncs([&](int fd, const QString& path) {
      if (path != install_dir) return fsync(fd);
      errno = EIO;
      return -1;
    });
    EXPECT_EQ(f_run(), c_mixed_told);
  }
  struct stat after {};
  ASSERT_EQ(lstat(dir.path(c_record).constData(), &after), 0);
  EXPECT_EQ(dir.f_file_read(c_record), record_bytes);
  EXPECT_EQ(after.st_uid, record.st_uid);
  EXPECT_EQ(after.st_gid, record.st_gid);
  EXPECT_EQ(after.st_mode, record.st_mode);
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_old_module);

  EXPECT_EQ(f_child_run_told(users.member.f_become()), c_complete);
  EXPECT_EQ(dir.f_file_read("nelvo"), rebuilt);
  EXPECT_EQ(dir.f_file_read(c_module), rebuilt_module);
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

}  // namespace
