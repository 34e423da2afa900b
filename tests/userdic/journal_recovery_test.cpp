// Start-up's recovery from an undo journal that a killed run left, or that was damaged or planted:
// it puts back only user files of the data folder and only from copies that pass their checks; a
// journal it would not have written is kept, nothing is put back, the user is told which line is
// wrong, and operations are refused until it is dealt with.
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/binary_file.h"
#include "platform/core/file_hooks.h"
#include "platform/core/file_journal.h"
#include "platform/core/text_file.h"
#include "tutor/level_lists.h"
#include "tutor/tf_tutor.h"
#include "user_dic_fixture.h"
#include "userdic/dic_catalogue.h"
#include "userdic/user_operation.h"

namespace {

using testing_support::UserDicTest;

// The program's own word in the names of its temporary files.
const QString kRewriteMark = QStringLiteral(".nelvo-rewrite-");

// A list line as the journal writes it: its fields, then the SHA-256 of what comes before the
// last TAB.
QByteArray f_sealed(const QByteArray& head) {
  return head + '\t' + QCryptographicHash::hash(head, QCryptographicHash::Sha256).toHex() + '\n';
}

void s_put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The steps (only renames, when `renames_only`) a child may still take before the kernel kills it.
int steps_left = 0;
bool renames_only = false;

void s_kill_at_step(platform::FileStep step) {
  if ((!renames_only || step == platform::FileStep::Rename) && --steps_left == 0) ::raise(SIGKILL);
}

// Runs `work` in a child process killed with SIGKILL as it is about to take its `step`th file
// step (its `step`th rename, when `renames`); the child's wait status (a child that finishes ends
// with status 0). The child only does file work on the windows it inherits and never returns into
// the test.
int f_child_killed_at(int step, bool renames, const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A child stuck anywhere ends by this alarm instead, which the test tells from the kill.
    ::alarm(120);
    steps_left = step;
    renames_only = renames;
    platform::s_set_step_watcher(s_kill_at_step);
    work();
    ::_exit(0);
  }
  int status = -1;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

class JournalRecoveryTest : public UserDicTest {
  // Public: the table's damages reach the journal through it.
 public:
  QString data() const { return install->data_folder(); }
  QString undo() const { return data() + "undo/"; }
  QString list() const { return undo() + "list"; }
  QString outside(const QString& name) const { return outside_.path() + "/" + name; }

  // The complete lines of the list, without their LFs.
  QList<QByteArray> f_lines() {
    QByteArray bytes = testing_support::f_bytes(list());
    bytes.chop(1);
    return bytes.split('\n');
  }
  void s_lines_set(const QList<QByteArray>& lines) { s_put(list(), lines.join('\n') + '\n'); }
  // Line `n` (from 1) with its first field replaced, sealed again as the journal would.
  void s_line_name_set(int n, const QByteArray& name) {
    QList<QByteArray> lines = f_lines();
    QList<QByteArray> fields = lines[n - 1].split('\t');
    fields[0] = name;
    fields.removeLast();
    lines[n - 1] = f_sealed(fields.join('\t')).chopped(1);
    s_lines_set(lines);
  }

