// In a folder with the sticky bit, shared by a group, only a file's owner, the folder's owner and
// the superuser may remove, move or replace the file. A member's run over installed files of its
// own that meets another's file in its way (a damaged record, a folder under the lock's name, a
// release it may not read) is never told to do to it what the kernel refuses the member: the
// window names who may. What they do as told lets the member's next run complete. A run of one who
// may act is told to act, as is a member in a folder without the sticky bit, where whoever may write
// the folder may remove and rename what is in it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <functional>

#include "common/test_users.h"
#include "u_update.h"
#include "update/release_fixture.h"
#include "update/shared_folder.h"

using namespace update_test;
using testing_support::TestUser;
using testing_support::TestUsers;

namespace {

TEST(StickyAdvice, AMemberIsToldWhoMayActOnAFileOfAnothers) {
  const TestUsers users({"dict"}, {"owner", "member", "other"},
                        {{"owner", {"dict"}}, {"member", {"dict"}}, {"other", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser owner = users.user("owner");
  const TestUser member = users.user("member");
  const TestUser other = users.user("other");
  const TestUser root;
  const gid_t group = users.group("dict");
  const QString folder_owner = "フォルダの所有者（" + TestUsers::f_name("owner") + "）かroot";
  const QString file_owner = "ファイルの所有者（" + TestUsers::f_name("other") + "）かフォルダの所有者（" +
                             TestUsers::f_name("owner") + "）かroot";

  struct Case {
    const char* what;
    const TestUser* file_of;  // the file in the way
    QString name;             // its name in the installation folder
    std::function<void(const TempFolder&)> make;
    // What the window says before its advice, and the advice to one who may act (empty) or who may.
    std::function<QString(const TempFolder&)> head;
    std::function<QString(const QString& who)> advice;
    QString who;         // who may act, as the member is told
    bool owner_stopped;  // whether the folder's owner's run stops there too (it reads every file)
    // What is done as told, by the one who may, as `path` names the file.
    std::function<bool(const TempFolder&, const QString& path)> act;
  };
  const auto record_head = [](const TempFolder& dir) {
    return "更新の記録" + dir.folder() + "/" + c_record +
           "が壊れているため、更新を中止しました。\n"
           "nelvoとlibnelvo_pageview.soが同じリリースのものであることを確かめてから、\n";
  };
  const auto damaged_record = [](const TempFolder& dir) { dir.s_file_write(c_record, "damaged\n", 0644); };
  const auto remove = [](const TempFolder&, const QString& path) { return f_removed(path); };
  const Case cases[] = {
      {"a damaged record of the folder's owner", &owner, c_record, damaged_record, record_head, f_remove_told,
       folder_owner, true, remove},
      {"a damaged record of another member", &other, c_record, damaged_record, record_head, f_remove_told,
       file_owner, true, remove},
      {"a folder of the folder's owner under the lock's name", &owner, "nelvo.update-lock",
       [](const TempFolder& dir) { ASSERT_EQ(mkdir(dir.path("nelvo.update-lock").constData(), 0755), 0); },
       [](const TempFolder& dir) {
         return "ロックファイル" + dir.folder() +
                "/nelvo.update-lockがファイルではないため、更新を中止しました。\n";
       },
       f_move_told, folder_owner, true,
       [](const TempFolder& dir, const QString& path) {
         // Moved out of the folder where the one who acts may write there, else removed.
         return f_moved(path, dir.base() + "/moved-lock") || f_folder_removed(path);
       }},
      {"an update folder's nelvo.new of the folder's owner that only its owner may read", &owner, "nelvo.new",
       [](const TempFolder& dir) { ASSERT_EQ(chmod(dir.path("nelvo.new").constData(), 0600), 0); },
       [](const TempFolder& dir) {
         return c_copy_failed + "\n" + dir.folder() +
                "/nelvo.newを読み込めませんでした。（Permission denied）\n";
       },
       [](const QString& who) { return f_replace_told(who, "nelvo.new"); }, folder_owner, false,
       [](const TempFolder&, const QString& path) { return f_replaced(path, c_new); }},
  };
  for (const Case& c : cases) {
    {
      SCOPED_TRACE(std::string(c.what) + ", in a folder without the sticky bit");
      // Whoever may write the folder may remove and rename whatever is in it.
      TempFolder dir;
      s_shared_release_write(dir, owner.uid, member.uid, group, 02775);
      c.make(dir);
      const QString path = dir.folder() + "/" + c.name;
      s_chown(path, c.file_of->uid, group);
      const QStringList before = dir.f_entries();
      EXPECT_EQ(f_child_run_told(member.f_become()), c.head(dir) + c.advice(QString()));
      EXPECT_EQ(dir.f_entries(), before);
      EXPECT_TRUE(f_done_by(member, [&] { return c.act(dir, path); }));
      EXPECT_EQ(f_child_run_told(member.f_become()), c_complete);
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
    for (const bool by_root : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (by_root ? ", done by root" : ", done by the file's owner"));
      TempFolder dir;
      s_shared_release_write(dir, owner.uid, member.uid, group);
      c.make(dir);
      const QString path = dir.folder() + "/" + c.name;
      s_chown(path, c.file_of->uid, group);
      const QStringList before = dir.f_entries();

      for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(f_child_run_told(member.f_become()), c.head(dir) + c.advice(c.who));
        EXPECT_EQ(dir.f_entries(), before);
        EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
        EXPECT_EQ(f_settings_version(), "2.08.999");
      }
      EXPECT_FALSE(f_done_by(member, [&] { return c.act(dir, path); })) << "the member may not";
      EXPECT_EQ(dir.f_entries(), before);
      if (c.owner_stopped) {
        EXPECT_EQ(f_child_run_told(owner.f_become()), c.head(dir) + c.advice(QString()))
            << "who may is told to";
      }

      EXPECT_TRUE(f_done_by(by_root ? root : *c.file_of, [&] { return c.act(dir, path); }));
      EXPECT_EQ(f_child_run_told(member.f_become()), c_complete);
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
      EXPECT_EQ(f_settings_version(), "2.09.051");
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
  }
}

// A pair the member's killed run left mixed, the update folder holding copies of it that are the
// folder's owner's and closed to writing: the member may not put the release in their place, and
// is told who may. Once they have, the member's run completes, leaving nothing of the killed one.
TEST(StickyAdvice, AMemberIsToldWhoMayPutTheReleaseOverAnothersCopies) {
  const TestUsers users({"dict"}, {"owner", "member"}, {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser owner = users.user("owner");
  const TestUser member = users.user("member");
  const TestUser root;
  const gid_t group = users.group("dict");
  for (const bool by_root : {false, true}) {
    SCOPED_TRACE(by_root ? "put by root" : "put by the folder's owner");
    TempFolder dir;
    s_shared_release_write(dir, owner.uid, member.uid, group);
    s_mixed_by_member(member);
    s_mixed_copies_write(dir, owner.uid, group, 0644);
    // The killed run's lock, the member's, goes with the next run.
    QStringList before = dir.f_entries();
    before.removeOne("nelvo.update-lock");
    EXPECT_EQ(f_child_run_told(member.f_become()),
              "更新ファイルのコピーに失敗しました。\n"
              "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"
              "フォルダの所有者（" +
                  TestUsers::f_name("owner") +
                  "）かrootにnelvo.newとlibnelvo_pageview.so.newを置いてもらい、\n"
                  "更新プログラムをもう一度実行すると更新が完了します。");
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
    const auto put = [&] {
      return f_replaced(dir.folder() + "/nelvo.new", c_new) &&
             f_replaced(dir.folder() + "/" + c_new_module, c_new_module_bytes);
    };
    EXPECT_FALSE(f_done_by(member, put)) << "the member may not";
    EXPECT_EQ(f_child_run_told(owner.f_become()), c_mixed_release_gone_told) << "who may is told to";

    EXPECT_TRUE(f_done_by(by_root ? root : owner, put));
    EXPECT_EQ(f_child_run_told(member.f_become()), c_complete);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
    EXPECT_EQ(f_settings_version(), "2.09.051");
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
}

// `path`, a file that is there, written over with `bytes`: its owner and mode stay.
bool f_written_over(const QString& path, const QByteArray& bytes) {
  const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
  return close(fd) == 0 && written;
}

// What a member may do in a folder with the sticky bit it is told to do itself: write over another's
// copies whose mode lets it read and write them, and replace or remove files of its own. Its run
// then completes.
TEST(StickyAdvice, AMemberIsToldToActOnWhatItMayWriteOrOwns) {
  const TestUsers users({"dict"}, {"owner", "member"}, {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser owner = users.user("owner");
  const TestUser member = users.user("member");
  const gid_t group = users.group("dict");
  struct Case {
    const char* what;
    const TestUser* copies_of;
    mode_t mode;
    std::function<bool(const QString& path, const QByteArray& bytes)> put;
  };
  const Case cases[] = {
      {"the owner's copies that members may read and write", &owner, 0666, f_written_over},
      {"the member's own copies closed to writing", &member, 0444, f_replaced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    s_shared_release_write(dir, owner.uid, member.uid, group);
    s_mixed_by_member(member);
    s_mixed_copies_write(dir, c.copies_of->uid, group, static_cast<int>(c.mode));
    QStringList before = dir.f_entries();
    before.removeOne("nelvo.update-lock");
    EXPECT_EQ(f_child_run_told(member.f_become()), c_mixed_release_gone_told);
    EXPECT_EQ(dir.f_entries(), before);

    EXPECT_TRUE(f_done_by(member, [&] {
      return c.put(dir.folder() + "/nelvo.new", c_new) &&
             c.put(dir.folder() + "/" + c_new_module, c_new_module_bytes);
    }));
    EXPECT_EQ(f_child_run_told(member.f_become()), c_complete);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
  {
    SCOPED_TRACE("the member's own damaged record");
    TempFolder dir;
    s_shared_release_write(dir, owner.uid, member.uid, group);
    dir.s_file_write(c_record, "damaged\n", 0444);
    s_chown(dir.folder() + "/" + c_record, member.uid, group);
    EXPECT_EQ(f_child_run_told(member.f_become()),
              "更新の記録" + dir.folder() + "/" + c_record +
                  "が壊れているため、更新を中止しました。\n"
                  "nelvoとlibnelvo_pageview.soが同じリリースのものであることを確かめてから、\n" +
                  f_remove_told(QString()));
    EXPECT_TRUE(f_done_by(member, [&] { return f_removed(dir.folder() + "/" + c_record); }));
    EXPECT_EQ(f_child_run_told(member.f_become()), c_complete);
    EXPECT_EQ(dir.f_entries(), c_release_entries);
  }
}

// In a folder with the sticky bit (3775, or 1777 open to everyone), a member's own entry under an
// installed or a release name that is no file to copy or keep (a link that leads nowhere, a folder,
// a pipe): the member may remove it, and where the installed files are another's, still could not
// place the release. Such a member is told first who may, never to act on the entry, which would
// lead only to that; a member whose own files they are is told about the entry, does as told, and
// the update completes.
TEST(StickyAdvice, WhoMayPlaceTheReleaseIsToldBeforeTheMembersOwnEntry) {
  const TestUsers users({"dict"}, {"owner", "member"}, {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser owner = users.user("owner");
  const TestUser member = users.user("member");
  const gid_t group = users.group("dict");
  struct Kind {
    const char* what;
    std::function<void(const QString& path)> make;
    QString told;  // after the entry's path
  };
  const Kind kinds[] = {
      {"a link that leads nowhere", [](const QString& path) { ASSERT_TRUE(QFile::link("nowhere", path)); },
       "のリンクの先がないため、更新を中止しました。"},
      {"a folder",
       [](const QString& path) { ASSERT_EQ(mkdir(QFile::encodeName(path).constData(), 0755), 0); },
       "は通常のファイルではないため、更新を中止しました。"},
      {"a pipe", [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0664), 0); },
       "は通常のファイルではないため、更新を中止しました。"},
  };
  for (const mode_t folder_mode : {mode_t{03775}, mode_t{01777}}) {
    for (const QString& name : {QString("nelvo"), QString("nelvo.new")}) {
      for (const Kind& k : kinds) {
        for (const bool members_files : {false, true}) {
          SCOPED_TRACE(
              QString::number(folder_mode, 8).toStdString() + ", " + k.what + " under " + name.toStdString() +
              (members_files ? ", the installed files the member's" : ", the installed files the owner's"));
          TempFolder dir;
          s_shared_release_write(dir, owner.uid, members_files ? member.uid : owner.uid, group, folder_mode);
          const QString path = dir.folder() + "/" + name;
          ASSERT_TRUE(QFile::remove(path));
          k.make(path);
          s_chown(path, member.uid, group);
          const QStringList before = dir.f_entries();

          if (!members_files) {
            EXPECT_EQ(f_child_run_told(member.f_become()),
                      "インストールフォルダ" + dir.folder() +
                          "にはスティッキービットが付いているため、更新を中止しました。\n"
                          "このフォルダに新しいリリースを置けるのは、フォルダの所有者（" +
                          TestUsers::f_name("owner") + "）かrootだけです。");
            EXPECT_EQ(dir.f_entries(), before);
            EXPECT_EQ(f_settings_version(), "2.08.999");
            continue;
          }
          EXPECT_EQ(f_child_run_told(member.f_become()), path + k.told);
          EXPECT_EQ(dir.f_entries(), before);
          EXPECT_TRUE(f_done_by(member, [&] {
            const bool removed = f_removed(path) || f_folder_removed(path);
            return removed && (name == "nelvo" || f_replaced(path, c_new));
          }));
          EXPECT_EQ(f_child_run_told(member.f_become()), c_complete);
          EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
          EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
          EXPECT_EQ(f_settings_version(), "2.09.051");
          EXPECT_EQ(dir.f_entries(), c_release_entries);
        }
      }
    }
  }
}

}  // namespace
