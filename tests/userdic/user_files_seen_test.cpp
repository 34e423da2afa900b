// What the disk shows of the user tables, and when the tables' check is read again: a change in
// place that keeps a table's size (its times set back, or made in the same clock tick as the last
// commit), another file put in a table's place with the same size and times, and a rollback in
// between.
#include "userdic/user_files_seen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <ctime>
#include <functional>

#include "data/file_kinds.h"
#include "platform/core/file_hooks.h"
#include "user_dic_fixture.h"

namespace {

using testing_support::UserDicTest;
using userdic::FileSeen;

struct stat f_stat(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st;
}

// Writes `bytes` over the start of the file, keeping it.
void s_write_in_place(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Sets the file's access and modification times to those of `st`, as anyone who may write it can.
void s_times_set(const QString& path, const struct stat& st) {
  const timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class UserFilesSeenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < data::kUserFileCount; ++i) {
      m_.user_file_path[static_cast<std::size_t>(i)] = dir_.path() + "/" + QString::number(i);
      ASSERT_TRUE(testing_support::s_put(m_.user_file_path[static_cast<std::size_t>(i)], "table"));
    }
  }
  QString table() const { return m_.user_file_path[0]; }
  QTemporaryDir dir_;
  data::MainState m_;
};

TEST_F(UserFilesSeenTest, AChangeThatKeepsSizeAndTimesIsSeen) {
  const struct {
    const char* what;
    std::function<void(const QString& path)> change;
    std::function<bool(const FileSeen& was, const FileSeen& now)> only;  // what the change kept
  } cases[] = {
      {"changed in place, its times set back",
       [](const QString& path) {
         const struct stat st = f_stat(path);
         s_write_in_place(path, "TABLE");
         s_times_set(path, st);
       },
       [](const FileSeen& was, const FileSeen& now) {
         return was.inode == now.inode && was.size == now.size && was.modified_s == now.modified_s &&
                was.modified_ns == now.modified_ns;
       }},
      // Only the inode tells it when the new file's change time falls in the tick of the old one's:
      // tried until it does.
      {"replaced by another of the same size and times",
       [](const QString& path) {
         const QString other = path + ".new";
         // Made without a look at it: a file looked at gets a finer time at its next change.
         const int fd =
             ::open(QFile::encodeName(other).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "TABLE", 5), 5);
         ::close(fd);
         ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), f_stat(path).st_mode & 07777), 0);
         s_times_set(other, f_stat(path));
         ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
       },
       [](const FileSeen& was, const FileSeen& now) {
         FileSeen same_inode = now;
         same_inode.inode = was.inode;
         return same_inode == was;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool shown = false;
    for (int attempt = 0; attempt < 200 && !shown; ++attempt) {
      // Written twice without a look between: the second write takes the clock's coarse tick.
      s_write_in_place(table(), "table");
      s_write_in_place(table(), "table");
      const userdic::UserFilesSeen was = userdic::f_user_files_seen(m_);
      c.change(table());
      const userdic::UserFilesSeen now = userdic::f_user_files_seen(m_);
      if (HasFatalFailure()) return;
      EXPECT_NE(now, was);
      shown = c.only(was[0], now[0]);
    }
    EXPECT_TRUE(shown) << "the change never kept all the rest";
  }
}

// Once f_seen_settled has returned, a change can no longer get the change time it saw: the file
// system's clock has passed it. A file looked at and then written gets a time finer than the tick.
TEST_F(UserFilesSeenTest, SettledMeansTheClockHasPassedEveryChangeTime) {
  for (int i = 0; i < 20; ++i) {
    f_stat(table());
    s_write_in_place(table(), "table");
    const userdic::UserFilesSeen seen = userdic::f_user_files_seen(m_);
    ASSERT_TRUE(userdic::f_seen_settled(seen));
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    const FileSeen& file = seen[0];
    EXPECT_TRUE(now.tv_sec > file.changed_s ||
                (now.tv_sec == file.changed_s && now.tv_nsec > file.changed_ns))
        << "the clock at " << now.tv_sec << "." << now.tv_nsec << ", the change at " << file.changed_s << "."
        << file.changed_ns;
  }
}

