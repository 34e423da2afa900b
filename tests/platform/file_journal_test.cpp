// The file layer's hooks and the undo journal: injected faults hit the counted step and leave
// the file as the layer promises; a journal puts back, keeps or recovers every file it saw change.
#include "platform/core/file_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/binary_file.h"
#include "platform/core/file_hooks.h"
#include "platform/core/text_file.h"

namespace {

using platform::BinaryFile;
using platform::FileJournal;
using Outcome = platform::JournalRecovery::Outcome;

// The files the tests' journals guard.
bool f_guarded(const QString& name) { return name == "a" || name == "b" || name == "c"; }

class FileJournalTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::s_fault_disarm(); }
  QString path(const QString& name) const { return dir_.path() + "/" + name; }
  void put(const QString& name, const QByteArray& bytes) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  Outcome f_recover() { return FileJournal::f_recover(path("undo"), f_guarded).outcome; }
  QByteArray get(const QString& name) {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
  }
  // Changes three files the ways the user-file code does: in place, whole rewrite, new file.
  void change_all() {
    BinaryFile a;
    ASSERT_TRUE(a.open(path("a"), "rb+"));
    a.seek(1);
    a.write("XY", 2);
    a.close();
    platform::write_lines(path("b"), {"new"}, platform::TextEncoding::Utf8);
    BinaryFile c;
    ASSERT_TRUE(c.open(path("c"), "wb"));
    c.write("c", 1);
    c.close();
  }
  QTemporaryDir dir_;
};

TEST_F(FileJournalTest, TheArmedStepFailsAndEarlierOnesAreCounted) {
  put("a", "0123");
  BinaryFile f;
  ASSERT_TRUE(f.open(path("a"), "rb+"));
  platform::s_fault_arm(2);
  EXPECT_TRUE(f.write("A", 1));
  EXPECT_FALSE(f.write("B", 1));
  EXPECT_TRUE(f.failed());
  EXPECT_TRUE(f.write("C", 1));
  EXPECT_TRUE(f.close());
  EXPECT_EQ(platform::f_fault_steps(), 4) << "three writes and the close of a written file";
  EXPECT_EQ(get("a"), "AC23");

  // A whole-file rewrite counts its write, its flush and its rename; failing any keeps the old file.
  put("b", "old");
  for (int n : {1, 2, 3}) {
    platform::s_fault_arm(n);
    EXPECT_FALSE(platform::write_lines(path("b"), {"new"}, platform::TextEncoding::Utf8)) << n;
    EXPECT_EQ(get("b"), "old") << n;
  }
  platform::s_fault_arm(0);
  EXPECT_TRUE(platform::write_lines(path("b"), {"new"}, platform::TextEncoding::Utf8));
  EXPECT_EQ(platform::f_fault_steps(), 3);
}

TEST_F(FileJournalTest, RollbackPutsEveryFileBackAndCommitKeepsTheChanges) {
  for (bool commit : {false, true}) {
    put("a", "0123");
    put("b", "old\r\n");
    QFile::remove(path("c"));
    FileJournal journal(path("undo"), f_guarded);
    ASSERT_TRUE(journal.f_begin());
    change_all();
    EXPECT_FALSE(journal.failed());
    EXPECT_EQ(journal.changed(), QStringList({path("a"), path("b"), path("c")}));
    if (commit) {
      ASSERT_TRUE(journal.f_commit());
      EXPECT_EQ(get("a"), "0XY3");
      EXPECT_EQ(get("b"), "\xEF\xBB\xBFnew\r\n");
      EXPECT_EQ(get("c"), "c");
    } else {
      ASSERT_TRUE(journal.f_rollback().f_files_back());
      EXPECT_EQ(get("a"), "0123");
      EXPECT_EQ(get("b"), "old\r\n");
      EXPECT_EQ(get("c"), "<absent>");
    }
    EXPECT_FALSE(QDir(path("undo")).exists()) << commit;
    EXPECT_EQ(platform::f_change_observer(), nullptr);
  }
}

TEST_F(FileJournalTest, AJournalLeftByAKilledRunIsRolledBackOnce) {
  put("a", "0123");
  put("b", "old\r\n");
  {
    FileJournal journal(path("undo"), f_guarded);
    ASSERT_TRUE(journal.f_begin());
    change_all();
  }  // gone without commit or rollback, as after kill -9
  FileJournal next(path("undo"), f_guarded);
  EXPECT_FALSE(next.f_begin()) << "nothing may change before the recovery";
  EXPECT_EQ(f_recover(), Outcome::PutBack);
  EXPECT_EQ(get("a"), "0123");
  EXPECT_EQ(get("b"), "old\r\n");
  EXPECT_EQ(get("c"), "<absent>");
  EXPECT_EQ(f_recover(), Outcome::None);
  EXPECT_TRUE(next.f_begin());
}

