// A new file made whole under a temporary name, then linked into place: whoever finds the name
// finds the owner and mode meant, whatever step fails or whenever the process is killed; a file
// of that name stays as it is; what a killed process leaves is a marked leftover.
#include "platform/place/file_new.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "update/update_fixture.h"

using namespace update_test;

namespace {

constexpr uid_t c_nobody = 65534;
constexpr gid_t c_nogroup = 65534;
const QByteArray c_name = "shared.lock";
const platform::PlaceMark c_mark{".test-new-", false};

// Read and write for the owner, and for the group when it is nogroup.
mode_t f_mode_for(const struct stat& file) {
  return file.st_gid == c_nogroup ? S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP : S_IRUSR | S_IWUSR;
}

const platform::FileRights c_rights{platform::FileOwner{c_nobody, c_nogroup}, f_mode_for};

class Folder {
 public:
  Folder() : fd_(open(QFile::encodeName(dir_.folder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~Folder() { close(fd_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int fd() const { return fd_; }
  QByteArray path() const { return QFile::encodeName(dir_.folder()); }
  QStringList entries() const { return dir_.f_entries(); }
  // The name's owner, group and mode, "absent" when there is none.
  std::string rights() const {
    struct stat st {};
    if (fstatat(fd_, c_name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return "absent";
    return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " +
           std::to_string(st.st_mode & 07777) + " links " + std::to_string(st.st_nlink);
  }

 private:
  TempFolder dir_;
  int fd_;
};

const std::string c_made = "65534:65534 432 links 1";  // 432 = 0660
const std::string c_made_linked_twice = "65534:65534 432 links 2";

platform::FileMade f_made(const Folder& folder, const platform::PlaceGate& gate) {
  return platform::f_file_made_whole(folder.fd(), c_name, c_rights, c_mark, gate);
}

// Every entry but the name is a marked temporary of it.
void s_expect_only_leftovers(const Folder& folder) {
  for (const QString& entry : folder.entries()) {
    if (entry == c_name) continue;
    EXPECT_EQ(platform::f_leftover_kind(QFile::encodeName(entry), c_mark, c_name),
              platform::LeftoverKind::Temp)
        << entry.toStdString();
  }
}

TEST(FileNew, EachFailedStepLeavesNoNameAndNoTemporary) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs the superuser";
  for (const platform::PlaceStep failing : {platform::PlaceStep::Create, platform::PlaceStep::Owner,
                                            platform::PlaceStep::Mode, platform::PlaceStep::Link}) {
    SCOPED_TRACE(static_cast<int>(failing));
    Folder folder;
    const platform::FileMade made = f_made(
        folder, [&](platform::PlaceStep step, const QByteArray&) { return step == failing ? EIO : 0; });
    EXPECT_EQ(made.fd, -1);
    EXPECT_EQ(made.error, EIO);
    EXPECT_EQ(folder.entries(), QStringList()) << "nothing made, nothing left";
  }
}

TEST(FileNew, MadeWithItsOwnerAndModeAndOpenForReadingAndWriting) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs the superuser";
  Folder folder;
  const platform::FileMade made = f_made(folder, {});
  ASSERT_GE(made.fd, 0) << strerror(made.error);
  EXPECT_EQ(folder.rights(), c_made);
  EXPECT_EQ(fcntl(made.fd, F_GETFL) & O_ACCMODE, O_RDWR);
  EXPECT_NE(fcntl(made.fd, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(write(made.fd, "x", 1), 1);
  close(made.fd);
  EXPECT_EQ(folder.entries(), QStringList{QString(c_name)});
}

// A temporary name that cannot be removed stays as a second name of the file, which the
// leftovers' removal takes away.
TEST(FileNew, ATemporaryThatCannotBeRemovedIsAMarkedLeftover) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs the superuser";
  Folder folder;
  const platform::FileMade made = f_made(folder, [](platform::PlaceStep step, const QByteArray&) {
    return step == platform::PlaceStep::Remove ? EIO : 0;
  });
  ASSERT_GE(made.fd, 0) << strerror(made.error);
  close(made.fd);
  EXPECT_EQ(folder.rights(), c_made_linked_twice);
  EXPECT_EQ(folder.entries().size(), 2);
  s_expect_only_leftovers(folder);
  platform::s_marked_leftovers_drop(folder.path(), c_mark, {c_name});
  EXPECT_EQ(folder.entries(), QStringList{QString(c_name)});
  EXPECT_EQ(folder.rights(), c_made);
}

// Killed before each step in turn: the name is absent, or there with its owner and mode; all
// else is a marked leftover.
TEST(FileNew, AKillAtAnyStepLeavesTheNameAbsentOrWhole) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs the superuser";
  const struct {
    platform::PlaceStep step;
    int nth;  // the step's count among those of its kind (the temporary and the name are both made)
    std::string rights;
  } cases[] = {
      {platform::PlaceStep::Create, 1, "absent"},
      {platform::PlaceStep::Owner, 1, "absent"},
      {platform::PlaceStep::Mode, 1, "absent"},
      {platform::PlaceStep::Link, 1, "absent"},
      {platform::PlaceStep::Remove, 1, c_made_linked_twice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    Folder folder;
    int seen = 0;
    const bool killed = f_run_killed_when(
        [&](TFileStep step, const QByteArray&) { return step == c.step && ++seen == c.nth; }, 0,
        [&] {
          const platform::FileMade made = f_made(folder, g_file_step_hook);
          if (made.fd < 0) _exit(3);
        });
    ASSERT_TRUE(killed);
    EXPECT_EQ(folder.rights(), c.rights);
    s_expect_only_leftovers(folder);
    platform::s_marked_leftovers_drop(folder.path(), c_mark, {c_name});
    EXPECT_LE(folder.entries().size(), 1);
  }
}

TEST(FileNew, AFileOfThatNameStaysAsItIs) {
  Folder folder;
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a dangling link" : "a file");
    const QByteArray path = folder.path() + "/" + c_name;
    unlink(path.constData());
    if (link)
      ASSERT_EQ(symlink("nowhere", path.constData()), 0);
    else
      ASSERT_EQ(close(open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600)), 0);
    struct stat before {};
    ASSERT_EQ(lstat(path.constData(), &before), 0);
    for (const int link_error : {0, EPERM}) {
      const platform::FileMade made = f_made(folder, [&](platform::PlaceStep step, const QByteArray&) {
        return step == platform::PlaceStep::Link ? link_error : 0;
      });
      EXPECT_EQ(made.fd, -1);
      EXPECT_EQ(made.error, EEXIST);
      struct stat after {};
      ASSERT_EQ(lstat(path.constData(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(folder.entries(), QStringList{QString(c_name)}) << "no temporary left";
    }
  }
}

// Where the file system makes no links, the name itself is made exclusively.
TEST(FileNew, WithoutHardLinksTheNameIsMadeItself) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs the superuser";
  for (const int link_error : {EPERM, EOPNOTSUPP}) {
    Folder folder;
    const platform::FileMade made = f_made(folder, [&](platform::PlaceStep step, const QByteArray&) {
      return step == platform::PlaceStep::Link ? link_error : 0;
    });
    ASSERT_GE(made.fd, 0) << strerror(made.error);
    close(made.fd);
    EXPECT_EQ(folder.rights(), c_made);
    EXPECT_EQ(folder.entries(), QStringList{QString(c_name)});
  }
}

// A member of the group who may not give the file away gives it the group, and the mode follows
// the group the file has.
TEST(FileNew, AMemberGivesTheGroupAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "running as another user needs the superuser";
  Folder folder;
  ASSERT_EQ(chmod(folder.path().constData(), 0777), 0);
  const platform::FileRights rights{platform::FileOwner{0, c_nogroup}, f_mode_for};
  const int code = f_run_limited(RLIM_INFINITY, [&] {
    const gid_t groups[] = {c_nogroup};
    if (setgroups(1, groups) != 0 || setresgid(1234, 1234, 1234) != 0 ||
        setresuid(c_nobody, c_nobody, c_nobody) != 0)
      return 2;
    const platform::FileMade made = platform::f_file_made_whole(folder.fd(), c_name, rights, c_mark, {});
    return made.fd >= 0 ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(folder.rights(), c_made);
  EXPECT_EQ(folder.entries(), QStringList{QString(c_name)});
}

}  // namespace