// Plain messages pass to the script's log; the completion box first runs `hook`, right after the
// commit.
class HookedBoxes : public platform::Dialogs {
 public:
  explicit HookedBoxes(platform::ScriptedDialogs& boxes) : boxes_(boxes) {}
  std::function<void()> on_completed;
  void message(const QString& text) override {
    if (text == "Registration has completed." && on_completed) on_completed();
    boxes_.message(text);
  }
  int question(const QString& title, const QString& text) override { return boxes_.question(title, text); }
  int question_cancel(const QString& title, const QString& text) override {
    return boxes_.question_cancel(title, text);
  }
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& default_text) override {
    return boxes_.input(caption, prompt, default_text);
  }
  QString open_file(const QString& caption, const QString& folder, const QString& filter) override {
    return boxes_.open_file(caption, folder, filter);
  }
  QString save_file(const QString& caption, const QString& folder, const QString& filter) override {
    return boxes_.save_file(caption, folder, filter);
  }
  void s_save_written(const QString& path) override { boxes_.s_save_written(path); }

 private:
  platform::ScriptedDialogs& boxes_;
};

class UserTablesCheckedTest : public UserDicTest {
 protected:
  void TearDown() override {
    platform::s_read_fault_set(QString(), 0);
    platform::s_fault_disarm();
    platform::set_dialogs(&boxes);
    UserDicTest::TearDown();
  }
  // Registers as the button does; the messages shown.
  QStringList f_registered(TfMain& f, const QString& ru, int rik1, const QString& jp, const QString& yomi) {
    s_form(f, ru, rik1, jp, yomi);
    boxes.shown.clear();
    b_word_regClick(f);
    return boxes.messages();
  }
};

// The headword index loses its entry in place, keeping its size and times: only the check, which
// reads every table, finds that du1_8 names a headword no longer indexed.
TEST_F(UserTablesCheckedTest, ATableChangedInPlaceBetweenTwoRegistrationsIsCheckedAgain) {
  for (const bool same_tick : {false, true}) {
    SCOPED_TRACE(same_tick ? "changed in the completion box, the tick of the commit" : "changed after");
    TfMain& f = f_open();
    const QString index = f.st.user_file_path[data::du1_1];
    const auto damage = [&] {
      const struct stat st = f_stat(index);
      s_write_in_place(index, QByteArray(4, '\0'));
      s_times_set(index, st);
    };
    HookedBoxes hooked(boxes);
    if (same_tick) hooked.on_completed = damage;
    platform::set_dialogs(&hooked);
    ASSERT_EQ(f_registered(f, "кошка", 2, "猫", "ねこ"), QStringList({"Registration has completed."}));
    platform::set_dialogs(&boxes);
    if (!same_tick) damage();
    const auto damaged = f_snapshot();
    EXPECT_EQ(f_registered(f, "собака", 2, "犬", "いぬ"),
              QStringList({"File " + f.st.user_file_path[data::du1_8] +
                           " is damaged: a reference in it does not match the records it names."}));
    EXPECT_EQ(f_differ(damaged, f_snapshot()), QStringList());
    windows.reset();
  }
}

// An ext4 file system of 128-byte inodes, which stamp in whole seconds, loop-mounted while it lives.
class WholeSecondMount {
 public:
  WholeSecondMount() {
    if (::geteuid() != 0) {
      why_not_ = "mounting a file system takes root";
      return;
    }
    const QString mkfs = QStandardPaths::findExecutable("mkfs.ext4", {"/usr/sbin", "/sbin"});
    const QString image = dir_.path() + "/ext4.img";
    if (mkfs.isEmpty() || QProcess::execute("truncate", {"-s", "32M", image}) != 0 ||
        QProcess::execute(mkfs, {"-F", "-q", "-I", "128", image}) != 0 || !QDir().mkdir(folder())) {
      why_not_ = "mkfs.ext4 could not make an image (scripts/deps installs e2fsprogs)";
      return;
    }
    struct statfs st {};
    if (QProcess::execute("mount", {"-o", "loop", image, folder()}) != 0 ||
        ::statfs(QFile::encodeName(folder()).constData(), &st) != 0 || st.f_type != 0xEF53) {
      why_not_ = "the image could not be loop-mounted (it takes a loop device)";
      return;
    }
    mounted_ = true;
  }
  ~WholeSecondMount() {
    if (mounted_ && QProcess::execute("umount", {folder()}) != 0)
      QProcess::execute("umount", {"-l", folder()});
  }
  WholeSecondMount(const WholeSecondMount&) = delete;
  WholeSecondMount& operator=(const WholeSecondMount&) = delete;
  QString why_not() const { return why_not_; }
  QString folder() const { return dir_.path() + "/mnt"; }