  // A registration-like change killed half-way, journalled by the real journal: line 1 notes that
  // the word list of dictionary 99 did not exist, line 2 holds du03_0 (copy "2"), line 3 the
  // current dictionary's word-key list (copy "3"), line 4 keeps the Japanese texts du681_0, only
  // appended to, by its length (no copy). The four files are changed.
  void s_killed_change(TfMain& f) {
    platform::FileJournal journal(undo(), f_user_file_name);
    ASSERT_TRUE(journal.f_begin());
    ASSERT_TRUE(
        platform::write_lines(data() + f_uwl_file_name(99, 0), {"new"}, platform::TextEncoding::Utf8));
    platform::BinaryFile records;
    ASSERT_TRUE(records.open(f.st.user_file_path[data::du03_0], "rb+"));
    ASSERT_TRUE(records.write("\x01\x00\x00\x02", 4));
    records.close();
    ASSERT_TRUE(platform::write_lines(f_uwl_name(f, 1), {"000000001001"}, platform::TextEncoding::Utf8));
    platform::BinaryFile texts;
    ASSERT_TRUE(texts.open(f.st.user_file_path[data::du681_0], "rb+"));
    ASSERT_GT(texts.size(), 0);
    texts.seek(texts.size());
    ASSERT_TRUE(texts.write("\x01\x02\x03", 3));
    texts.close();
    ASSERT_EQ(journal.changed().size(), 4);
    ASSERT_FALSE(QFileInfo::exists(undo() + "1"));
    ASSERT_TRUE(QFileInfo::exists(undo() + "2") && QFileInfo::exists(undo() + "3"));
    ASSERT_FALSE(QFileInfo::exists(undo() + "4"));
    ASSERT_TRUE(f_lines().value(3).startsWith(QFile::encodeName(data::f_file_name("du681_0")) + "\tL\t"));
  }
  // Line 4's fields: name, L, length, digest.
  QList<QByteArray> f_length_fields() {
    QList<QByteArray> fields = f_lines().value(3).split('\t');
    fields.removeLast();
    return fields;
  }

