// Failing each write, flush or rename of a registration, an overwrite and a deletion in turn (the
// file layer then fails every later one too, as a full disk does): afterwards every file of the
// data folder is as before the operation and one message told what failed, the journal's copy of
// a file or the file itself, naming it; past the last step the operation completes. A journal left
// by a killed run is rolled back at the next start.
#include <QFile>
#include <QRegularExpression>

#include "data/file_kinds.h"
#include "fault_steps.h"
#include "platform/core/file_hooks.h"
#include "platform/core/file_journal.h"
#include "platform/core/text_file.h"
#include "user_dic_fixture.h"
#include "userdic/dic_catalogue.h"
#include "userdic/user_operation.h"

namespace {

using testing_support::f_items;
using testing_support::UserDicTest;

class UserFileFaultsTest : public UserDicTest {
 protected:
  void TearDown() override {
    platform::s_fault_disarm();
    UserDicTest::TearDown();
  }

  // Runs `op` once to count its steps and learn what each is, puts the files back, then fails each
  // step in turn: the one message must be the one that kind of step tells (fault_steps.h).
  template <typename Op>
  void s_fail_each_step(TfMain& f, Op op, const QString& done_message) {
    const auto before = f_snapshot();
    const QStringList lines_before = f_items(*f.lb_user_word);
    const QStringList catalogue_before = f_items(*f.lb_dic_num);
    const int row_before = f.lb_dic_name->currentRow();
    boxes.shown.clear();
    platform::s_fault_arm(0);
    op();
    const int steps = platform::f_fault_steps();
    const QStringList preparing = platform::f_fault_steps_preparing();
    platform::s_fault_disarm();
    ASSERT_EQ(preparing.size(), steps);
    const auto after = f_snapshot();
    ASSERT_FALSE(f_differ(before, after).isEmpty());
    ASSERT_GT(steps, 3);
    if (!done_message.isEmpty()) {
      ASSERT_TRUE(boxes.messages().contains(done_message)) << boxes.messages().join("|").toStdString();
    }
    s_restore(f, before, row_before);

    for (int n = 1; n <= steps; ++n) {
      boxes.shown.clear();
      platform::s_fault_arm(n);
      op();
      platform::s_fault_disarm();
      const auto now = f_snapshot();
      const QStringList messages = boxes.messages();
      const std::string step = testing_support::f_step_name(n, steps, preparing[n - 1]);
      if (f_differ(now, before).size() > 0 &&
          f_differ(now, after).filter(QRegularExpression("^(?!dc_1)")).isEmpty()) {
        // Reported as done: then it must be whole.
        ADD_FAILURE() << step << " failed but the operation completed";
        s_restore(f, before, row_before);
        continue;
      }
      EXPECT_EQ(f_differ(before, now), QStringList()) << step;
      EXPECT_FALSE(done_message.isEmpty() ? false : messages.contains(done_message)) << step;
      // One message, telling what the step was, naming its file, and how the files were left.
      ASSERT_EQ(messages.size(), 1) << step << ": " << messages.join("|").toStdString();
      EXPECT_TRUE(testing_support::f_step_told(preparing[n - 1], install->data_folder())
                      .match(messages[0])
                      .hasMatch())
          << step << ": " << messages[0].toStdString();
      EXPECT_EQ(f_items(*f.lb_user_word), lines_before) << step;
      EXPECT_EQ(f_items(*f.lb_dic_num), catalogue_before) << step;
      EXPECT_EQ(f.lb_dic_name->currentRow(), row_before) << step;
      ASSERT_FALSE(HasFailure()) << "stopped at " << step;
    }
    platform::s_fault_arm(steps + 1);
    op();
    platform::s_fault_disarm();
    // The catalogue's update stamp is the time of the operation.
    EXPECT_EQ(f_differ(f_snapshot(), after).filter(QRegularExpression("^(?!dc_1)")), QStringList());
  }
};

TEST_F(UserFileFaultsTest, RegisterOverwriteAndDeleteAreWholeOrNothingAtEveryStep) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  s_reg(f, "кошка", 2, "ネコ科", "ねこか");
  ASSERT_EQ(f.lb_user_word->count(), 2);

