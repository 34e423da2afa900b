// Whether a path still leads to the folder a copy locked: the folder by any path or link that
// leads to it now, and nothing else, however alike; and that every write into it goes there.
#include "platform/core/locked_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <utility>
#include <vector>

#include "common/file_bytes.h"
#include "common/folder_files.h"
#include "platform/core/file_hooks.h"
#include "platform/core/text_file.h"
#include "platform/instance_lock.h"
#include "platform/place/file_place.h"

namespace {

struct Case {
  const char* what;
  // Changes the folder `dir`/inst as a user might once a copy has locked it.
  std::function<bool(const QString& dir)> change;
  bool locked;  // `dir`/inst still leads to the folder locked
};

bool f_moved_aside(const QString& dir) { return QDir().rename(dir + "/inst", dir + "/inst.moved"); }

bool f_copied_back(const QString& dir, const QString& to) {
  return QProcess::execute("cp", {"-a", dir + "/inst.moved", dir + "/" + to}) == 0;
}

const Case kCases[] = {
    {"unchanged", [](const QString&) { return true; }, true},
    {"its name a link to it now",
     [](const QString& dir) { return f_moved_aside(dir) && QFile::link(dir + "/inst.moved", dir + "/inst"); },
     true},
    {"moved aside", f_moved_aside, false},
    {"moved aside and a copy put in its place",
     [](const QString& dir) { return f_moved_aside(dir) && f_copied_back(dir, "inst"); }, false},
    {"moved aside and a link to a copy put in its place",
     [](const QString& dir) {
       return f_moved_aside(dir) && f_copied_back(dir, "inst.bak") &&
              QFile::link(dir + "/inst.bak", dir + "/inst");
     },
     false},
};

TEST(LockedFolder, OnlyThePathsThatLeadToTheFolderLockedLeadThere) {
  for (const Case& c : kCases) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/inst";
    ASSERT_TRUE(QDir().mkpath(folder + "/voice"));
    platform::InstanceLock lock(folder);
    ASSERT_EQ(lock.state(), platform::InstanceLock::State::Held) << c.what;
    platform::s_locked_folder_set(lock.identity());
    ASSERT_TRUE(c.change(dir.path())) << c.what;
    EXPECT_EQ(platform::f_locked_folder_at(folder), c.locked) << c.what;
    EXPECT_EQ(platform::f_locked_folder_at(folder + "/"), c.locked) << c.what;
    // The data folder is not the installation folder.
    EXPECT_FALSE(platform::f_locked_folder_at(folder + "/voice")) << c.what;
    // Without a lock nothing is checked.
    platform::s_locked_folder_forget();
    EXPECT_TRUE(platform::f_locked_folder_at(folder)) << c.what;
  }
}