TEST_F(FileJournalTest, AJournalCutShortAtAnyOfItsStepsStillRecovers) {
  // The same three changes, whatever fails; a run killed right after the failed step.
  const auto change_all_tried = [&] {
    BinaryFile a;
    if (a.open(path("a"), "rb+")) {
      a.seek(1);
      a.write("XY", 2);
      a.close();
    }
    platform::write_lines(path("b"), {"new"}, platform::TextEncoding::Utf8);
    BinaryFile c;
    if (c.open(path("c"), "wb")) {
      c.write("c", 1);
      c.close();
    }
  };
  int steps = 0;
  for (int n = 0; n == 0 || n <= steps; ++n) {
    put("a", "0123");
    put("b", "old\r\n");
    QFile::remove(path("c"));
    {
      FileJournal journal(path("undo"), f_guarded);
      ASSERT_TRUE(journal.f_begin());
      platform::s_fault_arm(n);
      change_all_tried();
      if (n == 0) steps = platform::f_fault_steps();
      platform::s_fault_disarm();
    }
    EXPECT_NE(f_recover(), Outcome::Refused) << "step " << n << " of " << steps;
    EXPECT_EQ(get("a"), "0123") << n;
    EXPECT_EQ(get("b"), "old\r\n") << n;
    EXPECT_EQ(get("c"), "<absent>") << n;
    EXPECT_FALSE(QFileInfo::exists(path("undo"))) << n;
  }
  EXPECT_GT(steps, 9) << "each file's copy, its syncs and its line";
}

TEST_F(FileJournalTest, AFileTheJournalDoesNotGuardOrALinkIsNotChanged) {
  QTemporaryDir outside;
  const QString target = outside.path() + "/target";
  const struct {
    const char* what;
    QString path;   // the file changed
    QString plant;  // when set, `path` is made a link to it first
  } cases[] = {
      {"a name not guarded", path("d"), {}},
      {"a guarded name in another folder", outside.path() + "/a", {}},
      {"a guarded name that is a link out", path("a"), target},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put("a", "0123");
    QFile::remove(path("a"));
    QFile::remove(path("d"));
    for (const QString& p : {target, outside.path() + "/a", path("d")}) {
      QFile file(p);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write("kept");
    }
    if (!c.plant.isEmpty()) {
      ASSERT_TRUE(QFile::link(c.plant, c.path));
    }
    FileJournal journal(path("undo"), f_guarded);
    ASSERT_TRUE(journal.f_begin());
    BinaryFile file;
    ASSERT_TRUE(file.open(c.path, "rb+"));
    EXPECT_FALSE(file.write("X", 1));
    file.close();
    EXPECT_TRUE(journal.failed());
    const auto expect_kept = [&] {
      for (const QString& p : {target, outside.path() + "/a", path("d")}) {
        QFile kept(p);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "kept") << p.toStdString();
      }
    };
    expect_kept();  // not changed and put back: never changed
    EXPECT_TRUE(journal.f_rollback().f_files_back());
    expect_kept();
  }
}

TEST_F(FileJournalTest, AChangeThatCannotBeJournalledDoesNotHappen) {
  put("a", "0123");
  FileJournal journal(path("undo"), f_guarded);
  ASSERT_TRUE(journal.f_begin());
  platform::s_fault_arm(1);  // the journal's copy of "a"
  BinaryFile a;
  ASSERT_TRUE(a.open(path("a"), "rb+"));
  EXPECT_FALSE(a.write("X", 1));
  a.close();
  EXPECT_EQ(get("a"), "0123");
  EXPECT_TRUE(journal.failed());
  EXPECT_EQ(journal.failed_path(), path("a"));
  EXPECT_TRUE(journal.copy_failed());
  EXPECT_FALSE(journal.f_commit());
  EXPECT_TRUE(journal.f_rollback().f_files_back());
  EXPECT_EQ(get("a"), "0123");
}

