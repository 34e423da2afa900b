// The files an update replaces keep their owner and group: the superuser updating a user's
// installation leaves the user's files the user's, and a user who may not give a file away still
// completes an update over files of another.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QLabel>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

constexpr uid_t c_nobody = 65534;
constexpr gid_t c_nogroup = 65534;

struct Owner {
  uid_t uid;
  gid_t gid;
  bool operator==(const Owner& o) const { return uid == o.uid && gid == o.gid; }
};

void PrintTo(const Owner& o, std::ostream* os) { *os << o.uid << ":" << o.gid; }

Owner f_owner(const QString& path) {
  struct stat st;
  if (lstat(QFile::encodeName(path).constData(), &st) != 0) return {~0u, ~0u};
  return {st.st_uid, st.st_gid};
}

void s_owner_set(const QString& path, Owner owner) {
  ASSERT_EQ(lchown(QFile::encodeName(path).constData(), owner.uid, owner.gid), 0) << path.toStdString();
}

QString f_settings_file(const TempFolder& dir) { return dir.base() + "/config/Orvandelle/Brenvik.ini"; }

// Every folder and file of `dir`, the settings included, given to `owner`.
void s_all_owned_by(const TempFolder& dir, Owner owner) {
  QDirIterator it(dir.base(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  s_owner_set(dir.base(), owner);
  while (it.hasNext()) s_owner_set(it.next(), owner);
}

// Runs the update in a child as `runner`; the window's line, or why there is none.
QString f_run_as(const TempFolder& dir, Owner runner) {
  const QString told_file = dir.base() + "/told.txt";
  const int code = f_run_limited(RLIM_INFINITY, [&] {
    if (runner.uid != geteuid() &&
        (setgroups(0, nullptr) != 0 || setresgid(runner.gid, runner.gid, runner.gid) != 0 ||
         setresuid(runner.uid, runner.uid, runner.uid) != 0))
      return 2;
    RunWindow w;
    u_update(w.form);
    QFile f(told_file);
    const QByteArray told = w.form.Label1->text().toUtf8();
    return f.open(QIODevice::WriteOnly) && f.write(told) == told.size() && f.flush() ? 0 : 1;
  });
  if (code != 0) return "<the run ended with " + QString::number(code) + ">";
  QFile f(told_file);
  if (!f.open(QIODevice::ReadOnly)) return "<nothing told>";
  return QString::fromUtf8(f.readAll());
}

TEST(Owner, EachReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs the superuser";
  const Owner root{0, 0};
  const Owner nobody{c_nobody, c_nogroup};
  const struct {
    const char* name;
    Owner runner;
    Owner files;  // of the installed program, module and settings file
    Owner after;  // of the same files after the update
  } cases[] = {
      {"the superuser over a user's files", root, nobody, nobody},
      // Giving a file away is refused to a user: the new files are the runner's.
      {"a user over the superuser's files, in the user's folders", nobody, root, nobody},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    // Every folder and file the runner's, as its own installation is; then the replaced ones the
    // other owner's, readable by all.
    s_all_owned_by(dir, c.runner);
    const QStringList replaced = {dir.folder() + "/nelvo", dir.folder() + "/" + c_module,
                                  f_settings_file(dir)};
    for (const QString& path : replaced) s_owner_set(path, c.files);
    ASSERT_EQ(chmod(QFile::encodeName(f_settings_file(dir)).constData(), 0644), 0);

    EXPECT_EQ(f_run_as(dir, c.runner), c_complete);

    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
    EXPECT_EQ(f_settings_version(), "2.09.051");
    for (const QString& path : replaced) EXPECT_EQ(f_owner(path), c.after) << path.toStdString();
    EXPECT_EQ(dir.f_file_mode("nelvo"), 0755) << "no mode bit lost to the change of owner";
  }
}

// A run of the superuser over a user's installation, killed at any point while it holds its
// lock, leaves nothing that keeps the user's own next run from completing the update.
TEST(Owner, AKilledSuperuserRunLeavesNothingThatKeepsTheOwnerOut) {
  if (geteuid() != 0) GTEST_SKIP() << "a run of another user needs the superuser";
  const Owner nobody{c_nobody, c_nogroup};
  QStringList killed_at;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    s_all_owned_by(dir, nobody);
    const std::optional<QString> killed = f_run_killed_at(step, 0, [] {
      RunWindow w;
      u_update(w.form);
    });
    if (!killed) break;
    killed_at << *killed;

    EXPECT_EQ(f_run_as(dir, nobody), c_complete);

    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
    EXPECT_EQ(f_settings_version(), "2.09.051");
    EXPECT_EQ(dir.f_entries(), c_release_entries) << "nothing of the killed run stays";
  }
  EXPECT_EQ(killed_at.size(), 6) << killed_at.join(", ").toStdString();
}

// A lock file the run may not open, as a killed run of another user leaves one, is named, with
// what to do about it; done as it says, the next run completes.
TEST(Owner, ALockFileTheRunMayNotOpenIsNamed) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs the superuser";
  const Owner nobody{c_nobody, c_nogroup};
  const QString remove_it =
      "別の更新プログラムが実行中でないことを確かめてから、\n"
      "このファイルを削除して、更新プログラムをもう一度実行してください。";
  const struct {
    const char* name;
    bool mixed;          // the pair left mixed by an earlier kill
    QString folder_end;  // how INSTALLDIR and UPDATEDIR end
  } cases[] = {
      {"a whole pair", false, ""},
      {"a whole pair, the folder spelled with a closing /", false, "/"},
      {"a mixed pair", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644, c.folder_end);
    if (c.mixed) {
      ASSERT_EQ(f_run_killed_at(c_module_rename_step, 0,
                                [] {
                                  RunWindow w;
                                  u_update(w.form);
                                }),
                "rename " + c_module);
    }
    s_all_owned_by(dir, nobody);
    // The superuser's, readable by none but it.
    dir.s_file_write("nelvo.update-lock", "", 0600);
    s_owner_set(dir.folder() + "/nelvo.update-lock", {0, 0});
    const QStringList before = dir.f_entries();
    const QByteArray program = dir.f_file_read("nelvo");

    QString told =
        "ロックファイル" + dir.folder() + "/nelvo.update-lockを開けないため、更新を中止しました。\n";
    if (c.mixed) told += "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n";
    EXPECT_EQ(f_run_as(dir, nobody), told + remove_it);

    EXPECT_EQ(dir.f_entries(), before) << "nothing made, nothing removed";
    EXPECT_EQ(dir.f_file_read("nelvo"), program);
    EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
    EXPECT_EQ(f_settings_version(), "2.08.999");

    ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo.update-lock"));
    EXPECT_EQ(f_run_as(dir, nobody), c_complete);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  }
}

}  // namespace