  QTemporaryDir outside_;
};

struct Planted {
  const char* what;
  // Damages the journal (or the data folder) a killed run left.
  std::function<void(JournalRecoveryTest&)> damage;
  int line;  // the line the user is told of; 0: the journal is sound and recovers
};

TEST_F(JournalRecoveryTest, OnlyASoundJournalPutsBackAndOnlyUserFilesOfTheDataFolder) {
  const QByteArray victim = "a file of the user's, outside the installation";
  const QString du03_0 = data::f_file_name("du03_0");
  const QString du681_0 = data::f_file_name("du681_0");
  const std::vector<Planted> cases = {
      {"sound", [](JournalRecoveryTest&) {}, 0},
      {"absolute path",
       [&](JournalRecoveryTest& t) { t.s_line_name_set(2, QFile::encodeName(t.outside("victim"))); }, 2},
      {"../ path",
       [&](JournalRecoveryTest& t) {
         t.s_line_name_set(2, QFile::encodeName(QDir(t.data()).relativeFilePath(t.outside("victim"))));
       },
       2},
      {"name of a file in the working folder",
       [&](JournalRecoveryTest& t) {
         ASSERT_TRUE(QDir::setCurrent(t.outside_.path()));
         t.s_line_name_set(2, "victim");
       },
       2},
      {"user file replaced by a symlink out",
       [&](JournalRecoveryTest& t) {
         ASSERT_TRUE(QFile::remove(t.data() + du03_0));
         ASSERT_TRUE(QFile::link(t.outside("victim"), t.data() + du03_0));
       },
       2},
      {"folder where a user file should be",
       [&](JournalRecoveryTest& t) {
         ASSERT_TRUE(QFile::remove(t.data() + du03_0));
         ASSERT_TRUE(QDir().mkdir(t.data() + du03_0));
       },
       2},
      {"copy replaced by a symlink out to the same bytes",
       [&](JournalRecoveryTest& t) {
         s_put(t.outside("victim"), testing_support::f_bytes(t.undo() + "2"));
         ASSERT_TRUE(QFile::remove(t.undo() + "2"));
         ASSERT_TRUE(QFile::link(t.outside("victim"), t.undo() + "2"));
       },
       2},
      {"line of the older format, copy name with ../",
       [&](JournalRecoveryTest& t) {
         QList<QByteArray> lines = t.f_lines();
         lines[1] = QFile::encodeName(QDir(t.undo()).relativeFilePath(t.outside("victim"))) + "\t1\t" +
                    QFile::encodeName(t.data() + du03_0);
         t.s_lines_set(lines);
       },
       2},
      {"garbage copy of the same size",
       [](JournalRecoveryTest& t) {
         s_put(t.undo() + "2", QByteArray(testing_support::f_bytes(t.undo() + "2").size(), 'x'));
       },
       2},
      {"empty copy", [](JournalRecoveryTest& t) { s_put(t.undo() + "2", {}); }, 2},
      {"missing copy", [](JournalRecoveryTest& t) { ASSERT_TRUE(QFile::remove(t.undo() + "3")); }, 3},
      {"folder where a copy should be",
       [](JournalRecoveryTest& t) {
         ASSERT_TRUE(QFile::remove(t.undo() + "3"));
         ASSERT_TRUE(QDir().mkdir(t.undo() + "3"));
       },
       3},
      {"a user file said not to exist, after a line whose copy is garbage",
       [&](JournalRecoveryTest& t) {
         QList<QByteArray> lines = t.f_lines();
         lines << f_sealed(QFile::encodeName(data::f_file_name("du03_1")) + "\t0\t0\t-").chopped(1);
         t.s_lines_set(lines);
         QByteArray copy = testing_support::f_bytes(t.undo() + "2");
         copy[0] = static_cast<char>(copy[0] ^ 1);
         s_put(t.undo() + "2", copy);
       },
       2},
      {"a user file said not to exist, by a line the journal did not write",
       [&](JournalRecoveryTest& t) {
         QList<QByteArray> lines = t.f_lines();
         lines << QFile::encodeName(data::f_file_name("du03_1")) + "\t0\t0\t-\t" + QByteArray(64, '0');
         t.s_lines_set(lines);
       },
       5},
      {"length line whose length was changed",
       [&](JournalRecoveryTest& t) {
         QList<QByteArray> lines = t.f_lines();
         QList<QByteArray> fields = lines[3].split('\t');
         fields[2] = QByteArray::number(fields[2].toLongLong() - 1);
         lines[3] = fields.join('\t');
         t.s_lines_set(lines);
       },
       4},
      {"length line sealed again with a length longer than the file",
       [&](JournalRecoveryTest& t) {
         QList<QByteArray> fields = t.f_length_fields();
         fields[2] = QByteArray::number(QFileInfo(t.data() + du681_0).size() + 1);
         QList<QByteArray> lines = t.f_lines();
         lines[3] = f_sealed(fields.join('\t')).chopped(1);
         t.s_lines_set(lines);
       },
       4},
      {"file kept by its length changed just before it",
       [&](JournalRecoveryTest& t) {
         QByteArray bytes = testing_support::f_bytes(t.data() + du681_0);
         const qsizetype at = t.f_length_fields()[2].toLongLong() - 1;
         bytes[at] = static_cast<char>(bytes[at] ^ 1);
         s_put(t.data() + du681_0, bytes);
       },
       4},
      {"file kept by its length cut shorter than it",
       [&](JournalRecoveryTest& t) {
         const QByteArray bytes = testing_support::f_bytes(t.data() + du681_0);
         s_put(t.data() + du681_0, bytes.left(t.f_length_fields()[2].toLongLong() - 1));
       },
       4},
      {"a file kept by its length, then said not to exist",
       [&](JournalRecoveryTest& t) {
         QList<QByteArray> lines = t.f_lines();
         lines << f_sealed(QFile::encodeName(du681_0) + "\t0\t0\t-").chopped(1);
         t.s_lines_set(lines);
       },
       4},
      {"torn last line",
       [&](JournalRecoveryTest& t) {
         const QByteArray torn =
             f_sealed(QFile::encodeName(data::f_file_name("du03_1")) + "\t0\t0\t-").left(20);
         s_put(t.list(), testing_support::f_bytes(t.list()) + torn);
       },
       0},
  };
  const QString start_folder = QDir::currentPath();
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    windows.reset();
    TfMain& f = f_open();
    s_reg(f, "кошка", 2, "猫", "ねこ");
    const auto good = f_snapshot();
    s_put(outside("victim"), victim);
    ASSERT_NO_FATAL_FAILURE(s_killed_change(f));
    ASSERT_NO_FATAL_FAILURE(c.damage(*this));
    const auto killed = f_snapshot();
    const QByteArray outside_before = testing_support::f_bytes(outside("victim"));
    windows.reset();
    boxes.shown.clear();
    TfMain& g = f_start();
    ASSERT_TRUE(QDir::setCurrent(start_folder));

    EXPECT_EQ(testing_support::f_bytes(outside("victim")), outside_before);
    EXPECT_EQ(QDir(outside_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"victim"}));
    // Start-up speaks the settings' language, Japanese by default.
    if (c.line == 0) {
      EXPECT_EQ(
          boxes.messages(),
          QStringList({"前回のユーザ辞書の変更が中断されたため、ユーザ辞書を変更前の状態に戻しました。"}));
      EXPECT_EQ(f_differ(good, f_snapshot()), QStringList());
      EXPECT_FALSE(QFileInfo::exists(undo()));
      EXPECT_EQ(f_problems(g), QStringList());
      continue;
    }
    EXPECT_EQ(f_differ(killed, f_snapshot()), QStringList()) << "nothing is put back or deleted";
    EXPECT_TRUE(QFileInfo::exists(list()));
    EXPECT_EQ(boxes.messages().size(), 1) << boxes.messages().join("|").toStdString();
    const QString told = boxes.messages().value(0);
    EXPECT_TRUE(told.contains(QStringLiteral("記録%1の%2行目").arg(list()).arg(c.line)))
        << told.toStdString();
    EXPECT_TRUE(told.contains("何も元に戻していません")) << told.toStdString();
    boxes.shown.clear();
    UserFileOperation op(g);
    EXPECT_FALSE(op.ok()) << "operations stay refused";
    EXPECT_EQ(boxes.messages().size(), 1);
  }
}

