// A release of the program alone over an installation without a page module (none there, or a link
// that leads nowhere or a pipe in its place, removed as the window advises): placing the program
// would leave nelvo without its module, so the run places nothing, records nothing and asks for the
// release's module; with it in the update folder, the update completes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <functional>

#include "common/test_users.h"
#include "u_update.h"
#include "update/release_fixture.h"
#include "update/shared_folder.h"

using namespace update_test;
using testing_support::TestUser;
using testing_support::TestUsers;

namespace {

const QString c_module_missing_told =
    "libnelvo_pageview.so.newがないため、更新を中止しました。\n"
    "更新フォルダにlibnelvo_pageview.so.newを置いて、更新プログラムをもう一度実行すると更新が完了します。";

TEST(NoModule, AProgramAloneIsNotPlacedWhereNoModuleIsInstalled) {
  const TestUsers users({"dict"}, {"owner", "member"}, {{"owner", {"dict"}}, {"member", {"dict"}}});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser owner = users.user("owner");
  const TestUser member = users.user("member");
  const TestUser root;
  struct Entry {
    const char* what;
    // Puts it in the module's place, and the first line the window says of it (none: nothing there).
    std::function<void(const TempFolder&, const QString& path)> make;
    QString told;
    bool program_too = false;  // the installed program is such a link as well
  };
  const Entry entries[] = {
      {"a link that leads nowhere",
       [](const TempFolder& dir, const QString& path) {
         ASSERT_TRUE(QFile::link(dir.base() + "/removed-release/" + c_module, path));
       },
       "のリンクの先がないため、更新を中止しました。"},
      {"links that lead nowhere under both names",
       [](const TempFolder& dir, const QString& path) {
         ASSERT_TRUE(QFile::link(dir.base() + "/removed-release/" + c_module, path));
       },
       "のリンクの先がないため、更新を中止しました。", true},
      {"a pipe",
       [](const TempFolder&, const QString& path) {
         ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0664), 0);
       },
       "は通常のファイルではないため、更新を中止しました。"},
      {"nothing", [](const TempFolder&, const QString&) {}, QString()},
  };
  for (const bool shared : {false, true}) {
    const TestUser& runner = shared ? member : root;
    for (const Entry& e : entries) {
      SCOPED_TRACE(std::string(e.what) +
                   (shared ? ", a member in a 2775 folder" : ", root in a 0755 folder"));
      TempFolder dir;
      if (shared) {
        s_shared_release_write(dir, owner.uid, member.uid, users.group("dict"), 02775);
      } else {
        s_release_write(dir, 0755, 0644, 0644);
      }
      ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c_new_module));
      const QString path = dir.folder() + "/" + c_module;
      ASSERT_TRUE(QFile::remove(path));
      e.make(dir, path);
      if (shared && !e.told.isEmpty()) s_chown(path, member.uid, users.group("dict"));
      const QString program = dir.folder() + "/nelvo";
      if (e.program_too) {
        ASSERT_TRUE(QFile::remove(program));
        ASSERT_TRUE(QFile::link(dir.base() + "/removed-release/nelvo", program));
        if (shared) s_chown(program, member.uid, users.group("dict"));
        EXPECT_EQ(f_child_run_told(runner.f_become()), program + e.told);
        EXPECT_TRUE(f_done_by(runner, [&] { return f_removed(program); })) << "removed as told";
      }

      if (!e.told.isEmpty()) {
        EXPECT_EQ(f_child_run_told(runner.f_become()), path + e.told);
        EXPECT_TRUE(f_done_by(runner, [&] { return f_removed(path); })) << "removed as told";
      }
      const QStringList before = dir.f_entries();
      for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(f_child_run_told(runner.f_become()), c_module_missing_told);
        if (e.program_too) {
          EXPECT_FALSE(QFile::exists(program));
        } else {
          EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
        }
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(dir.f_entries(), before);
        EXPECT_EQ(f_settings_version(), "2.08.999");
      }

      EXPECT_TRUE(f_done_by(runner, [&] {
        return f_replaced(dir.folder() + "/" + c_new_module, c_new_module_bytes);
      })) << "put as told";
      EXPECT_EQ(f_child_run_told(runner.f_become()), c_complete);
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
      EXPECT_EQ(f_settings_version(), "2.09.051");
      EXPECT_EQ(dir.f_entries(), c_release_entries);
    }
  }
}

}  // namespace