// Writes into the installation once its folder was moved aside and something put at its path:
// each goes into the folder locked, through its own descriptor, and the folder at the path gets
// nothing; a data folder that is a link gets no write, nor does a folder replaced before the lock
// was recorded.
TEST(LockedFolder, WritesGoIntoTheFolderLockedWhateverStandsAtItsPathNow) {
  using platform::TextEncoding;
  struct Case {
    const char* what;
    std::function<bool(const QString& dir)> before_set;  // between the lock and its recording
    std::function<bool(const QString& dir)> after_set;
    // The folder below `dir` that the writes into the top folder and into its data folder reach;
    // none: they are refused.
    const char* top_in;
    const char* data_in;
  };
  const auto link_to_copy = [](const QString& dir) {
    return f_moved_aside(dir) && f_copied_back(dir, "inst.bak") && QFile::link(dir + "/inst.bak", dir + "/inst");
  };
  const auto copy_in_place = [](const QString& dir) { return f_moved_aside(dir) && f_copied_back(dir, "inst"); };
  const auto data_linked = [](const QString& dir) {
    return QDir().rename(dir + "/inst/voice", dir + "/voice.elsewhere") &&
           QFile::link(dir + "/voice.elsewhere", dir + "/inst/voice");
  };
  const auto nothing = [](const QString&) { return true; };
  const Case cases[] = {
      {"unchanged", nothing, nothing, "inst", "inst"},
      {"a link to a copy put at its path", nothing, link_to_copy, "inst.moved", "inst.moved"},
      {"a copy put at its path", nothing, copy_in_place, "inst.moved", "inst.moved"},
      {"its data folder a link to another folder", nothing, data_linked, "inst", nullptr},
      {"replaced before the lock was recorded", link_to_copy, nothing, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/inst";
    ASSERT_TRUE(QDir().mkpath(folder + "/voice"));
    ASSERT_TRUE(testing_support::s_put(folder + "/voice/old", "old"));
    ASSERT_TRUE(testing_support::s_put(folder + "/voice/old.nelvo-rewrite-abcdef", "left"));
    const platform::FolderIdentity identity = testing_support::f_identity(folder);
    ASSERT_TRUE(c.before_set(dir.path()));
    platform::s_locked_folder_set(folder, identity);
    ASSERT_TRUE(c.after_set(dir.path()));
    const QMap<QString, testing_support::FileState> before = testing_support::f_files(dir.path());

    const QString pair = platform::write_lines_together(
        {{folder + "/voice/a", {"1"}}, {folder + "/voice/b", {"2"}}}, TextEncoding::Utf8);
    const bool page = platform::write_scratch_lines(folder + "/page.htm", {"p"}, TextEncoding::Utf8);
    const int removed = platform::f_file_remove(folder + "/voice/old");
    platform::s_rewrite_leftovers_drop(folder + "/voice");
    platform::s_locked_folder_forget();

    EXPECT_EQ(page, c.top_in != nullptr);
    EXPECT_EQ(pair, c.data_in != nullptr ? QString() : folder + "/voice/a");
    EXPECT_EQ(removed == 0, c.data_in != nullptr);
    QStringList expected;
    if (c.top_in != nullptr) {
      const QString top = QString::fromLatin1(c.top_in);
      EXPECT_EQ(testing_support::f_bytes(dir.path() + "/" + top + "/page.htm"), "\xEF\xBB\xBFp\r\n");
      expected << top << top + "/page.htm";
    }
    if (c.data_in != nullptr) {
      const QString data = QString::fromLatin1(c.data_in) + "/voice";
      EXPECT_EQ(testing_support::f_bytes(dir.path() + "/" + data + "/b"), "\xEF\xBB\xBF" "2\r\n");
      EXPECT_EQ(QDir(dir.path() + "/" + data).entryList(QDir::Files), QStringList({"a", "b"}));
      expected << data << data + "/a" << data + "/b" << data + "/old" << data + "/old.nelvo-rewrite-abcdef";
    }
    // Nothing else changed.
    QStringList changed = testing_support::f_changed(before, testing_support::f_files(dir.path()));
    changed.sort();
    expected.sort();
    EXPECT_EQ(changed, expected);
  }
}

// The descriptors a rewrite synced, and the folder to replace at its first rename.
std::vector<platform::FolderIdentity> synced;
int f_observed_sync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0)
    synced.push_back({static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)});
  return ::fsync(fd);
}
QString replace_at_rename;
QMap<QString, testing_support::FileState> copy_at_rename;
void s_replace_at_rename(platform::FileStep step) {
  if (step != platform::FileStep::Rename || replace_at_rename.isEmpty()) return;
  const QString dir = std::exchange(replace_at_rename, QString());
  EXPECT_TRUE(f_moved_aside(dir) && f_copied_back(dir, "inst.bak") && QFile::link(dir + "/inst.bak", dir + "/inst"));
  copy_at_rename = testing_support::f_files(dir + "/inst.bak");
}

// A pair rewritten while its folder is replaced between its flushes and its renames: its renames
// reach the data folder locked, which is synced once, and the folder now at the path is never
// synced.
TEST(LockedFolder, ARewriteSyncsTheDataFolderLockedOnce) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/inst";
  ASSERT_TRUE(QDir().mkpath(folder + "/voice"));
  const platform::FolderIdentity data = testing_support::f_identity(folder + "/voice");
  platform::s_locked_folder_set(folder, testing_support::f_identity(folder));
  synced.clear();
  replace_at_rename = dir.path();
  platform::g_place_fsync = f_observed_sync;
  platform::s_set_step_watcher(s_replace_at_rename);
  const QString failed = platform::write_lines_together(
      {{folder + "/voice/uwl003.mp3", {"a"}}, {folder + "/voice/uwn003.mp3", {"000000001001"}}},
      platform::TextEncoding::Utf8);
  platform::s_set_step_watcher(nullptr);
  platform::g_place_fsync = ::fsync;
  platform::s_locked_folder_forget();

  EXPECT_EQ(failed, QString());
  ASSERT_TRUE(replace_at_rename.isEmpty()) << "not replaced";
  EXPECT_EQ(std::count(synced.begin(), synced.end(), data), 1);
  const platform::FolderIdentity copy = testing_support::f_identity(dir.path() + "/inst.bak/voice");
  EXPECT_EQ(std::count(synced.begin(), synced.end(), copy), 0);
  EXPECT_EQ(QDir(dir.path() + "/inst.moved/voice").entryList(QDir::Files),
            QStringList({"uwl003.mp3", "uwn003.mp3"}));
  EXPECT_EQ(testing_support::f_changed(copy_at_rename, testing_support::f_files(dir.path() + "/inst.bak")),
            QStringList());
}

// A file outside the folder locked (one the user chose in a dialog) is written by its path.
TEST(LockedFolder, AFileElsewhereIsWrittenByItsPath) {
  QTemporaryDir dir, elsewhere;
  const QString folder = dir.path() + "/inst";
  ASSERT_TRUE(QDir().mkpath(folder));
  platform::s_locked_folder_set(folder, testing_support::f_identity(folder));
  EXPECT_TRUE(platform::write_lines(elsewhere.path() + "/list.vwl", {"x"}, platform::TextEncoding::Utf8));
  EXPECT_EQ(platform::f_file_remove(elsewhere.path() + "/none"), ENOENT);
  platform::s_locked_folder_forget();
  EXPECT_EQ(testing_support::f_bytes(elsewhere.path() + "/list.vwl"), "\xEF\xBB\xBFx\r\n");
}

}  // namespace