// A rewrite killed part-way leaves "<name>.nelvo-rewrite-XXXXXX" and "<name>.nelvo-rewrite-XXXXXX.old"
// beside the file: start-up removes the names with that mark once the journal is dealt with, and
// nothing else, neither the copies a user keeps beside the files nor any unmarked name (leftovers
// of earlier releases among them, which cannot be told from the user's). A journal that stays
// keeps every file as it is.
TEST_F(JournalRecoveryTest, OnlyNamesWithTheProgramsMarkGoAtStartUp) {
  const QString& mark = kRewriteMark;
  const QString du03_0 = data::f_file_name("du03_0");
  const QString dc_0 = data::f_file_name("dc_0");
  const QStringList gone = {
      "uwl007.mp3" + mark + "ckEQvj.old",
      "uwl001.mp3" + mark + "ckEQvj",
      "uwn001.mp3" + mark + "AbCdEf.old",
      dc_0 + mark + "QwErTy",
      data::f_file_name("dc_1") + mark + "QwErTy.old",
      data::f_file_name("du681_0") + mark + "zzzzzz",
      du03_0 + mark + "ABCDEF.old",
      "lv_1.mp3" + mark + "ckEQvj",  // a tutor list's
  };
  QStringList kept = {
      "notes.old",
      "notes.ckEQvj",
      "notes.ckEQvj.old",
      du03_0 + ".ckEQvj",  // as earlier releases named their leftovers
      du03_0 + ".ckEQvj.old",
      du03_0 + mark + "abc",      // too short
      du03_0 + mark + "abcdefg",  // too long
      du03_0 + mark + "abc123",   // digits: not how the rewrite names its files
      du03_0 + mark + "ckEQvj.bak",
      du03_0 + mark + "ckEQvj.old.old",
      du03_0 + mark.mid(1) + "ckEQvj",
  };
  // Copies kept the usual way beside a user file, the catalogue and a word list.
  for (const QString& file : {du03_0, dc_0, QStringLiteral("uwl001.mp3")})
    for (const char* copy : {".backup", ".Backup", ".before", ".latest", ".stable", ".backup.old"})
      kept << file + copy;
  const QString link = data::f_file_name("du1_0") + mark + "LiNkEd";
  const QString folder = data::f_file_name("du1_1") + mark + "FoLdEr";
  struct Start {
    const char* what;
    bool journal;      // a killed change left its journal
    int refused_line;  // 0: the journal is sound
  };
  for (const auto& [what, journal, refused_line] :
       {Start{"no journal", false, 0}, Start{"sound journal", true, 0}, Start{"refused journal", true, 2}}) {
    SCOPED_TRACE(what);
    windows.reset();
    TfMain& f = f_open();
    s_reg(f, "кошка", 2, "猫", "ねこ");
    const auto good = f_snapshot();
    s_put(outside("victim"), "a file of the user's, outside the installation");
    if (journal) {
      ASSERT_NO_FATAL_FAILURE(s_killed_change(f));
    }
    if (refused_line != 0) s_put(undo() + "2", {});
    for (const QString& name : gone + kept) s_put(data() + name, "leftover " + name.toUtf8());
    const auto planted = f_snapshot();
    ASSERT_TRUE(QFile::link(outside("victim"), data() + link));
    ASSERT_TRUE(QDir().mkdir(data() + folder));
    windows.reset();
    boxes.shown.clear();
    f_start();

    EXPECT_TRUE(QFileInfo(data() + link).isSymLink());
    EXPECT_EQ(testing_support::f_bytes(outside("victim")), "a file of the user's, outside the installation");
    EXPECT_TRUE(QFileInfo(data() + folder).isDir());
    ASSERT_TRUE(QDir(data() + folder).removeRecursively());
    ASSERT_TRUE(QFile::remove(data() + link));
    auto expected = refused_line != 0 ? planted : good;
    if (refused_line == 0)
      for (const QString& name : kept) expected[name] = planted[name];
    EXPECT_EQ(f_differ(expected, f_snapshot()), QStringList());
    EXPECT_EQ(boxes.messages().size(), journal ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(list()), refused_line != 0);
    if (refused_line != 0) {
      const QString told = boxes.messages().value(0);
      EXPECT_TRUE(told.contains(QStringLiteral("記録%1の%2行目").arg(list()).arg(refused_line)))
          << told.toStdString();
    }
  }
}

