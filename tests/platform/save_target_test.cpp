// A Save of a file the user chose writes it whole or leaves it as it was: failed at its write, its
// flush or its rename in turn, the file keeps its bytes and mode and nothing is left beside it.
#include "platform/core/save_target.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "common/bind_mount.h"
#include "common/failing_listing.h"
#include "common/given_to.h"
#include "common/immutable_folder.h"
#include "common/syscall_refused.h"
#include "common/test_users.h"
#include "common/thread_user.h"
#include "platform/core/file_hooks.h"

namespace {

QByteArray f_bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool s_put(const QString& path, const QByteArray& bytes, mode_t mode) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
         (file.close(), ::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

mode_t f_mode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Everything in `folder`, hidden names included.
QStringList f_listed(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The folder whose Save's temporary s_temp_take removes just before its rename.
QString g_temp_taken_in;
void s_temp_take(platform::FileStep step) {
  if (step != platform::FileStep::Rename) return;
  for (const QString& name : QDir(g_temp_taken_in).entryList({".nelvo-save-*"}, QDir::Files | QDir::Hidden))
    ::unlink(QFile::encodeName(g_temp_taken_in + "/" + name).constData());
}

bool s_owned(const QString& path, const testing_support::TestUser& user, mode_t mode) {
  const QByteArray name = QFile::encodeName(path);
  return ::chown(name.constData(), user.uid, user.gid) == 0 && ::chmod(name.constData(), mode) == 0;
}

// A small empty tmpfs, open to everyone, mounted read-only.
class ReadOnlyTmpfs : public testing_support::Mount {
 public:
  explicit ReadOnlyTmpfs(const QString& at)
      : Mount("tmpfs", at, "tmpfs", MS_RDONLY, "size=1m,mode=0777", "mount -o ro -t tmpfs tmpfs " + at) {}
};

TEST(SaveTarget, ASaveThatFailsAtAnyStepLeavesTheFileAsItWas) {
  QTemporaryDir install;
  QTemporaryDir out;
  const QString path = out.path() + "/words.rtf";
  const QByteArray bytes("{\\rtf1 new}\r\n");
  const struct {
    const char* name;
    bool exists;
  } cases[] = {{"over a file of mode 0640", true}, {"as a new file", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto s_before = [&] {
      QFile::remove(path);
      return !c.exists || s_put(path, "old\r\n", 0640);
    };
    ASSERT_TRUE(s_before());
    platform::s_fault_arm(0);
    ASSERT_TRUE(platform::SaveTarget(path, install.path()).f_write(bytes).ok);
    const int steps = platform::f_fault_steps();
    EXPECT_EQ(steps, 3) << "a write, a flush and a rename";
    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(s_before());
      platform::s_fault_arm(n);
      platform::SaveTarget target(path, install.path());
      ASSERT_EQ(target.verdict(), platform::SaveTarget::Verdict::Writable);
      const platform::SaveTarget::Written written = target.f_write(bytes);
      EXPECT_FALSE(written.ok);
      EXPECT_EQ(written.error, 0) << "a step failed by the test has no system reason";
      EXPECT_EQ(f_bytes(path), c.exists ? QByteArray("old\r\n") : QByteArray("(none)"));
      if (c.exists) {
        EXPECT_EQ(f_mode(path), 0640u);
      }
      EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                c.exists ? QStringList({"words.rtf"}) : QStringList())
          << "no temporary left";
    }
    platform::s_fault_disarm();
    ASSERT_TRUE(s_before());
    EXPECT_TRUE(platform::SaveTarget(path, install.path()).f_write(bytes).ok);
    EXPECT_EQ(f_bytes(path), bytes);
    if (c.exists) {
      EXPECT_EQ(f_mode(path), 0640u) << "a file replaced keeps its mode";
    }
  }
}

// A folder moved into the installation after the choice: the Save is refused before its
// temporary is made, so no byte of it is ever written there (the write and the flush are steps
// the file layer counts), and the file in it stays as it was.
TEST(SaveTarget, AFolderMovedIntoTheInstallationAfterTheChoiceGetsNoTemporary) {
  QTemporaryDir install;
  QTemporaryDir out;
  const QString folder = out.filePath("words");
  ASSERT_TRUE(QDir().mkdir(folder) && s_put(folder + "/list.txt", "old", 0644));
  platform::SaveTarget target(folder + "/list.txt", install.path());
  ASSERT_EQ(target.verdict(), platform::SaveTarget::Verdict::Writable);
  const QString moved = install.filePath("words");
  ASSERT_TRUE(QDir().rename(folder, moved));
  platform::s_fault_arm(0);
  const platform::SaveTarget::Written written = target.f_write("new");
  const int steps = platform::f_fault_steps();
  platform::s_fault_disarm();
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(target.verdict(), platform::SaveTarget::Verdict::Installation);
  EXPECT_EQ(steps, 0) << "a temporary was written in the installation";
  EXPECT_EQ(f_bytes(moved + "/list.txt"), QByteArray("old"));
  EXPECT_EQ(f_listed(moved), QStringList({"list.txt"}));
}

// A file system of its own mounted in a folder of the installation (a folder of /dev/shm's tmpfs
// bind-mounted there): its folders and files count by its own device. Its folder mounted again
// in a folder of the user's, and one of its files mounted on a file of the user's, are refused as
// the installation's; a file of the user's beside them is not.
TEST(SaveTarget, AFileSystemMountedInTheInstallationIsJudgedByItsOwnDevice) {
  QTemporaryDir install;
  QTemporaryDir mine;
  QTemporaryDir shm(QStringLiteral("/dev/shm/nelvo-save-XXXXXX"));
  struct stat a {
  }, b{};
  if (!shm.isValid() || ::stat(QFile::encodeName(shm.path()).constData(), &a) != 0 ||
      ::stat(QFile::encodeName(install.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no file system of another device at /dev/shm";
  const QString sounds = install.filePath("voice/sounds");
  ASSERT_TRUE(QDir().mkpath(sounds) && QDir().mkpath(shm.filePath("deep")) &&
              QDir().mkdir(mine.filePath("again")));
  ASSERT_TRUE(s_put(shm.filePath("deep/s1.mp3"), "s", 0644) && s_put(mine.filePath("s1.vud"), "", 0644) &&
              s_put(mine.filePath("own.vud"), "", 0644));
  const testing_support::BindMount in_voice(shm.path(), sounds);
  if (!in_voice.why_not().isEmpty()) GTEST_SKIP() << in_voice.why_not().toStdString();
  const testing_support::BindMount again(sounds + "/deep", mine.filePath("again"));
  const testing_support::BindMount file(sounds + "/deep/s1.mp3", mine.filePath("s1.vud"));
  ASSERT_TRUE(again.why_not().isEmpty() && file.why_not().isEmpty());
  using Verdict = platform::SaveTarget::Verdict;
  const struct {
    const char* name;
    Verdict verdict;
  } cases[] = {
      {"again/new.vud", Verdict::Installation},
      {"s1.vud", Verdict::InstallationFile},
      {"own.vud", Verdict::Writable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::SaveTarget(mine.filePath(c.name), install.path()).verdict(), c.verdict);
  }
}

// A name as long as a file's name may be (244 bytes: a dictionary's name of 80 Japanese
// characters and ".vud", as the export proposes it), saved as a new file and over a file of that
// name: written whole, and nothing left beside it.
TEST(SaveTarget, ANameAsLongAsAFileNameMayBeIsSaved) {
  QTemporaryDir install;
  QTemporaryDir out;
  const QString name = QString(80, QChar(0x8F9E)) + ".vud";
  ASSERT_EQ(QFile::encodeName(name).size(), 244);
  const QString path = out.filePath(name);
  const QByteArray bytes("new\r\n");
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "over a file of that name" : "as a new file");
    QFile::remove(path);
    if (exists) {
      ASSERT_TRUE(s_put(path, "old\r\n", 0640));
    }
    const platform::SaveTarget::Written written = platform::SaveTarget(path, install.path()).f_write(bytes);
    EXPECT_TRUE(written.ok) << std::strerror(written.error);
    EXPECT_EQ(f_bytes(path), bytes);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({name}));
  }
}

// Folders of the installation that cannot be listed whole (a FUSE file system in voice/): one whose
// listing gives one name and then fails with EIO, its folder "late" in the part not read; and one
// that lists "shut", which cannot be opened (EIO). Their folders "late" and "shut/in",
// bind-mounted in a folder of the user's, are found by what leads up from their source, which the
// mount in voice/ shows. A folder beside them is found neither by the listing nor by what leads up
// from it: whether it is the installation's cannot be told, and the Save refuses with the system's
// reason and writes nothing. A folder of the installation itself is still known as one.
TEST(SaveTarget, ASaveIsRefusedWithTheReasonWhereTheInstallationCannotBeListedWhole) {
  using Fails = testing_support::FailingListing::Fails;
  const struct {
    const char* what;
    Fails fails;
    const char* unread;  // a folder below the one that cannot be read
  } cases[] = {
      {"a listing cut short", Fails::Listing, "late"},
      {"a folder that cannot be opened", Fails::Open, "shut/in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir install;
    QTemporaryDir mine;
    ASSERT_TRUE(QDir().mkpath(install.filePath("voice/ext")) && QDir().mkdir(mine.filePath("bound")));
    const testing_support::FailingListing listing(install.filePath("voice/ext"), c.fails);
    if (listing.no_fuse()) GTEST_SKIP() << listing.why_not().toStdString();
    ASSERT_TRUE(listing.why_not().isEmpty()) << listing.why_not().toStdString();
    const testing_support::BindMount bound(install.filePath("voice/ext/") + c.unread, mine.filePath("bound"));
    if (!bound.why_not().isEmpty()) GTEST_SKIP() << bound.why_not().toStdString();

    using Verdict = platform::SaveTarget::Verdict;
    EXPECT_EQ(platform::SaveTarget(mine.filePath("bound/x.vud"), install.path()).verdict(),
              Verdict::Installation);
    platform::SaveTarget target(mine.filePath("x.vud"), install.path());
    EXPECT_EQ(target.verdict(), Verdict::Unusable);
    const platform::SaveTarget::Written written = target.f_write("x");
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, EIO) << std::strerror(written.error);
    EXPECT_EQ(platform::SaveTarget(install.filePath("voice/x.vud"), install.path()).verdict(),
              Verdict::Installation);
  }
}

// Folders of the installation bind-mounted into a folder of the user's, judged as that user, who
// may list the installation but not list `vo ice/lo cked` (0311) nor pass through
// `vo ice/closed` (0700, root's). Names with blanks, the installation folder's own among them,
// which the kernel's table of mounts escapes. One
// below the folder the user may not list is the installation's; so is one whose source the user
// may not reach (below the folder the user may not pass through), told by the table of mounts; a
// folder of the user's own, mounted the same way, is theirs.
TEST(SaveTarget, ABindMountIsJudgedByTheFoldersAboveItsSource) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  QTemporaryDir base;
  QTemporaryDir mine;
  const QString install = base.filePath("in stall");
  const QString voice = install + "/vo ice";
  ASSERT_TRUE(QDir().mkpath(voice + "/lo cked/s ub") && QDir().mkpath(voice + "/closed/sub") &&
              QDir().mkpath(mine.filePath("own/sub")));
  ASSERT_TRUE(testing_support::s_give_to(mine.path(), saver) &&
              testing_support::s_give_to(voice + "/closed/sub", saver) &&
              testing_support::s_give_to(voice + "/lo cked/s ub", saver));
  ASSERT_TRUE(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0 &&
              ::chmod(QFile::encodeName(install).constData(), 0755) == 0 &&
              ::chmod(QFile::encodeName(voice + "/lo cked").constData(), 0311) == 0 &&
              ::chmod(QFile::encodeName(voice + "/closed").constData(), 0700) == 0);
  using Verdict = platform::SaveTarget::Verdict;
  const struct {
    const char* name;
    QString source;
    Verdict verdict;
    int error;  // of f_write()
  } cases[] = {
      {"below a folder its user may not list", voice + "/lo cked/s ub", Verdict::Installation, 0},
      {"below a folder its user may not pass through", voice + "/closed/sub", Verdict::Installation, 0},
      {"a folder of the user's", mine.filePath("own/sub"), Verdict::Writable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString at = mine.filePath("out put");
    ASSERT_TRUE(QDir().mkdir(at) && testing_support::s_give_to(at, saver));
    {
      const testing_support::BindMount bound(c.source, at);
      if (!bound.why_not().isEmpty()) GTEST_SKIP() << bound.why_not().toStdString();
      const testing_support::ThreadUser as_saver(saver);
      ASSERT_TRUE(as_saver.ok());
      platform::SaveTarget target(at + "/new.vud", install);
      EXPECT_EQ(target.verdict(), c.verdict);
      const platform::SaveTarget::Written written = target.f_write("bytes");
      EXPECT_EQ(written.ok, c.verdict == Verdict::Writable);
      EXPECT_EQ(written.error, c.error);
    }
    EXPECT_EQ(QDir(c.source).entryList(QDir::Files),
              c.verdict == Verdict::Writable ? QStringList({"new.vud"}) : QStringList());
    ASSERT_TRUE(QDir(at).removeRecursively());
  }
}

// Whether the user may write where the Save would write is judged with the rest, right after the
// choice, as the kernel answers for that user, access lists included: a folder of theirs of mode
// 0555, or 0666 (no right to search it), their own file of mode 0444, a folder whose mode lets
// everyone write but whose access list lets them only read, and a folder on a read-only file system
// are Unusable with the system's reason, and the write leaves each as it was. A file of root's
// whose access list lets them write is theirs to replace; root may write into the 0555 folder and
// over the 0444 file, as the kernel lets root.
TEST(SaveTarget, WhetherItsUserMayWriteThereIsJudgedAtTheChoice) {
  const testing_support::TestUsers users({}, {"saver"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  QTemporaryDir install;
  QTemporaryDir mine;
  const QString dir = mine.path();
  ASSERT_TRUE(QDir().mkdir(dir + "/shut") && QDir().mkdir(dir + "/unsearched") &&
              QDir().mkdir(dir + "/listed") && QDir().mkdir(dir + "/ro"));
  ASSERT_TRUE(s_put(dir + "/own.vud", "old", 0444) && s_put(dir + "/shared.vud", "old", 0600));
  ASSERT_TRUE(testing_support::s_give_to(dir, saver) && s_owned(dir, saver, 0755) &&
              s_owned(dir + "/shut", saver, 0555) && s_owned(dir + "/unsearched", saver, 0666) &&
              s_owned(dir + "/own.vud", saver, 0444));
  ASSERT_TRUE(::chown(QFile::encodeName(dir + "/listed").constData(), 0, 0) == 0 &&
              ::chown(QFile::encodeName(dir + "/shared.vud").constData(), 0, 0) == 0 &&
              ::chmod(QFile::encodeName(dir + "/listed").constData(), 0777) == 0);
  const QString user = "u:" + testing_support::TestUsers::f_name("saver");
  ASSERT_EQ(QProcess::execute("setfacl", {"-m", user + ":rx", dir + "/listed"}), 0);
  ASSERT_EQ(QProcess::execute("setfacl", {"-m", user + ":rw", dir + "/shared.vud"}), 0);
  ASSERT_EQ(f_mode(dir + "/listed"), 0777u) << "the mode lets everyone write";
  const ReadOnlyTmpfs read_only(dir + "/ro");
  if (!read_only.why_not().isEmpty()) GTEST_SKIP() << read_only.why_not().toStdString();

  using Verdict = platform::SaveTarget::Verdict;
  const struct {
    const char* what;
    QString chosen;
    bool as_saver;
    Verdict verdict;
    int error;
  } cases[] = {
      {"a folder of mode 0555", dir + "/shut/new.vud", true, Verdict::Unusable, EACCES},
      {"a folder its user may not search", dir + "/unsearched/new.vud", true, Verdict::Unusable, EACCES},
      {"the user's own file of mode 0444", dir + "/own.vud", true, Verdict::Unusable, EACCES},
      {"a folder whose access list lets its user only read", dir + "/listed/new.vud", true, Verdict::Unusable,
       EACCES},
      {"a folder on a read-only file system", dir + "/ro/new.vud", true, Verdict::Unusable, EROFS},
      {"root's file whose access list lets its user write", dir + "/shared.vud", true, Verdict::Writable, 0},
      {"a folder of mode 0555, as root", dir + "/shut/new.vud", false, Verdict::Writable, 0},
      {"the user's own file of mode 0444, as root", dir + "/own.vud", false, Verdict::Writable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = QFileInfo(c.chosen).path();
    const QStringList before = f_listed(folder);
    const QByteArray bytes_before = f_bytes(c.chosen);
    platform::SaveTarget::Written written;
    {
      std::optional<testing_support::ThreadUser> as_saver;
      if (c.as_saver) as_saver.emplace(saver);
      ASSERT_TRUE(!as_saver || as_saver->ok());
      platform::SaveTarget target(c.chosen, install.path());
      EXPECT_EQ(target.verdict(), c.verdict);
      EXPECT_EQ(target.error(), c.error) << std::strerror(target.error());
      written = target.f_write("new");
    }
    EXPECT_EQ(written.ok, c.verdict == Verdict::Writable);
    EXPECT_EQ(written.error, c.error) << std::strerror(written.error);
    if (c.verdict != Verdict::Writable) {
      EXPECT_EQ(f_listed(folder), before);
      EXPECT_EQ(f_bytes(c.chosen), bytes_before);
    } else {
      EXPECT_EQ(f_bytes(c.chosen), QByteArray("new"));
    }
  }
}

// A file the user may write in a folder with the sticky bit (1777, as /tmp) that is another
// user's: the kernel refuses the rename over it (EPERM), and the Save says the sticky bit is why;
// the file stays as it was and nothing is left beside it. The user's own file there, and
// another's in a folder without the bit, are replaced. A file of the user's own that the kernel
// keeps from change is no sticky bit's either: an immutable one is refused at the choice, an
// append-only one at its rename, each with the system's reason; and a rename over another's file
// that failed otherwise (its temporary taken away: ENOENT) is not the sticky bit's. The same where a
// container's filter refuses the newer call that asks whether the user may write.
TEST(SaveTarget, AnothersFileInAStickyFolderIsRefusedForTheStickyBit) {
  const testing_support::TestUsers users({}, {"saver", "other"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const testing_support::TestUser saver = users.user("saver");
  const testing_support::TestUser other = users.user("other");
  QTemporaryDir install;
  testing_support::ImmutableFolder base;
  if (!base.why_not().isEmpty()) GTEST_SKIP() << base.why_not().toStdString();
  const QString sticky = base.filePath("sticky");
  const QString open = base.filePath("open");
  ASSERT_TRUE(QDir().mkdir(sticky) && QDir().mkdir(open) &&
              ::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0 &&
              ::chmod(QFile::encodeName(sticky).constData(), 01777) == 0 &&
              ::chmod(QFile::encodeName(open).constData(), 0777) == 0);
  const auto s_made = [&] {
    for (const QString& path : {sticky + "/others.vud", sticky + "/own.vud", open + "/others.vud"})
      QFile::remove(path);
    return s_put(sticky + "/others.vud", "old", 0666) && s_owned(sticky + "/others.vud", other, 0666) &&
           s_put(sticky + "/own.vud", "old", 0644) && s_owned(sticky + "/own.vud", saver, 0644) &&
           s_put(open + "/others.vud", "old", 0666) && s_owned(open + "/others.vud", other, 0666);
  };
  ASSERT_TRUE(s_put(open + "/fixed.vud", "old", 0644) && s_owned(open + "/fixed.vud", saver, 0644) &&
              s_put(sticky + "/fixed.vud", "old", 0644) && s_owned(sticky + "/fixed.vud", saver, 0644) &&
              s_put(sticky + "/appended.vud", "old", 0644) && s_owned(sticky + "/appended.vud", saver, 0644));
  ASSERT_TRUE(base.s_flag(open + "/fixed.vud", "+i") && base.s_flag(sticky + "/fixed.vud", "+i") &&
              base.s_flag(sticky + "/appended.vud", "+a"));

  using Verdict = platform::SaveTarget::Verdict;
  const struct {
    const char* what;
    QString chosen;
    Verdict verdict;  // at the choice
    bool ok;
    int error;
    bool sticky;
    bool temp_taken;  // the temporary removed just before its rename
  } cases[] = {
      {"another's file in a sticky folder", sticky + "/others.vud", Verdict::Writable, false, EPERM, true,
       false},
      {"the user's own file in a sticky folder", sticky + "/own.vud", Verdict::Writable, true, 0, false,
       false},
      {"another's file in a folder without the bit", open + "/others.vud", Verdict::Writable, true, 0, false,
       false},
      {"an immutable file in a folder without the bit", open + "/fixed.vud", Verdict::Unusable, false, EPERM,
       false, false},
      {"the user's own immutable file in a sticky folder", sticky + "/fixed.vud", Verdict::Unusable, false,
       EPERM, false, false},
      {"the user's own append-only file in a sticky folder", sticky + "/appended.vud", Verdict::Writable,
       false, EPERM, false, false},
      {"another's file in a sticky folder, its temporary taken away", sticky + "/others.vud",
       Verdict::Writable, false, ENOENT, false, true},
  };
  for (const int refused : {0, EPERM}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (refused != 0 ? ", the newer call refused by a filter" : ""));
      ASSERT_TRUE(s_made());
      const QStringList before = f_listed(QFileInfo(c.chosen).path());
      std::optional<Verdict> verdict;
      platform::SaveTarget::Written written;
      std::thread([&] {
        const testing_support::ThreadUser as_saver(saver);
        if (!as_saver.ok() ||
            (refused != 0 && !testing_support::s_syscall_refused(testing_support::kFaccessat2, refused)))
          return;
        platform::SaveTarget target(c.chosen, install.path());
        verdict = target.verdict();
        g_temp_taken_in = QFileInfo(c.chosen).path();
        if (c.temp_taken) platform::s_set_step_watcher(s_temp_take);
        written = target.f_write("new");
        platform::s_set_step_watcher(nullptr);
      }).join();
      ASSERT_TRUE(verdict.has_value()) << "the thread could not become the saver or take the filter";
      EXPECT_EQ(*verdict, c.verdict);
      EXPECT_EQ(written.ok, c.ok);
      EXPECT_EQ(written.error, c.error) << std::strerror(written.error);
      EXPECT_EQ(written.sticky, c.sticky);
      EXPECT_EQ(f_bytes(c.chosen), c.ok ? QByteArray("new") : QByteArray("old"));
      EXPECT_EQ(f_listed(QFileInfo(c.chosen).path()), before) << "nothing left beside it";
    }
  }
}

}  // namespace