  SCOPED_TRACE("register");
  s_fail_each_step(
      f,
      [&] {
        s_form(f, "добрый день", 0, "こんにちは", "こんにちは");
        b_word_regClick(f);
      },
      "Registration has completed.");

  SCOPED_TRACE("overwrite");
  s_load(f, 0);
  s_fail_each_step(
      f,
      [&] {
        f.e_new_word_jp->setText("ねこ");
        f.e_new_word_yomi->setText("ねこ");
        b_word_saveClick(f);
      },
      "Registration has completed.");

  SCOPED_TRACE("delete");
  s_fail_each_step(
      f, [&] { s_del(f, 1); }, QString());
  EXPECT_EQ(f_problems(f), QStringList());
}

// The journal's list as it was at the last file step seen.
QByteArray list_seen;
QString list_path;
void s_list_note(platform::FileStep) {
  QFile list(list_path);
  if (list.open(QIODevice::ReadOnly)) list_seen = list.readAll();
}

// A registration with descriptions appends to the text files of descriptions, Japanese texts,
// readings and words and to nothing else of them: the journal keeps those by their length. A
// failure at each step leaves them, and every other file, byte for byte as they were.
TEST_F(UserFileFaultsTest, ARegistrationThatOnlyAppendsToTextFilesIsWholeOrNothingAtEveryStep) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  const auto registration = [&] {
    s_form(f, "собака", 2, "犬", "いぬ");
    f.Memo4->setPlainText("домашнее животное");
    f.Memo5->setPlainText("人に飼われる動物");
    b_word_regClick(f);
  };
  const auto before = f_snapshot();
  list_path = f.st.data_folder() + "undo/list";
  list_seen.clear();
  platform::s_set_step_watcher(s_list_note);
  registration();
  platform::s_set_step_watcher(nullptr);
  for (const char* file : {"du04_0", "du681_0", "du682_0", "du8_0"}) {
    const QByteArray name = QFile::encodeName(data::f_file_name(file));
    EXPECT_TRUE(list_seen.startsWith(name + "\tL\t") || list_seen.contains("\n" + name + "\tL\t"))
        << file << " kept by its length:\n"
        << list_seen.toStdString();
  }
  s_restore(f, before, f.lb_dic_name->currentRow());
  s_fail_each_step(f, registration, "Registration has completed.");
  EXPECT_EQ(f_problems(f), QStringList());
}

TEST_F(UserFileFaultsTest, AddingRenamingDeletingAndClearingDictionariesAreWholeOrNothingAtEveryStep) {
  TfMain& f = f_open();
  s_two_dictionaries(f);
  ASSERT_EQ(f.lb_user_word->count(), 2);

  SCOPED_TRACE("add");
  s_fail_each_step(
      f,
      [&] {
        boxes.expect_question(platform::kAnswerYes);
        boxes.expect_input("Drei");
        b_dic_addClick(f);
      },
      QString());

  SCOPED_TRACE("rename");
  s_fail_each_step(
      f,
      [&] {
        boxes.expect_input("Eins");
        b_dic_editClick(f);
      },
      QString());

  SCOPED_TRACE("delete");
  s_dic_use(f, 2);
  s_fail_each_step(
      f,
      [&] {
        boxes.expect_question(platform::kAnswerYes);
        b_dic_delClick(f);
      },
      QString());

  SCOPED_TRACE("clear");
  s_fail_each_step(
      f,
      [&] {
        boxes.expect_question(platform::kAnswerYes);
        b_ud_resetClick(f);
      },
      QString());
  EXPECT_EQ(f_problems(f), QStringList());
}