// A real run killed at each rename of a rewrite in turn: what the kill leaves carries the
// program's mark, and the next start removes it all and puts the user files back as the journal
// says (a tutor list, written on its own, keeps its old text).
TEST_F(JournalRecoveryTest, WhatARunKilledAtARenameLeftIsGoneAfterTheNextStart) {
  struct Killed {
    const char* what;
    std::function<void(TfMain&)> operation;
    bool journalled;  // a user-file operation, undone at the next start
  };
  const std::vector<Killed> cases = {
      {"catalogue save",
       [](TfMain& f) {
         f.lb_dic_name->item(0)->setText("renamed");
         s_dic_list_save(f);
       },
       true},
      {"word-list save",
       [](TfMain& f) {
         f.lb_user_word->addItem("слово [ことば] 言葉");
         f.lb_user_word_ndx->addItem("000000001001");
         s_word_list_save(f);
       },
       true},
      {"registration", [this](TfMain& f) { s_reg(f, "кошка", 2, "猫", "ねこ"); }, true},
      {"tutor list save",
       [](TfMain&) {
         fTutor->lbLevel1->addItem("новое");
         s_level_lists_save(*fTutor);
       },
       false},
  };
  for (const Killed& c : cases) {
    int kills = 0;
    for (int rename = 1; rename < 20; ++rename) {
      SCOPED_TRACE(QStringLiteral("%1, rename %2").arg(c.what).arg(rename).toStdString());
      windows.reset();
      TfMain& f = f_open();
      const auto before = f_snapshot();
      const int status = f_child_killed_at(rename, true, [&] { c.operation(f); });
      if (status == 0) break;  // the operation took fewer renames
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
      ++kills;
      // Besides the user files it may have made, which the journal says did not exist.
      QStringList left;
      for (const QString& name : f_snapshot().keys())
        if (!before.contains(name) && !f_user_file_name(name)) left << name;
      EXPECT_FALSE(left.isEmpty());
      for (const QString& name : left) EXPECT_TRUE(name.contains(kRewriteMark)) << name.toStdString();
      EXPECT_EQ(QFileInfo::exists(list()), c.journalled);

      windows.reset();
      boxes.shown.clear();
      TfMain& g = f_start();
      EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
      EXPECT_FALSE(QFileInfo::exists(undo()));
      const QStringList told = {
          "前回のユーザ辞書の変更が中断されたため、ユーザ辞書を変更前の状態に戻しました。"};
      EXPECT_EQ(boxes.messages(), c.journalled ? told : QStringList());
      EXPECT_EQ(f_problems(g), QStringList());
    }
    EXPECT_GT(kills, 0) << c.what << ": the child finished without reaching a rename";
  }
}

