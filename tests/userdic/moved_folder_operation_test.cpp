// A change of the user dictionaries whose installation folder is moved aside and replaced while it
// runs (a box left open, an import running for seconds): it writes nothing into the folder now at
// the path, where another copy may run, fails, and says so once. The folder it locked keeps what
// the change left there for that folder's next start.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/acting_dialogs.h"
#include "common/folder_files.h"
#include "data/file_kinds.h"
#include "exchange_fixture.h"
#include "platform/core/binary_file.h"
#include "platform/core/file_hooks.h"
#include "platform/core/file_journal.h"
#include "platform/core/locked_folder.h"
#include "userdic/dic_manage.h"
#include "userdic/user_operation.h"

namespace {

using testing_support::f_changed;
using testing_support::f_files;
using testing_support::f_identity;
using testing_support::f_replaced_by_link;
using testing_support::FileState;

// What a test does at a file step, once: the next one, or that many steps later.
std::function<void()> at_next_step;
int steps_before_it = 0;
// The kinds of the steps seen.
std::vector<platform::FileStep> steps_seen;
void s_step_watch(platform::FileStep step) {
  steps_seen.push_back(step);
  if (!at_next_step) return;
  if (steps_before_it > 0) {
    --steps_before_it;
    return;
  }
  std::exchange(at_next_step, nullptr)();
}

// The user files of a data folder, without the journal.
QMap<QString, QByteArray> f_user_files(const QString& data_folder) {
  QMap<QString, QByteArray> files;
  const QDir dir(data_folder);
  for (const QString& name : dir.entryList(QDir::Files))
    files[name] = testing_support::f_bytes(dir.filePath(name));
  return files;
}

class MovedFolderOperation : public ExchangeTest {
 protected:
  void TearDown() override {
    at_next_step = nullptr;
    steps_before_it = 0;
    platform::s_set_step_watcher(nullptr);
    platform::s_locked_folder_forget();
    ExchangeTest::TearDown();
  }
  // What a change that met a replaced folder must leave: the copy at the path as it was, the
  // folder's one message, and in the folder locked a journal that puts its user files back.
  void s_nothing_reached(const QString& copy, const QMap<QString, FileState>& before, const QString& moved,
                         const QMap<QString, QByteArray>& user_files) {
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(f_changed(before, f_files(copy)), QStringList());
    const QStringList messages = boxes.messages();
    EXPECT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
    EXPECT_TRUE(messages.value(0).startsWith(f_moved_message())) << messages.value(0).toStdString();
    EXPECT_TRUE(platform::FileJournal::f_recover(moved + "/voice/undo", f_user_file_name).f_files_back());
    EXPECT_EQ(f_user_files(moved + "/voice"), user_files);
  }
  QString f_moved_message() const {
    return "The installation folder " + install->folder() +
           "/ was moved or replaced while nelvo was running. From now on nelvo writes nothing into it";
  }
};

// Name Edit's box is left open while the folder is moved aside and a copy put at its path behind a
// link; then OK. Nothing lands in the copy: no catalogue line, no journal made or removed there,
// also when a second copy's own change is under way in it.
TEST_F(MovedFolderOperation, ANameEditBoxLeftOpenWhileTheFolderIsReplacedWritesNothing) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "a second copy changing the copy" : "nothing else in the copy");
    TfMain& f = f_locked_open();
    const QString folder = install->folder();
    const QString moved = folder + ".moved";
    testing_support::ActingDialogs acting;
    acting.allow_messages = true;
    QString copy;
    QMap<QString, FileState> before, before_moved;
    acting.on_input = [&] {
      copy = f_replaced_by_link(folder);
      if (second) {
        // The second copy's journal, part-way, and its catalogue as it renamed a dictionary.
        ASSERT_TRUE(QDir().mkpath(copy + "/voice/undo"));
        ASSERT_TRUE(testing_support::s_put(copy + "/voice/undo/1", "its copy of dc_1"));
        ASSERT_TRUE(testing_support::s_put(copy + "/voice/undo/list", "dc_1rrr.mp3\t1\t16\t...\n"));
        ASSERT_TRUE(testing_support::s_put(copy + "/voice/dc_0rrr.mp3", "\xEF\xBB\xBFSecond's name\r\n"));
      }
      before = f_files(copy);
      before_moved = f_files(moved);
    };
    acting.expect_input("Renamed");
    platform::set_dialogs(&acting);
    f.lb_dic_name->set_item_index(0);
    b_dic_editClick(f);
    platform::set_dialogs(&boxes);

    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(f_changed(before, f_files(copy)), QStringList());
    EXPECT_EQ(f_changed(before_moved, f_files(moved)), QStringList());
    const QStringList messages = acting.messages();
    EXPECT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
    EXPECT_TRUE(messages.value(0).startsWith(f_moved_message())) << messages.value(0).toStdString();
    EXPECT_TRUE(acting.unexpected.isEmpty());
    platform::s_locked_folder_forget();
  }
}