 private:
  QTemporaryDir dir_;
  QString why_not_;
  bool mounted_ = false;
};

// Where the stamps are whole seconds, a change in the second of the commit keeps every time, the
// clock already past the second's start: the check is read before every operation. Tried until
// the damage falls in that second.
TEST_F(UserTablesCheckedTest, WhereStampsAreWholeSecondsADamageInTheSecondOfTheCommitIsFound) {
  s_install(testing_support::f_fixture_text("userdic/fixtures/register.txt"));
  const WholeSecondMount mount;
  if (!mount.why_not().isEmpty()) GTEST_SKIP() << mount.why_not().toStdString();
  ASSERT_EQ(QProcess::execute("cp", {"-r", install->folder() + "/.", mount.folder()}), 0);
  testing_support::set_install_dir(mount.folder());
  bool same_second = false;
  const QString words[][3] = {{"кошка", "猫", "ねこ"},
                              {"собака", "犬", "いぬ"},
                              {"лиса", "狐", "きつね"},
                              {"волк", "狼", "おおかみ"},
                              {"мышь", "鼠", "ねずみ"}};
  for (int attempt = 0; attempt < 5 && !same_second; ++attempt) {
    TfMain& f = f_start();
    f.st.lang_flag = 0;
    f.user_name = "Taro";
    boxes.allow_messages = true;
    s_dic_use(f, 1);
    const QString index = f.st.user_file_path[data::du1_1];
    QByteArray sound;  // the index's count as the registration left it
    HookedBoxes hooked(boxes);
    hooked.on_completed = [&] {
      const struct stat st = f_stat(index);
      sound = testing_support::f_bytes(index).left(4);
      s_write_in_place(index, QByteArray(4, '\0'));
      s_times_set(index, st);
      same_second = f_stat(index).st_ctim.tv_sec == st.st_ctim.tv_sec;
    };
    platform::set_dialogs(&hooked);
    ASSERT_EQ(f_registered(f, words[attempt][0], 2, words[attempt][1], words[attempt][2]),
              QStringList({"Registration has completed."}));
    platform::set_dialogs(&boxes);
    EXPECT_EQ(f_registered(f, "дом", 2, "住まい", "すまい"),
              QStringList({"File " + f.st.user_file_path[data::du1_8] +
                           " is damaged: a reference in it does not match the records it names."}));
    windows.reset();
    s_write_in_place(index, sound);  // sound again for the next attempt
  }
  EXPECT_TRUE(same_second) << "no damage fell in the second of its commit";
}

// A table the disk can no longer read shows nothing in its stat. One registration after another
// need not read the tables again; after a rollback the check reads them all, and finds it, even
// when the rollback found nothing to put back. du1c_3, a phrase table, is read by no registration
// of a headword.
TEST_F(UserTablesCheckedTest, AfterARollbackTheTablesAreCheckedAgain) {
  const struct {
    const char* what;
    std::function<void(TfMain&)> between;
    bool checked;
  } cases[] = {
      {"nothing", [](TfMain&) {}, false},
      {"a rollback",
       [this](TfMain& f) {
         platform::s_fault_arm(1);
         const QStringList told = f_registered(f, "лиса", 2, "狐", "きつね");
         platform::s_fault_disarm();
         ASSERT_EQ(told.size(), 1);
         EXPECT_TRUE(told[0].endsWith("The user dictionaries are left as they were before this operation."))
             << told[0].toStdString();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("between them: ") + c.what);
    TfMain& f = f_open();
    ASSERT_EQ(f_registered(f, "кошка", 2, "猫", "ねこ"), QStringList({"Registration has completed."}));
    c.between(f);
    const QString phrases = f.st.user_file_path[data::du1c_3];
    platform::s_read_fault_set(phrases, EIO);
    const auto before = f_snapshot();
    const QStringList told = f_registered(f, "собака", 2, "犬", "いぬ");
    platform::s_read_fault_set(QString(), 0);
    if (c.checked) {
      ASSERT_EQ(told.size(), 1);
      EXPECT_TRUE(told[0].startsWith("File " + phrases + " cannot be read")) << told[0].toStdString();
      EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
    } else {
      EXPECT_EQ(told, QStringList({"Registration has completed."}));
    }
    windows.reset();
  }
}

}  // namespace