// The kinds of the file steps seen.
std::vector<platform::FileStep> kinds_seen;
void s_kind_note(platform::FileStep step) { kinds_seen.push_back(step); }

// A registration with descriptions killed at its file steps in turn: every step of the journal
// (among them its notes of the text files only appended to, kept by their length, not copied),
// every step from the last rewrite's rename on (the write-back of the files held in memory and the
// commit) and every fifth step between (the changes in memory). The next start puts every file
// back as it was.
// The kills run in four parts of their own, every fourth of the steps tried in each, so that no one
// test runs for long on a machine made slow by the sanitizers and other work.
constexpr int kParts = 4;
class KilledRegistrationTest : public JournalRecoveryTest, public testing::WithParamInterface<int> {};

TEST_P(KilledRegistrationTest, ARegistrationKilledAtAnyStepIsPutBackAtTheNextStart) {
  const auto registration = [this](TfMain& f) {
    s_form(f, "собака", 2, "犬", "いぬ");
    f.Memo4->setPlainText("домашнее животное");
    f.Memo5->setPlainText("人に飼われる動物");
    s_ndx_ins_allow(f, 1);
    s_word_reg(f, 0);
    s_ndx_ins_allow(f, 0);
  };
  const auto started = [this]() -> TfMain& {
    windows.reset();
    TfMain& f = f_start();
    f.st.lang_flag = 0;
    f.user_name = "Taro";
    s_dic_use(f, 1);
    return f;
  };
  TfMain* f = &f_open();
  s_reg(*f, "кошка", 2, "猫", "ねこ");
  const auto before = f_snapshot();
  f = &started();
  kinds_seen.clear();
  platform::s_set_step_watcher(s_kind_note);
  platform::s_fault_arm(0);
  registration(*f);
  const QStringList preparing = platform::f_fault_steps_preparing();
  platform::s_fault_disarm();
  platform::s_set_step_watcher(nullptr);
  const int steps = static_cast<int>(kinds_seen.size());
  ASSERT_EQ(preparing.size(), steps);
  ASSERT_FALSE(f_differ(before, f_snapshot()).isEmpty());
  int last_rename = 0;
  for (int i = 0; i < steps; ++i)
    if (kinds_seen[static_cast<std::size_t>(i)] == platform::FileStep::Rename) last_rename = i;
  for (auto it = before.begin(); it != before.end(); ++it) s_put(data() + it.key(), it.value());
  f = &started();
  std::vector<int> tried;
  for (int step = 1; step <= steps; ++step)
    if (!preparing[step - 1].isEmpty() || step - 1 >= last_rename || step % 5 == 0) tried.push_back(step);
  EXPECT_GT(tried.size(), 40u);
  int kills = 0;
  for (std::size_t k = static_cast<std::size_t>(GetParam()); k < tried.size(); k += kParts) {
    const int step = tried[k];
    SCOPED_TRACE("step " + std::to_string(step) + " of " + std::to_string(steps));
    const int status = f_child_killed_at(step, false, [&] { registration(*f); });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
    ++kills;
    boxes.shown.clear();
    f = &started();
    EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
    EXPECT_FALSE(QFileInfo::exists(undo()));
    EXPECT_LE(boxes.messages().size(), 1) << boxes.messages().join("|").toStdString();
    ASSERT_FALSE(HasFailure());
  }
  EXPECT_GT(kills, 10);
  EXPECT_EQ(f_problems(*f), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Parts, KilledRegistrationTest, testing::Range(0, kParts));

}  // namespace