// A dictionary whose pairs no other holds: its deletion empties every group, which is then made
// anew, the words' and texts' data files with it.
TEST_F(UserFileFaultsTest, DeletingADictionaryThatEmptiesEveryGroupIsWholeOrNothingAtEveryStep) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  s_reg(f, "добрый день", 0, "こんにちは", "こんにちは");
  s_form(f, "собака", 2, "犬", "いぬ");
  f.Memo5->setPlainText("動物");
  s_ndx_ins_allow(f, 1);
  s_word_reg(f, 0);
  s_ndx_ins_allow(f, 0);
  s_reg(f, "кошка", 2, "ネコ科", "ねこか");
  ASSERT_EQ(f.lb_user_word->count(), 4);
  s_fail_each_step(
      f,
      [&] {
        boxes.expect_question(platform::kAnswerYes);
        b_dic_delClick(f);
      },
      QString());
  EXPECT_EQ(f_problems(f), QStringList());
}

TEST_F(UserFileFaultsTest, ASortSavedWhenThePageChangesIsWholeOrNothingAtEveryStep) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  s_reg(f, "дом", 2, "家", "いえ");
  s_reg(f, "добрый день", 0, "こんにちは", "こんにちは");
  f.PageControl1->setCurrentWidget(f.ts_word_list);
  s_fail_each_step(
      f,
      [&] {
        b_dic_sort_jClick(f);
        f.PageControl1->setCurrentIndex(0);
        PageControl1Change(f);
        f.PageControl1->setCurrentWidget(f.ts_word_list);
      },
      QString());
  EXPECT_EQ(f_items(*f.lb_user_word).first(), "дом / 家 [いえ]");  // by reading
  EXPECT_EQ(f_problems(f), QStringList());
}

TEST_F(UserFileFaultsTest, AJournalLeftByAKilledRunIsRolledBackAtTheNextStart) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  const auto before = f_snapshot();
  {
    // What a registration killed half-way leaves behind: the journal and some changed files.
    platform::FileJournal journal(f.st.data_folder() + "undo/", f_user_file_name);
    ASSERT_TRUE(journal.f_begin());
    platform::BinaryFile records;
    ASSERT_TRUE(records.open(f.st.user_file_path[data::du03_0], "rb+"));
    records.seek(records.size());
    records.write("\x01\x00\x00\x02", 4);
    records.close();
    platform::write_lines(f_uwl_name(f, 1), {"000000001001", "000000002001"}, platform::TextEncoding::Utf8);
    ASSERT_FALSE(f_differ(before, f_snapshot()).isEmpty());
  }
  ASSERT_TRUE(QFile::exists(f.st.data_folder() + "undo/list"));
  windows.reset();
  boxes.shown.clear();
  TfMain& g = f_start();
  // Start-up speaks the settings' language, Japanese by default.
  EXPECT_EQ(boxes.messages(),
            QStringList({"前回のユーザ辞書の変更が中断されたため、ユーザ辞書を変更前の状態に戻しました。"}));
  EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
  EXPECT_EQ(f_problems(g), QStringList());
}

// The kinds of step of one registration, worked out from the journal and the file layer. Before
// a file's first change the journal writes and syncs its copy, syncs its own folder (the first
// time, the data folder too), then appends and syncs the list's line (the first time, syncing its
// folder again); only then is the file itself written. A file whose first change is an append
// (the Japanese texts, the first file changed) is kept by its length: no copy, only the line. As
// the change is kept, every changed file is synced, the catalogue last. On a full disk the first
// step to fail is the journal's: the user is told that the change could not be prepared, not that
// a file cannot be written.
TEST_F(UserFileFaultsTest, EachKindOfStepIsToldByItsOwnMessage) {
  const auto registration = [&](TfMain& f) {
    s_form(f, "добрый день", 0, "こんにちは", "こんにちは");
    b_word_regClick(f);
  };
  int steps = 0;
  {
    TfMain& f = f_open();
    s_reg(f, "кошка", 2, "猫", "ねこ");
    platform::s_fault_arm(0);
    registration(f);
    steps = platform::f_fault_steps();
    platform::s_fault_disarm();
    windows.reset();
  }
  const struct {
    int step;  // 0: the last
    const char* what;
    const char* file;
    bool copy;  // a step of the journal's copy of the file
  } cases[] = {
      {1, "the data folder synced before the journal's first line, of the first file changed", "du681_0.mp3",
       true},
      {2, "the write of that line, which keeps the file by its length", "du681_0.mp3", true},
      {4, "the journal folder synced after its first line", "du681_0.mp3", true},
      {5, "the first write of that file", "du681_0.mp3", false},
      {8, "the journal's copy of the second file", "du681_1.mp3", true},
      {0, "the sync of the last file changed, the catalogue, as the change is kept", "dc_1rrr.mp3", false},
  };
  for (const auto& c : cases) {
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (lang == 0 ? "" : ", in Japanese"));
      TfMain& f = f_open();
      s_reg(f, "кошка", 2, "猫", "ねこ");
      f.st.lang_flag = lang;
      const QString path = f.st.data_folder() + c.file;
      const auto before = f_snapshot();
      boxes.shown.clear();
      platform::s_fault_arm(c.step == 0 ? steps : c.step);
      registration(f);
      platform::s_fault_disarm();
      EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
      QString told;
      if (c.copy)
        told = lang == 0 ? "The change could not be prepared: no copy of file " + path +
                               " could be kept. The file was not changed. "
                         : "変更を準備できませんでした。ファイル" + path +
                               "のコピーを保存できませんでした。このファイルは変更されていません。";
      else
        told = lang == 0 ? "File " + path + " cannot be written. " : "ファイル" + path + "に書き込めません。";
      told += lang == 0 ? "The user dictionaries are left as they were before this operation."
                        : "ユーザ辞書はこの操作の前の状態のままです。";
      EXPECT_EQ(boxes.messages(), QStringList({told}));
      windows.reset();
    }
  }
}

