// Whether a path still leads to the folder a copy locked: the folder by any path or link that
// leads to it now, and nothing else, however alike.
#include "platform/core/locked_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/instance_lock.h"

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

}  // namespace
