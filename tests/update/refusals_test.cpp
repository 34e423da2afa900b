// What is not a file where the updater reads or locks one, and a settings link that leads nowhere:
// the run never waits on it, changes nothing and names it. Each run goes in a child with a short
// time limit, so that a read that would wait for good fails the test instead of hanging it.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <functional>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

// Long enough for a run on a busy machine, short beside a run that waits for good.
constexpr unsigned c_run_time_limit = 30;

// What a run in a child showed: its window's line, then its boxes, one a line.
QString f_run_told(const TempFolder& dir) {
  const QString told_file = dir.base() + "/told.txt";
  const int code = f_run_limited(
      RLIM_INFINITY,
      [&] {
        RunWindow w;
        u_update(w.form);
        QFile f(told_file);
        const QByteArray told = (QStringList{w.form.Label1->text()} + w.errors).join("\n").toUtf8();
        return f.open(QIODevice::WriteOnly) && f.write(told) == told.size() && f.flush() ? 0 : 1;
      },
      c_run_time_limit);
  if (code != 0) return "<the run did not end, or ended badly: " + QString::number(code) + ">";
  QFile f(told_file);
  if (!f.open(QIODevice::ReadOnly)) return "<nothing told>";
  const QString told = QString::fromUtf8(f.readAll());
  f.close();
  f.remove();
  return told;
}

bool f_write(const QByteArray& path, const QByteArray& bytes) {
  QFile f(QFile::decodeName(path));
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

void s_fifo_make(const QByteArray& path) { ASSERT_EQ(mkfifo(path.constData(), 0644), 0) << path.constData(); }

// A bound socket, as a program that listens leaves one behind.
void s_socket_make(const QByteArray& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path.constData();
  close(fd);
}

// A device that answers every read at once would be read for good: /dev/zero's numbers. Making one
// needs the superuser.
void s_device_make(const QByteArray& path) {
  ASSERT_EQ(mknod(path.constData(), S_IFCHR | 0644, makedev(1, 5)), 0) << path.constData();
}

void s_link_make(const QString& target, const QByteArray& link) {
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), link.constData()), 0) << link.constData();
}

QString f_settings_file(const TempFolder& dir) { return dir.base() + "/config/Orvandelle/Brenvik.ini"; }

