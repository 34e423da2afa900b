// Start-up removes what a killed rewrite left in the installation's top folder (the histories and
// the pages), as it does in the data folder: only names with the program's own mark, only regular
// files, and only when the change journal left every user file as it was.
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "mainwin/history_files.h"
#include "mainwin/main_window_fixture.h"
#include "platform/core/file_hooks.h"
#include "platform/core/file_journal.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"
#include "userdic/user_operation.h"
#include "userdic/word_lists.h"

namespace {

using testing_support::f_bytes;
using testing_support::s_put;

// The program's own word in the names of its temporary files.
const QString kRewriteMark = QStringLiteral(".nelvo-rewrite-");

class StartUpLeftovers : public MainWindowTest {
 protected:
  QString top() const { return install->folder() + '/'; }
  QString undo() const { return install->data_folder() + "undo/"; }

  // Every file of the top folder, by name.
  QMap<QString, QByteArray> f_top_files() const {
    QMap<QString, QByteArray> files;
    const QDir dir(top());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
      files[name] = f_bytes(dir.filePath(name));
    return files;
  }

  // A change of a user file whose run was killed: its journal stays, the file is changed.
  void s_journal_left() {
    platform::FileJournal journal(undo(), f_user_file_name);
    ASSERT_TRUE(journal.f_begin());
    ASSERT_TRUE(platform::write_lines(install->data_folder() + f_uwl_file_name(1, 0), {"changed"},
                                      platform::TextEncoding::Utf8));
  }
};

TEST_F(StartUpLeftovers, OnlyNamesWithTheProgramsMarkGoFromTheTopFolder) {
  s_installed();
  const QString& mark = kRewriteMark;
  const QStringList gone = {
      "historyr" + mark + "ckEQvj",     "historyr" + mark + "ckEQvj.old", "historyj" + mark + "AbCdEf",
      "historyy" + mark + "QwErTy.old", "sample.htm" + mark + "zzzzzz",   "samp0.htm" + mark + "ABCDEF",
      "blank.htm" + mark + "XyXyXy",    "sample" + mark + "rtfRTF",
  };
  const QStringList kept = {
      "historyr",
      "sample.htm",
      "historyr.backup",
      "historyr.Backup",
      "historyj.before",
      "sample.htm.before",
      "samp0.htm.latest",
      "historyr.backup.old",
      "historyr.ckEQvj",  // as earlier releases named their leftovers
      "historyr.ckEQvj.old",
      "historyr" + mark + "abc",      // too short
      "historyr" + mark + "abcdefg",  // too long
      "historyr" + mark + "abc123",   // digits: not how the rewrite names its files
      "historyr" + mark + "ckEQvj.bak",
      "historyr" + mark + "ckEQvj.old.old",
      "historyr" + mark.mid(1) + "ckEQvj",
      mark + "ckEQvj",  // no name before the mark
  };
  const QString link = "historyj" + mark + "LiNkEd";
  const QString folder = "sample.htm" + mark + "FoLdEr";
  QTemporaryDir outside;
  const QString victim = outside.path() + "/victim";
  const QByteArray victim_bytes = "a file of the user's, outside the installation";

  const struct {
    const char* what;
    bool journal;  // a killed change of user files left its journal
    bool refused;  // ... one start-up will not put back
  } starts[] = {
      {"no journal", false, false}, {"sound journal", true, false}, {"refused journal", true, true}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.what);
    windows.reset();
    boxes.shown.clear();
    boxes.allow_messages = true;
    for (const QString& name : gone + kept) ASSERT_TRUE(s_put(top() + name, "leftover " + name.toUtf8()));
    ASSERT_TRUE(s_put(victim, victim_bytes));
    QFile::remove(top() + link);
    ASSERT_TRUE(QFile::link(victim, top() + link));
    ASSERT_TRUE(QDir().mkpath(top() + folder));
    if (start.journal) {
      ASSERT_NO_FATAL_FAILURE(s_journal_left());
    }
    if (start.refused) {
      ASSERT_TRUE(s_put(undo() + "list", "not a line the journal writes\n"));
    }
    const auto planted = f_top_files();

    f_start();

    EXPECT_TRUE(QFileInfo(top() + link).isSymLink());
    EXPECT_EQ(f_bytes(victim), victim_bytes);
    EXPECT_TRUE(QFileInfo(top() + folder).isDir());
    auto expected = planted;
    if (!start.refused)
      for (const QString& name : gone) expected.remove(name);
    const auto now = f_top_files();
    EXPECT_EQ(now.keys(), expected.keys());
    for (const QString& name : kept) EXPECT_EQ(now.value(name), expected.value(name)) << name.toStdString();
    EXPECT_EQ(QFileInfo::exists(undo()), start.refused);
    if (start.refused) {
      ASSERT_TRUE(QDir(undo()).removeRecursively());
    }
  }
}

// The renames a child may still take before the kernel kills it.
int renames_left = 0;

void s_kill_at_rename(platform::FileStep step) {
  if (step == platform::FileStep::Rename && --renames_left == 0) ::raise(SIGKILL);
}

// A history save of a real run killed at each of its renames: what the kill leaves carries the
// program's mark, and after the next start the top folder holds the history as it was and
// nothing else.
TEST_F(StartUpLeftovers, WhatAHistorySaveKilledAtARenameLeftIsGoneAfterTheNextStart) {
  s_installed();
  {
    TfMain& f = f_start();
    f.lbHistoryRu->addItem(QStringLiteral("книга"));
    ASSERT_TRUE(f_history_save(*f.lbHistoryRu, f.history_path_ru));
  }
  const auto before = f_top_files();
  ASSERT_TRUE(before.contains("historyr"));
  int kills = 0;
  for (int rename = 1; rename < 10; ++rename) {
    SCOPED_TRACE(rename);
    windows.reset();
    TfMain& f = f_start();
    f.lbHistoryRu->insertItem(0, QStringLiteral("дом"));
    const pid_t pid = ::fork();
    if (pid == 0) {
      // A child stuck anywhere ends by this alarm instead, which the test tells from the kill.
      ::alarm(60);
      renames_left = rename;
      platform::s_set_step_watcher(s_kill_at_rename);
      f_history_save(*f.lbHistoryRu, f.history_path_ru);
      ::_exit(0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;  // the save took fewer renames
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
    ++kills;
    QStringList left;
    for (const QString& name : f_top_files().keys())
      if (!before.contains(name)) left << name;
    EXPECT_FALSE(left.isEmpty());
    for (const QString& name : left)
      EXPECT_TRUE(name.startsWith("historyr" + kRewriteMark)) << name.toStdString();
    EXPECT_EQ(f_bytes(f.history_path_ru), before["historyr"]);

    windows.reset();
    f_start();
    const auto now = f_top_files();
    EXPECT_EQ(now.keys(), before.keys());
    EXPECT_TRUE(now == before) << "a file of the top folder changed";
  }
  EXPECT_GT(kills, 0) << "the save finished without reaching a rename";
}

}  // namespace