TEST_F(FileJournalTest, AFailedWriteIsReportedWithItsFile) {
  put("a", "0123");
  FileJournal journal(path("undo"), f_guarded);
  ASSERT_TRUE(journal.f_begin());
  BinaryFile a;
  ASSERT_TRUE(a.open(path("a"), "rb+"));
  ASSERT_TRUE(a.write("X", 1));  // journalled: copy written and synced, then the list
  platform::s_fault_arm(1);
  EXPECT_FALSE(a.write("Y", 1));
  a.close();
  EXPECT_EQ(journal.failed_path(), path("a"));
  EXPECT_FALSE(journal.copy_failed());
  EXPECT_FALSE(journal.f_commit());
  EXPECT_TRUE(journal.f_rollback().f_files_back());
  EXPECT_EQ(get("a"), "0123");
}

// The list's lines, as written.
QList<QByteArray> f_list_lines(const QString& undo) {
  QFile list(undo + "/list");
  if (!list.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = list.readAll();
  bytes.chop(1);
  return bytes.split('\n');
}

// A file only appended to is kept by its length, no copy of it made, and cut back to it, by a
// rollback and by the next start after a kill; the journal of a run cut short at any of its steps
// recovers it too.
TEST_F(FileJournalTest, AFileOnlyAppendedToIsKeptByItsLengthAndCutBackToIt) {
  const auto append = [&] {
    BinaryFile a;
    if (!a.open(path("a"), "rb+")) return;
    a.seek(4);
    a.write("XY", 2);
    a.seek(6);
    a.write("Z", 1);
    a.close();
  };
  for (const char* end : {"rollback", "kill"}) {
    SCOPED_TRACE(end);
    put("a", "0123");
    {
      FileJournal journal(path("undo"), f_guarded);
      ASSERT_TRUE(journal.f_begin());
      append();
      EXPECT_EQ(get("a"), "0123XYZ");
      const QList<QByteArray> lines = f_list_lines(path("undo"));
      ASSERT_EQ(lines.size(), 1);
      EXPECT_TRUE(lines[0].startsWith("a\tL\t4\t")) << lines[0].toStdString();
      EXPECT_FALSE(QFileInfo::exists(path("undo/1"))) << "no copy";
      if (std::string(end) == "rollback") {
        EXPECT_TRUE(journal.f_rollback().f_files_back());
      }
    }
    if (std::string(end) == "kill") {
      EXPECT_EQ(f_recover(), Outcome::PutBack);
    }
    EXPECT_EQ(get("a"), "0123");
    EXPECT_FALSE(QFileInfo::exists(path("undo")));
  }
  int steps = 0;
  for (int n = 0; n == 0 || n <= steps; ++n) {
    put("a", "0123");
    {
      FileJournal journal(path("undo"), f_guarded);
      ASSERT_TRUE(journal.f_begin());
      platform::s_fault_arm(n);
      append();
      if (n == 0) steps = platform::f_fault_steps();
      platform::s_fault_disarm();
    }
    EXPECT_NE(f_recover(), Outcome::Refused) << "step " << n << " of " << steps;
    EXPECT_EQ(get("a"), "0123") << n;
  }
  EXPECT_GT(steps, 4) << "the line, its syncs and the writes";
}

// Once a file kept by its length changes below it, whether by the handle that appended, another
// one, a rewrite or a truncating open, the journal keeps a copy of what the file held up to that
// length, taken before the change: the rollback and the next start put back every byte.
TEST_F(FileJournalTest, AChangeBelowTheKeptLengthTurnsItIntoACopyFirst) {
  const struct {
    const char* what;
    std::function<void(BinaryFile& appending)> change;
  } cases[] = {
      {"a write by the same handle",
       [](BinaryFile& a) {
         a.seek(1);
         a.write("w", 1);
       }},
      {"a write by another handle",
       [this](BinaryFile&) {
         BinaryFile other;
         ASSERT_TRUE(other.open(path("a"), "rb+"));
         other.seek(0);
         other.write("w", 1);
       }},
      {"a rewrite",
       [this](BinaryFile&) { platform::write_lines(path("a"), {"new"}, platform::TextEncoding::Utf8); }},
      {"a truncating open",
       [this](BinaryFile&) {
         BinaryFile other;
         ASSERT_TRUE(other.open(path("a"), "wb"));
         other.write("w", 1);
       }},
  };
  for (const auto& c : cases) {
    for (const bool kill : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (kill ? ", killed" : ", rolled back"));
      put("a", "0123");
      {
        FileJournal journal(path("undo"), f_guarded);
        ASSERT_TRUE(journal.f_begin());
        BinaryFile a;
        ASSERT_TRUE(a.open(path("a"), "rb+"));
        a.seek(4);
        ASSERT_TRUE(a.write("XY", 2));
        ASSERT_TRUE(a.flush());
        c.change(a);
        a.close();
        EXPECT_FALSE(journal.failed());
        const QList<QByteArray> lines = f_list_lines(path("undo"));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith("a\tL\t4\t")) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith("a\t1\t4\t")) << lines[1].toStdString();
        EXPECT_EQ(get("undo/2"), "0123");
        EXPECT_NE(get("a"), "0123");
        if (!kill) {
          EXPECT_TRUE(journal.f_rollback().f_files_back());
        }
      }
      if (kill) {
        EXPECT_EQ(f_recover(), Outcome::PutBack);
      }
      EXPECT_EQ(get("a"), "0123");
    }
  }
}