TEST(Refusals, AnInstalledFileThatIsNotAFileIsNamedAndNeverRead) {
  const struct {
    const char* name;
    QString entry;  // the entry put in the installed file's place
    std::function<void(const QByteArray&)> make;
    bool superuser = false;  // only the superuser can make it
  } cases[] = {
      {"a pipe as the program", "nelvo", s_fifo_make},
      {"a pipe as the module", c_module, s_fifo_make},
      {"a device as the program", "nelvo", s_device_make, true},
      {"a socket as the module", c_module, s_socket_make},
      {"a link to a pipe as the program", "nelvo",
       [](const QByteArray& path) {
         s_fifo_make(path + ".pipe");
         s_link_make("nelvo.pipe", path);
       }},
      {"a folder as the module", c_module,
       [](const QByteArray& path) { ASSERT_EQ(mkdir(path.constData(), 0755), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.superuser && geteuid() != 0) continue;
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    ASSERT_TRUE(QFile::remove(dir.folder() + "/" + c.entry));
    c.make(dir.path(c.entry));
    const QStringList before = dir.f_entries();

    EXPECT_EQ(f_run_told(dir),
              dir.folder() + "/" + c.entry + "は通常のファイルではないため、更新を中止しました。");

    EXPECT_EQ(dir.f_entries(), before) << "nothing made, nothing removed";
    for (const QString& name : {QString("nelvo"), c_module}) {
      if (name != c.entry) {
        EXPECT_EQ(dir.f_file_read(name), name == "nelvo" ? c_old : c_old_module);
      }
    }
    EXPECT_EQ(f_settings_version(), "2.08.999");
  }
}

// The record of a placing tells whether the pair is mixed; a run that cannot read it cannot tell
// which copies of the old program to keep, and keeps them all, changing nothing.
TEST(Refusals, ARecordOfThePlacingThatIsNotOneStopsTheRun) {
  const QByteArray digest(64, 'a');
  const QByteArray record =
      "nelvo-update-placing 1\nnelvo " + digest + " " + digest + "\nlibnelvo_pageview.so - " + digest + "\n";
  const struct {
    const char* name;
    std::function<void(const QByteArray&)> make;
  } cases[] = {
      {"cut short", [&](const QByteArray& path) { ASSERT_TRUE(f_write(path, record.chopped(20))); }},
      {"a digest a letter short",
       [&](const QByteArray& path) { ASSERT_TRUE(f_write(path, QByteArray(record).remove(30, 1))); }},
      {"upper-case digits", [&](const QByteArray& path) { ASSERT_TRUE(f_write(path, record.toUpper())); }},
      {"no new program",
       [&](const QByteArray& path) {
         ASSERT_TRUE(f_write(
             path, QByteArray(record).replace("nelvo " + digest + " " + digest, "nelvo " + digest + " -")));
       }},
      {"a new module a letter short",
       [&](const QByteArray& path) {
         ASSERT_TRUE(f_write(path, QByteArray(record).remove(record.size() - 2, 1)));
       }},
      {"the lines in another order",
       [&](const QByteArray& path) {
         const QList<QByteArray> lines = record.split('\n');
         ASSERT_TRUE(f_write(path, lines[0] + "\n" + lines[2] + "\n" + lines[1] + "\n"));
       }},
      {"a line more",
       [&](const QByteArray& path) { ASSERT_TRUE(f_write(path, record + "nelvo - " + digest + "\n")); }},
      {"empty", [](const QByteArray& path) { ASSERT_TRUE(f_write(path, "")); }},
      {"a pipe", s_fifo_make},
      {"a link to a record",
       [&](const QByteArray& path) {
         ASSERT_TRUE(f_write(path + ".kept", record));
         s_link_make(QFile::decodeName(path + ".kept"), path);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    const QByteArray path = dir.path("nelvo.update-placing");
    c.make(path);
    const QStringList before = dir.f_entries();

    const QString told = "更新の記録" + QFile::decodeName(path) +
                         "が壊れているため、更新を中止しました。\n"
                         "nelvoとlibnelvo_pageview.soが同じリリースのものであることを確かめてから、\n"
                         "このファイルを削除して、更新プログラムをもう一度実行してください。";
    EXPECT_EQ(f_run_told(dir), told);

    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    EXPECT_EQ(f_settings_version(), "2.08.999");
  }
}

// A pipe as the settings file, or a link to one, would keep the settings read waiting; a link
// that leads nowhere reads as no settings at all, which said the product was not installed.
TEST(Refusals, ASettingsFileThatCannotBeReadIsNamed) {
  const QString unread = "設定ファイルを読み込めませんでした。";
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> make;  // in place of the settings file
    std::function<QString(const TempFolder&)> told;
  } cases[] = {
      {"a pipe", [](const TempFolder& d) { s_fifo_make(QFile::encodeName(f_settings_file(d))); },
       [](const TempFolder& d) {
         return "設定ファイル" + f_settings_file(d) + "は通常のファイルではありません。";
       }},
      {"a link to a pipe",
       [](const TempFolder& d) {
         s_fifo_make(QFile::encodeName(d.base() + "/settings.pipe"));
         s_link_make(d.base() + "/settings.pipe", QFile::encodeName(f_settings_file(d)));
       },
       [](const TempFolder& d) {
         return "設定ファイル" + d.base() + "/settings.pipeは通常のファイルではありません。";
       }},
      {"a link to a missing file",
       [](const TempFolder& d) { s_link_make("gone.ini", QFile::encodeName(f_settings_file(d))); },
       [](const TempFolder& d) {
         return "設定ファイル" + f_settings_file(d) + "のリンクの先がありません。";
       }},
      {"links round in a loop",
       [](const TempFolder& d) {
         s_link_make("loop.ini", QFile::encodeName(d.base() + "/config/Orvandelle/loop.ini"));
         s_link_make("loop.ini", QFile::encodeName(f_settings_file(d)));
       },
       [](const TempFolder& d) {
         return "設定ファイル" + f_settings_file(d) + "のリンクの先がありません。";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    ASSERT_TRUE(QFile::remove(f_settings_file(dir)));
    c.make(dir);
    const QStringList before = dir.f_entries();
    const QStringList settings_before = dir.f_settings_entries();

    EXPECT_EQ(f_run_told(dir), unread + "\n" + c.told(dir));

    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    EXPECT_EQ(dir.f_settings_entries(), settings_before);
  }
}

// The run's lock is a file of the updater's own; whatever else is under its name stays as it is,
// and the window says what to do about it.
TEST(Refusals, ALockEntryThatIsNotAFileIsNamed) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&, const QByteArray&)> make;
  } cases[] = {
      {"a link to a file",
       [](const TempFolder& d, const QByteArray& lock) {
         d.s_file_write("../elsewhere", "kept");
         s_link_make(d.base() + "/elsewhere", lock);
       }},
      {"a link that leads nowhere",
       [](const TempFolder&, const QByteArray& lock) { s_link_make("gone", lock); }},
      {"a folder",
       [](const TempFolder&, const QByteArray& lock) { ASSERT_EQ(mkdir(lock.constData(), 0755), 0); }},
      {"a socket", [](const TempFolder&, const QByteArray& lock) { s_socket_make(lock); }},
      {"a pipe", [](const TempFolder&, const QByteArray& lock) { s_fifo_make(lock); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    const QByteArray lock = dir.path("nelvo.update-lock");
    c.make(dir, lock);
    struct stat lock_before;
    ASSERT_EQ(lstat(lock.constData(), &lock_before), 0);
    const QStringList before = dir.f_entries();

    EXPECT_EQ(f_run_told(dir),
              "ロックファイル" + dir.folder() +
                  "/nelvo.update-lockがファイルではないため、更新を中止しました。\n"
                  "これを別の場所に移すか削除してから、更新プログラムをもう一度実行してください。");

    EXPECT_EQ(dir.f_entries(), before);
    struct stat lock_after;
    ASSERT_EQ(lstat(lock.constData(), &lock_after), 0) << "the entry stays";
    EXPECT_EQ(lock_after.st_ino, lock_before.st_ino);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    EXPECT_EQ(f_settings_version(), "2.08.999");
    if (QFile::exists(dir.base() + "/elsewhere")) {
      EXPECT_EQ(dir.f_file_read("../elsewhere"), "kept") << "what the link names stays";
    }
  }
}

// INSTALLDIR spelled with a closing "/" names the same folder; a message names its file with one
// separator all the same.
TEST(Refusals, AFileNamedInAMessageHasOneSeparator) {
  const QString remove_it =
      "\nnelvoとlibnelvo_pageview.soが同じリリースのものであることを確かめてから、\n"
      "このファイルを削除して、更新プログラムをもう一度実行してください。";
  const QString move_it = "\nこれを別の場所に移すか削除してから、更新プログラムをもう一度実行してください。";
  const struct {
    const char* name;
    QString entry;
    std::function<void(const QByteArray&)> make;
    QString before;  // the message's text before the file's path
    QString after;   // and after it
  } cases[] = {
      {"a pipe as the program", "nelvo", s_fifo_make, "",
       "は通常のファイルではないため、更新を中止しました。"},
      {"an empty record of the placing", "nelvo.update-placing",
       [](const QByteArray& path) { ASSERT_TRUE(f_write(path, "")); }, "更新の記録",
       "が壊れているため、更新を中止しました。" + remove_it},
      {"a folder as the lock", "nelvo.update-lock",
       [](const QByteArray& path) { ASSERT_EQ(mkdir(path.constData(), 0755), 0); }, "ロックファイル",
       "がファイルではないため、更新を中止しました。" + move_it},
  };
  for (const auto& c : cases) {
    for (const QString& folder_end : {QString(), QString("/")}) {
      SCOPED_TRACE(std::string(c.name) +
                   (folder_end.isEmpty() ? "" : ", the folder spelled with a closing /"));
      TempFolder dir;
      s_release_write(dir, 0755, 0755, 0644, folder_end);
      if (c.entry == "nelvo") {
        ASSERT_TRUE(QFile::remove(dir.folder() + "/nelvo"));
      }
      c.make(dir.path(c.entry));

      EXPECT_EQ(f_run_told(dir), c.before + dir.folder() + "/" + c.entry + c.after);
    }
  }
}

}  // namespace

namespace {

// Whether the file `path` is opened while `run` runs, as inotify sees it on the file itself.
bool f_opened_during(const QByteArray& path, const std::function<void()>& run) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, path.constData(), IN_OPEN) < 0) {
    ADD_FAILURE() << "cannot watch " << path.constData();
    return true;
  }
  run();
  char events[4096];
  const bool opened = read(watch, events, sizeof events) > 0;
  close(watch);
  return opened;
}

// A release entry that is no regular file (a pipe, a link to a device that answers every read at
// once, a link that leads nowhere) is named and never opened; nothing changes.
TEST(Refusals, AReleaseEntryThatIsNotAFileIsNamedAndNeverOpened) {
  const struct {
    const char* name;
    QString entry;
    std::function<void(const TempFolder&, const QByteArray&)> make;
    QString what;  // what the run says of the entry
    bool superuser = false;
  } cases[] = {
      {"a pipe as the new program", "nelvo.new",
       [](const TempFolder&, const QByteArray& path) { s_fifo_make(path); }, "は通常のファイルではないため"},
      {"a pipe as the new module", c_new_module,
       [](const TempFolder&, const QByteArray& path) { s_fifo_make(path); }, "は通常のファイルではないため"},
      {"a link to /dev/zero as the new program", "nelvo.new",
       [](const TempFolder& d, const QByteArray& path) {
         s_device_make(QFile::encodeName(d.base() + "/zero"));
         s_link_make(d.base() + "/zero", path);
       },
       "は通常のファイルではないため", true},
      {"a link that leads nowhere as the new module", c_new_module,
       [](const TempFolder&, const QByteArray& path) { s_link_make("gone.so", path); },
       "のリンクの先がないため"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.superuser && geteuid() != 0) continue;
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    const QByteArray path = dir.path(c.entry);
    ASSERT_TRUE(QFile::remove(QFile::decodeName(path)));
    c.make(dir, path);
    const QStringList before = dir.f_entries();

    QString told;
    const QFileInfo entry(QFile::decodeName(path));
    const auto run = [&] { told = f_run_told(dir); };
    // What a link leads to is watched; a link that leads nowhere has nothing to open.
    if (entry.exists()) {
      EXPECT_FALSE(f_opened_during(QFile::encodeName(entry.canonicalFilePath()), run))
          << "the entry was opened";
    } else {
      run();
    }
    EXPECT_EQ(told, QFile::decodeName(path) + c.what + "、更新を中止しました。");
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
    EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
    EXPECT_EQ(f_settings_version(), "2.08.999");
  }
}

}  // namespace
