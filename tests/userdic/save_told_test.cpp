// What the user reads of a Save's write: why the old file's access list or the folder's sticky bit
// kept it from being replaced, and that a file written may not be on the disk yet, which leaves the
// Save incomplete. The write's result is given, as the file layer reports it.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "common/test_users.h"
#include "export_fixture.h"
#include "platform/core/save_target.h"
#include "userdic/export_file.h"

namespace {

using Written = platform::SaveTarget::Written;

class SaveToldTest : public ExportTest {
 protected:
  // What the user reads of `written` for a Save of `chosen` in the interface language `lang`, and
  // whether the Save counts as complete.
  std::pair<QStringList, bool> f_told(TfMain& f, const QString& chosen, const Written& written, int lang) {
    f.st.lang_flag = lang;
    boxes.shown.clear();
    boxes.allow_messages = true;
    const platform::SaveTarget target(chosen, f.st.install_folder);
    const bool complete = f_save_written_told(f, target, written);
    f.st.lang_flag = 0;
    return {boxes.messages(), complete};
  }
};

// A list a user namespace cannot name (EINVAL), or a file system that keeps none where the owner
// or group would change (EOPNOTSUPP): told with the reason, nothing written.
TEST_F(SaveToldTest, AnAccessListThatCannotBeKeptIsToldWithTheReason) {
  TfMain& f = f_open({});
  const QString chosen = f_outside("Moi.vud");
  ASSERT_TRUE(testing_support::s_put(chosen, "old"));
  const struct {
    int error;
    QString en;
    QString jp;
  } cases[] = {
      {EINVAL, "Invalid argument", "無効な引数です"},
      {EOPNOTSUPP, "Operation not supported", "この操作はサポートされていません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.en.toStdString());
    Written written;
    written.error = c.error;
    written.access_list = true;
    EXPECT_EQ(f_told(f, chosen, written, 0),
              std::make_pair(QStringList({"File " + chosen + " cannot be written: " + c.en +
                                          ". Its access list cannot be kept here: nothing was written."}),
                             false));
    EXPECT_EQ(
        f_told(f, chosen, written, 1),
        std::make_pair(
            QStringList({"ファイル" + chosen + "に書き込めません。(" + c.jp +
                         ")このファイルのアクセスリストはここでは保てないため、何も書き込みませんでした。"}),
            false));
  }
}

// Another user's file in a folder with the sticky bit, reached through a link: the folder the link
// leads into, and the file's and the folder's owners by name, or by number for a user without one.
TEST_F(SaveToldTest, TheStickyBitIsToldWithTheOwnersWhoMayReplaceTheFile) {
  const testing_support::TestUsers users({}, {"keeper", "owner"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  TfMain& f = f_open({});
  const QString folder = f_outside("shared");
  const QString file = folder + "/list.vud";
  const QString link = f_outside("link.vud");
  ASSERT_TRUE(QDir().mkdir(folder) && ::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
  ASSERT_TRUE(testing_support::s_put(file, "old") && QFile::link(file, link));
  Written written;
  written.error = EPERM;
  written.sticky = true;

  const uid_t unnamed = 54321;
  ASSERT_EQ(::getpwuid(unnamed), nullptr);
  const struct {
    uid_t file_owner;
    uid_t folder_owner;
    QString file_owner_told;
    QString folder_owner_told;
  } cases[] = {
      {users.user("owner").uid, users.user("keeper").uid, testing_support::TestUsers::f_name("owner"),
       testing_support::TestUsers::f_name("keeper")},
      {unnamed, users.user("keeper").uid, "54321", testing_support::TestUsers::f_name("keeper")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_owner_told.toStdString());
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), c.folder_owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), c.file_owner, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(f_told(f, link, written, 0),
              std::make_pair(
                  QStringList({"File " + link + " cannot be written: Operation not permitted. The folder " +
                               folder + " has the sticky bit, which lets only the file's owner (" +
                               c.file_owner_told + "), the folder's owner (" + c.folder_owner_told +
                               ") or root replace it: nothing was written."}),
                  false));
    EXPECT_EQ(f_told(f, link, written, 1),
              std::make_pair(
                  QStringList({"ファイル" + link + "に書き込めません。(操作が許可されていません)フォルダ" +
                               folder + "にはスティッキービットが付いているため、ファイルの所有者(" +
                               c.file_owner_told + ")、フォルダの所有者(" + c.folder_owner_told +
                               ")かrootしかこのファイルを置き換えられません。何も書き込みませんでした。"}),
                  false));
  }
  EXPECT_EQ(testing_support::f_bytes(file), "old");
}

// A file in place whose folder's sync failed may still be lost: told with the reason, and the Save
// is not complete, so no success follows it. A complete Save tells nothing.
TEST_F(SaveToldTest, AFileWrittenButNotSyncedIsToldAndTheSaveIsIncomplete) {
  TfMain& f = f_open({});
  const QString chosen = f_outside("Moi.vud");
  Written written;
  written.ok = true;
  EXPECT_EQ(f_told(f, chosen, written, 0), std::make_pair(QStringList(), true));
  written.unsynced = EIO;
  EXPECT_EQ(
      f_told(f, chosen, written, 0),
      std::make_pair(QStringList({"File " + chosen +
                                  " was written, but it may not be on the disk yet: Input/output error."}),
                     false));
  EXPECT_EQ(f_told(f, chosen, written, 1),
            std::make_pair(
                QStringList({"ファイル" + chosen +
                             "は書き込みましたが、まだディスクに残っていないかもしれません。(入出力エラー)"}),
                false));
}

}  // namespace