// A change announced, journalled, and then never made (a failure came first, the operation held it
// in memory): putting back writes nothing, neither a copy over a file still as its copy nor a new
// length where the file has it, so a file system that refuses either (FAT through FUSE) puts
// back all the same.
TEST_F(FileJournalTest, AFileThatNeverChangedIsNotWrittenWhenPutBack) {
  put("a", "0123");
  put("b", "4567");
  const auto stamps = [&](const QString& name) {
    struct stat st {};
    ::stat(QFile::encodeName(path(name)).constData(), &st);
    return std::vector<long long>{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  };
  const auto a_before = stamps("a");
  const auto b_before = stamps("b");
  FileJournal journal(path("undo"), f_guarded);
  ASSERT_TRUE(journal.f_begin());
  EXPECT_TRUE(journal.f_before_change(path("a")));
  EXPECT_EQ(journal.f_before_change_from(path("b"), 4), 4);
  ASSERT_EQ(f_list_lines(path("undo")).size(), 2);
  EXPECT_TRUE(journal.f_rollback().f_files_back());
  EXPECT_EQ(stamps("a"), a_before);
  EXPECT_EQ(stamps("b"), b_before);
  EXPECT_EQ(get("a"), "0123");
  EXPECT_EQ(get("b"), "4567");
  EXPECT_FALSE(QFileInfo::exists(path("undo")));
}

// A file kept by its length is put back only while its last 4 KB before that length are as they
// were: a change there, by another hand after the run was killed, refuses the journal.
TEST_F(FileJournalTest, AFileKeptByItsLengthIsCheckedByItsLast4KBBeforeIt) {
  QByteArray original;
  for (int i = 0; i < 10000; ++i) original.append(static_cast<char>('a' + i % 23));
  const struct {
    const char* what;
    qsizetype changed;  // the byte changed after the kill; -1: none
    Outcome outcome;
  } cases[] = {
      {"untouched", -1, Outcome::PutBack},
      {"its last byte before the length", 9999, Outcome::Refused},
      {"the first byte of its last 4 KB", 10000 - 4096, Outcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put("a", original);
    {
      FileJournal journal(path("undo"), f_guarded);
      ASSERT_TRUE(journal.f_begin());
      BinaryFile a;
      ASSERT_TRUE(a.open(path("a"), "rb+"));
      a.seek(10000);
      ASSERT_TRUE(a.write("XY", 2));
      a.close();
      ASSERT_TRUE(f_list_lines(path("undo")).value(0).startsWith("a\tL\t10000\t"));
    }  // killed
    QByteArray now = get("a");
    if (c.changed >= 0) {
      now[c.changed] = 'Z';
      put("a", now);
    }
    const platform::JournalRecovery r = FileJournal::f_recover(path("undo"), f_guarded);
    EXPECT_EQ(r.outcome, c.outcome);
    if (c.outcome == Outcome::PutBack) {
      EXPECT_EQ(get("a"), original);
    } else {
      EXPECT_EQ(r.fault, platform::JournalFault::KeptChanged);
      EXPECT_EQ(r.line, 1);
      EXPECT_EQ(get("a"), now) << "nothing put back";
    }
    QDir(path("undo")).removeRecursively();
  }
}

// A sync the journal made: what it synced, and what the folder held at that moment.
struct Synced {
  QString path;       // the file or folder synced
  QByteArray bytes;   // a file's content then
  QByteArray list;    // the journal's list then, "<absent>" when there was none
  QMap<QString, QByteArray> guarded;  // the guarded files then, "<absent>" for one not there
};
std::vector<Synced> synced;
QString synced_folder;
QString synced_list;

void s_sync_note(int fd) {
  char target[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  Synced s;
  s.path = n > 0 ? QFile::decodeName(QByteArray(target, static_cast<qsizetype>(n))) : QString();
  QFile file(s.path);
  if (QFileInfo(s.path).isFile() && file.open(QIODevice::ReadOnly)) s.bytes = file.readAll();
  QFile list(synced_list);
  s.list = list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray("<absent>");
  for (const char* name : {"a", "b", "c"}) {
    QFile guarded(synced_folder + "/" + name);
    s.guarded[name] = guarded.open(QIODevice::ReadOnly) ? guarded.readAll() : QByteArray("<absent>");
  }
  synced.push_back(s);
}

// The first sync of `path` from `from` on, for which `also` holds; -1 when none.
int f_synced_at(const QString& path, std::size_t from, const std::function<bool(const Synced&)>& also = {}) {
  for (std::size_t i = from; i < synced.size(); ++i)
    if (synced[i].path == path && (!also || also(synced[i]))) return static_cast<int>(i);
  return -1;
}

// What a power cut may leave is only what was synced: a copy and its name in the journal folder
// before the list line that names it, that line before its file changes, the journal folder's and
// the data folder's entries before the first change, and at the commit every changed file, and
// the entry of the one it made, before the list goes.
TEST_F(FileJournalTest, EachStepIsSyncedBeforeTheOneThatReliesOnIt) {
  put("a", "0123");
  put("b", "old\r\n");
  QFile::remove(path("c"));
  const QString folder = QFileInfo(path("a")).canonicalPath();
  const QString undo = folder + "/undo";
  synced.clear();
  synced_folder = folder;
  synced_list = undo + "/list";
  platform::s_set_sync_watcher(s_sync_note);
  FileJournal journal(path("undo"), f_guarded);
  ASSERT_TRUE(journal.f_begin());
  change_all();
  const QList<QByteArray> lines = f_list_lines(path("undo"));
  const std::size_t before_commit = synced.size();
  ASSERT_TRUE(journal.f_commit());
  platform::s_set_sync_watcher(nullptr);
  ASSERT_EQ(lines.size(), 3);

  const QByteArray original[] = {"0123", "old\r\n", "<absent>"};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    const QString name = QString::fromUtf8(lines[k - 1].left(1));
    // The line counts from the sync of the list that holds it; its file had not changed then.
    const QByteArray upto = lines.mid(0, k).join('\n') + '\n';
    const int line = f_synced_at(synced_list, 0, [&](const Synced& s) { return s.list.startsWith(upto); });
    ASSERT_GE(line, 0) << "the line is never synced";
    EXPECT_EQ(synced[line].guarded[name], original[k - 1]) << "the file changed before its line was synced";
    if (k < 3) {
      // The copy, then the journal folder with its name, then the line.
      const int copy = f_synced_at(undo + "/" + QString::number(k), 0,
                                   [&](const Synced& s) { return s.bytes == original[k - 1]; });
      ASSERT_GE(copy, 0) << "the copy is never synced";
      const int entry = f_synced_at(undo, copy + 1);
      EXPECT_TRUE(entry >= 0 && entry < line) << "the journal folder is not synced between copy and line";
      EXPECT_LT(copy, line);
    }
    if (k == 1) {
      const int journal_entry = f_synced_at(folder, 0);
      EXPECT_TRUE(journal_entry >= 0 && journal_entry < line) << "the data folder holds the journal folder";
      const int list_entry =
          f_synced_at(undo, line + 1, [&](const Synced& s) { return s.guarded[name] == original[0]; });
      EXPECT_GE(list_entry, 0) << "the journal folder holds the list before the first change";
    }
  }
  // The commit: each changed file as it ends, synced while the list still stands; then the data
  // folder, which names the file made.
  for (const char* name : {"a", "b", "c"}) {
    const int at = f_synced_at(folder + "/" + name, before_commit, [&](const Synced& s) {
      return s.bytes == get(name) && s.list.startsWith(lines.join('\n'));
    });
    EXPECT_GE(at, 0) << name << " is not synced as it ends before the list goes";
  }
  EXPECT_GE(f_synced_at(folder, before_commit, [&](const Synced& s) { return s.list != "<absent>"; }), 0)
      << "the folder entry of the file made";
}

}  // namespace