// Damages the journal's first copy (the first file changed is kept by its length: the first line
// that has one) while a registration runs (when it tells that a phrase keeps no
// part of speech, after its first writes), and fails the step that follows.
class CopyDamagingBoxes : public platform::ScriptedDialogs {
 public:
  QString undo;  // the journal folder
  int line = 0;  // the line whose copy was damaged: the first that has one
  bool damaged = false;
  void message(const QString& text) override {
    ScriptedDialogs::message(text);
    if (damaged || !text.contains("品詞はユーザ辞書に登録されません")) return;
    for (line = 1; line < 100 && !QFile::exists(undo + QString::number(line)); ++line) {
    }
    const QString copy = undo + QString::number(line);
    ASSERT_TRUE(QFile::exists(copy)) << copy.toStdString();
    ASSERT_TRUE(testing_support::s_put(copy, testing_support::f_bytes(copy) + "x"));
    damaged = true;
    platform::s_fault_arm(1);
  }
};

// The rollback of a failed operation finds a copy damaged during the run: nothing can be put back,
// and the next start refuses the journal for that line. The message says so, not that the next
// start will put the files back.
TEST_F(UserFileFaultsTest, ARollbackThatFindsItsJournalDamagedSaysWhatTheNextStartWillDo) {
  TfMain& f = f_open();
  f.st.lang_flag = 1;
  const QString list = f.st.data_folder() + "undo/list";
  CopyDamagingBoxes damaging;
  damaging.allow_messages = true;
  damaging.undo = f.st.data_folder() + "undo/";
  platform::set_dialogs(&damaging);
  s_form(f, "добрый день", 0, "こんにちは", "こんにちは");
  f.cb_hin->setCurrentText("男性名詞");
  b_word_regClick(f);
  platform::s_fault_disarm();
  platform::set_dialogs(&boxes);
  ASSERT_TRUE(damaging.damaged);
  ASSERT_EQ(damaging.messages().size(), 2) << damaging.messages().join("|").toStdString();
  const QString refused =
      QStringLiteral("記録%1の%2行目のコピーが見つからないか壊れています").arg(list).arg(damaging.line);
  const QString told = damaging.messages()[1];
  EXPECT_TRUE(told.contains(refused +
                            "。何も元に戻していません。次回起動時もこの記録は拒否され、この行が示されます。"))
      << told.toStdString();
  EXPECT_FALSE(told.contains("次回起動時に元に戻します")) << told.toStdString();

  windows.reset();
  boxes.shown.clear();
  f_start();
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_TRUE(boxes.messages()[0].contains(refused)) << boxes.messages()[0].toStdString();
  EXPECT_TRUE(QFile::exists(list));
}

}  // namespace