// Long changes, the folder replaced at their first file step (the journal's first copy): all of
// the change misses the copy, nothing of it reaches the folder's files either, and the journal
// left there puts them back at that folder's next start.
TEST_F(MovedFolderOperation, AFolderReplacedAtTheFirstStepOfALongChangeGetsNothing) {
  QTemporaryDir out;
  const QString exchange = out.path() + "/words.vud";
  struct Case {
    const char* what;
    std::function<void(TfMain&)> prepare;  // before the folder is locked
    std::function<void(TfMain&)> run;
  };
  const Case cases[] = {
      {"a registration", [](TfMain&) {},
       [&](TfMain& f) {
         s_register(f, {"Кошка", 2, 0, "猫", "ねこ", "животное", "ペット"});
       }},
      {"an import",
       [&](TfMain& f) {
         s_register(f, {"Кошка", 2, 0, "猫", "ねこ"});
         s_register(f, {"добрый вечер", 4, 0, "こんばんは", "こんばんは"});
         f_export_row(f, 0, exchange);
       },
       [&](TfMain& f) {
         boxes.expect_question(platform::kAnswerYes);  // the same dictionary is there
         f_import(f, exchange, 0);
       }},
      {"a dictionary deletion",
       [&](TfMain& f) {
         s_register(f, {"Кошка", 2, 0, "猫", "ねこ"});
         s_register(f, {"Ёжик", 1, 0, "ハリネズミ", "はりねずみ"});
         s_word_list_load(f);
       },
       [&](TfMain& f) {
         f.lb_dic_name->set_item_index(0);
         boxes.expect_question(platform::kAnswerYes);
         const bool allowed = boxes.allow_messages;
         boxes.allow_messages = true;
         b_dic_delClick(f);
         boxes.allow_messages = allowed;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows.reset();
    platform::s_locked_folder_forget();
    TfMain& f = f_open();
    c.prepare(f);
    const QString folder = install->folder();
    const QString moved = folder + ".moved";
    const QMap<QString, QByteArray> user_files = f_user_files(install->data_folder());
    platform::s_locked_folder_set(folder, f_identity(folder));
    QString copy;
    QMap<QString, FileState> before;
    at_next_step = [&] {
      copy = f_replaced_by_link(folder);
      before = f_files(copy);
    };
    platform::s_set_step_watcher(s_step_watch);
    boxes.shown.clear();
    c.run(f);
    platform::s_set_step_watcher(nullptr);

    EXPECT_EQ(f_user_files(moved + "/voice"), user_files);
    s_nothing_reached(copy, before, moved, user_files);
    EXPECT_FALSE(QFileInfo::exists(moved + "/voice/undo"));
    platform::s_locked_folder_forget();
  }
}

// The copy a second copy of nelvo is changing, its journal part-way: put into the folder that
// replaced the locked one.
void s_second_copys_journal(const QString& copy) {
  ASSERT_TRUE(QDir().mkpath(copy + "/voice/undo"));
  ASSERT_TRUE(testing_support::s_put(copy + "/voice/undo/1", "its copy of dc_1"));
  ASSERT_TRUE(testing_support::s_put(copy + "/voice/undo/list", "dc_1rrr.mp3\t1\t16\t...\n"));
}

// A change whose folder is replaced after the journal's last copy: at the last step of that copy
// (the sync of its line; a registration, whose catalogue is then rewritten by its path), right
// before the write-back of the files held in memory, and at the last step of the write-back
// (before the commit drops the journal by its path). Each time one check alone stands between the
// change and the folder now at the path: the one right after a journal copy, the one before the
// write-back and the commit's. Nothing reaches the copy (a second copy's journal there stays), the
// one message is the folder's, and the journal stays in the folder locked for its next start.
TEST_F(MovedFolderOperation, AFolderReplacedAfterTheLastJournalCopyGetsNothing) {
  const auto registration = [this](TfMain& f) {
    s_register(f, {"Кошка", 2, 0, "猫", "ねこ", "животное", "ペット"});
  };
  // Folder replacements at a point of their own, in a change of held files alone (no rewrite by
  // path comes after the journal's copies).
  std::function<void()> before_complete;
  const auto held_change = [&](TfMain& f) {
    UserFileOperation op(f);
    ASSERT_TRUE(op.ok());
    platform::BinaryFile records;
    ASSERT_TRUE(records.open(f.st.user_file_path[data::du03_0], "rb+"));
    ASSERT_TRUE(records.write("\x00\x00\x00\x07", 4));
    records.close();
    platform::BinaryFile texts;
    ASSERT_TRUE(texts.open(f.st.user_file_path[data::du681_0], "rb+"));
    texts.seek(texts.size());
    ASSERT_TRUE(texts.write("\x01\x02", 2));
    texts.close();
    if (before_complete) std::exchange(before_complete, nullptr)();
    op.f_complete();
  };
  // The kinds of the steps of `change` and which the journal took, on a fixture of its own.
  const auto f_steps = [&](const std::function<void(TfMain&)>& change, QStringList& preparing) {
    TfMain& f = f_locked_open();
    steps_seen.clear();
    platform::s_set_step_watcher(s_step_watch);
    platform::s_fault_arm(0);
    change(f);
    preparing = platform::f_fault_steps_preparing();
    platform::s_fault_disarm();
    platform::s_set_step_watcher(nullptr);
    platform::s_locked_folder_forget();
    return steps_seen;
  };
  QStringList preparing;
  f_steps(registration, preparing);
  int last_copy = -1;
  for (int i = 0; i < preparing.size(); ++i)
    if (!preparing[i].isEmpty()) last_copy = i;
  ASSERT_GE(last_copy, 0);
  const std::vector<platform::FileStep> kinds = f_steps(held_change, preparing);
  int last_write = -1;
  for (int i = 0; i < static_cast<int>(kinds.size()); ++i)
    if (kinds[static_cast<std::size_t>(i)] == platform::FileStep::Write) last_write = i;
  ASSERT_GE(last_write, 0);
  ASSERT_GT(static_cast<int>(kinds.size()), last_write + 1);
  ASSERT_EQ(kinds[static_cast<std::size_t>(last_write + 1)], platform::FileStep::Flush);
  ASSERT_TRUE(preparing[last_write + 1].isEmpty()) << "the write-back's, not the journal's";

  const struct {
    const char* what;
    std::function<void(TfMain&)> change;
    int step;  // from 0; -1: right before the operation completes
  } cases[] = {
      {"a registration, at the last step of the journal's last copy", registration, last_copy},
      {"held files changed, right before the write-back", held_change, -1},
      {"held files changed, at the last step of the write-back", held_change, last_write + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TfMain& f = f_locked_open();
    const QString folder = install->folder();
    const QString moved = folder + ".moved";
    const QMap<QString, QByteArray> user_files = f_user_files(install->data_folder());
    QString copy;
    QMap<QString, FileState> before;
    const auto replace = [&] {
      copy = f_replaced_by_link(folder);
      s_second_copys_journal(copy);
      before = f_files(copy);
    };
    if (c.step >= 0) {
      at_next_step = replace;
      steps_before_it = c.step;
    } else {
      before_complete = replace;
    }
    platform::s_set_step_watcher(s_step_watch);
    boxes.shown.clear();
    const bool allowed = boxes.allow_messages;
    boxes.allow_messages = true;
    c.change(f);
    boxes.allow_messages = allowed;
    platform::s_set_step_watcher(nullptr);

    s_nothing_reached(copy, before, moved, user_files);
    platform::s_locked_folder_forget();
  }
}

}  // namespace
