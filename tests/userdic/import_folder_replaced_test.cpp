// An import whose installation folder is replaced at one of its file steps, each in turn (a write,
// a flush or a rename of the journal, of the tables, of the word lists or of the catalogue, a slow
// disk holding it there): moved aside, and a link to a copy, a copy itself or a bind mount of a
// copy put at its path. Nothing reaches the folder now at the path, where another copy of nelvo
// may run with a journal of its own; the import either says once that the folder was moved, its
// journal in the folder locked putting that folder's files back, or it had written all it had to
// there and completed.
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "common/folder_files.h"
#include "exchange_fixture.h"
#include "platform/core/file_hooks.h"
#include "platform/core/file_journal.h"
#include "platform/core/locked_folder.h"
#include "userdic/user_operation.h"

namespace {

using testing_support::f_changed;
using testing_support::f_files;
using testing_support::FileState;

// The step at which the folder is replaced, counted from 0, and what replaces it; the kinds of
// the steps seen.
int steps_left = -1;
std::function<void()> at_step;
std::vector<platform::FileStep> kinds;
void s_step_watch(platform::FileStep step) {
  kinds.push_back(step);
  if (steps_left < 0) return;
  if (steps_left-- == 0) std::exchange(at_step, nullptr)();
}

// The steps to hold, of those of a run: every step of its whole-file rewrites (the word lists and
// the catalogue: each file written and flushed, then each renamed), and of each stretch between
// them (the journal's copies and the registrations, the tables' write-back, the commit's syncs)
// its first and its last.
std::vector<int> f_steps_held(const std::vector<platform::FileStep>& kinds) {
  using platform::FileStep;
  const int n = static_cast<int>(kinds.size());
  std::vector<bool> rewrite(kinds.size(), false);
  for (int i = 0; i < n;) {
    int renames = 0;
    while (i + renames < n && kinds[i + renames] == FileStep::Rename) ++renames;
    for (int j = std::max(0, i - 2 * renames); j < i + renames; ++j) rewrite[j] = true;
    i += std::max(renames, 1);
  }
  // The commit syncs what the write-back wrote: a stretch of flushes alone ends the run.
  int commit = n;
  while (commit > 0 && kinds[commit - 1] == FileStep::Flush && !rewrite[commit - 1]) --commit;
  if (commit > 0 && kinds[commit - 1] == FileStep::Write) ++commit;  // that flush is the write-back's
  std::vector<int> held;
  for (int i = 0; i < n; ++i) {
    const bool edge = i == 0 || i == n - 1 || rewrite[i - 1] != rewrite[i] || rewrite[i + 1] != rewrite[i] ||
                      i == commit - 1 || i == commit;
    if (rewrite[i] || edge) held.push_back(i);
  }
  return held;
}

QMap<QString, QByteArray> f_user_files(const QString& data_folder) {
  QMap<QString, QByteArray> files;
  const QDir dir(data_folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
    files[name] = testing_support::f_bytes(dir.filePath(name));
  return files;
}

// Moves `folder` aside to `folder`.moved and copies it to `folder`.bak.
bool f_moved_and_copied(const QString& folder) {
  return QDir().rename(folder, folder + ".moved") &&
         QProcess::execute("cp", {"-a", folder + ".moved", folder + ".bak"}) == 0;
}

// The ways a folder is put in place of the one locked; each gives the folder whose files then
// show at the path, or empty when it could not be done.
enum class Replacement { LinkToCopy, Copy, BindMount };

QString f_replaced(const QString& folder, Replacement how) {
  switch (how) {
    case Replacement::LinkToCopy:
      return f_moved_and_copied(folder) && QFile::link(folder + ".bak", folder) ? folder + ".bak" : QString();
    case Replacement::Copy:
      return f_moved_and_copied(folder) && QDir().rename(folder + ".bak", folder) ? folder : QString();
    case Replacement::BindMount:
      return f_moved_and_copied(folder) && QDir().mkdir(folder) &&
                     ::mount(QFile::encodeName(folder + ".bak").constData(), QFile::encodeName(folder).constData(),
                             nullptr, MS_BIND, nullptr) == 0
                 ? folder + ".bak"
                 : QString();
  }
  return {};
}

// Takes a bind mount made at `folder` away at the end of a scope.
struct MountGone {
  QString folder;
  ~MountGone() {
    if (!folder.isEmpty()) ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
  }
};

// Whether this process may bind-mount (root, outside a sandbox that forbids it).
bool f_can_bind_mount() {
  QTemporaryDir dir;
  const QByteArray a = QFile::encodeName(dir.path() + "/a"), b = QFile::encodeName(dir.path() + "/b");
  if (!QDir().mkdir(dir.path() + "/a") || !QDir().mkdir(dir.path() + "/b")) return false;
  if (::mount(a.constData(), b.constData(), nullptr, MS_BIND, nullptr) != 0) return false;
  ::umount2(b.constData(), MNT_DETACH);
  return true;
}

class ImportFolderReplaced : public ExchangeTest {
 protected:
  void TearDown() override {
    platform::s_set_step_watcher(nullptr);
    steps_left = -1;
    at_step = nullptr;
    platform::s_locked_folder_forget();
    ExchangeTest::TearDown();
  }

  // Imports `exchange_`, whose dictionary is there already: the import asks first.
  QStringList f_import_run(TfMain& f) {
    boxes.expect_question(platform::kAnswerYes);
    platform::s_set_step_watcher(s_step_watch);
    const QStringList messages = f_import(f, exchange_, 0);
    platform::s_set_step_watcher(nullptr);
    return messages;
  }

  QTemporaryDir out_;
  QString exchange_ = out_.path() + "/words.vud";
};

TEST_F(ImportFolderReplaced, AtEachStepNothingReachesTheFolderNowAtThePath) {
  {
    TfMain& f = f_open();
    s_register(f, {"Кошка", 2, 0, "猫", "ねこ", "животное", "ペット"});
    s_register(f, {"добрый вечер", 4, 0, "こんばんは", "こんばんは"});
    ASSERT_FALSE(f_export_row(f, 0, exchange_).isEmpty());
  }
  // The import as it runs when nothing replaces the folder: its steps and what it leaves.
  TfMain& reference = f_locked_open();
  const QMap<QString, QByteArray> before = f_user_files(install->data_folder());
  kinds.clear();
  ASSERT_EQ(f_import_run(reference), QStringList{"Import has completed."});
  const QMap<QString, QByteArray> imported = f_user_files(install->data_folder());
  ASSERT_NE(imported, before);
  const std::vector<int> held = f_steps_held(kinds);
  ASSERT_GE(std::count(kinds.begin(), kinds.end(), platform::FileStep::Rename), 4) << "word lists, catalogue";

  const bool can_mount = f_can_bind_mount();
  for (const Replacement how : {Replacement::LinkToCopy, Replacement::Copy, Replacement::BindMount}) {
    if (how == Replacement::BindMount && !can_mount) {
      std::fprintf(stderr, "No bind mount can be made here (not root?): that replacement is not tried.\n");
      continue;
    }
    int moved_told = 0;
    for (const int step : held) {
      SCOPED_TRACE(testing::Message() << "replacement " << static_cast<int>(how) << ", step " << step);
      TfMain& f = f_locked_open();
      const QString folder = install->folder();
      const QString moved = folder + ".moved";
      QString copy;
      QMap<QString, FileState> copy_before;
      MountGone mount;
      steps_left = step;
      at_step = [&] {
        copy = f_replaced(folder, how);
        if (how == Replacement::BindMount && !copy.isEmpty()) mount.folder = folder;
        if (copy.isEmpty()) return;
        // A second copy's journal, part-way through a change of its own.
        QDir().mkpath(copy + "/voice/undo");
        testing_support::s_put(copy + "/voice/undo/1", "its copy of dc_1");
        testing_support::s_put(copy + "/voice/undo/list", "dc_1rrr.mp3\t1\t16\t...\n");
        copy_before = f_files(copy);
      };
      const QStringList messages = f_import_run(f);
      ASSERT_FALSE(copy.isEmpty()) << "the folder was not replaced";

      EXPECT_EQ(f_changed(copy_before, f_files(copy)), QStringList());
      ASSERT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
      const QString moved_message = "The installation folder " + folder + "/ was moved or replaced";
      if (messages[0].startsWith(moved_message)) {
        ++moved_told;
        EXPECT_TRUE(platform::FileJournal::f_recover(moved + "/voice/undo", f_user_file_name).f_files_back());
        EXPECT_EQ(f_user_files(moved + "/voice"), before);
      } else {
        // Replaced once the import had nothing left to write but in the folder locked.
        EXPECT_EQ(messages[0], "Import has completed.");
        EXPECT_FALSE(QFileInfo::exists(moved + "/voice/undo"));
        EXPECT_EQ(f_user_files(moved + "/voice"), imported);
      }
      platform::s_locked_folder_forget();
    }
    // Only the commit's own steps come after the last check.
    EXPECT_GT(moved_told, static_cast<int>(held.size()) / 2);
  }
}

}  // namespace
