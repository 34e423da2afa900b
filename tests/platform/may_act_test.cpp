// Whether this process may act on a file is the kernel's answer, also where the kernel lacks the
// newer call for it or a container's system-call filter refuses that call (EPERM): an immutable
// file stays refused (EPERM is then the kernel's own), and where both calls are refused the act is
// left to decide. The sticky bit's rule is the kernel's: its renames agree with it.
#include "platform/place/may_act.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "common/immutable_folder.h"
#include "common/syscall_refused.h"
#include "common/test_users.h"
#include "common/thread_user.h"

namespace {

using testing_support::TestUser;
using testing_support::TestUsers;

bool s_made(const QString& path, uid_t owner, mode_t mode) {
  QFile file(path);
  const QByteArray name = QFile::encodeName(path);
  return file.open(QIODevice::WriteOnly) && file.write("old") == 3 && (file.close(), true) &&
         ::chown(name.constData(), owner, owner) == 0 && ::chmod(name.constData(), mode) == 0;
}

// What `call` gives in a thread of its own, as `as` (root when null), where a filter answers the
// newer call with `newer` (0: none does) and refuses the older one (EPERM) where `older_refused`;
// nothing where the thread could not become the user or take the filter.
template <typename Call>
auto f_in_thread(const TestUser* as, int newer, bool older_refused, const Call& call) {
  std::optional<decltype(call())> answer;
  std::thread([&] {
    std::optional<testing_support::ThreadUser> user;
    if (as != nullptr) {
      user.emplace(*as);
      if (!user->ok()) return;
    }
    if (newer != 0 && !testing_support::s_syscall_refused(testing_support::kFaccessat2, newer)) return;
    if (older_refused && !testing_support::s_syscall_refused(SYS_faccessat, EPERM)) return;
    answer = call();
  }).join();
  return answer;
}

// Files of the user's own, one immutable, one append-only, and one of root's, asked for writing
// and reading as the user and as root, where the kernel answers the newer call, where it lacks it,
// where a filter refuses it, and where a filter refuses both calls.
TEST(MayAct, TheKernelsAnswerStandsWhereAFilterRefusesTheNewerCall) {
  const TestUsers users({}, {"user"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser user = users.user("user");
  testing_support::ImmutableFolder dir;
  if (!dir.why_not().isEmpty()) GTEST_SKIP() << dir.why_not().toStdString();
  const QString own = dir.filePath("own");
  const QString fixed = dir.filePath("fixed");
  const QString appended = dir.filePath("appended");
  const QString roots = dir.filePath("roots");
  ASSERT_TRUE(s_made(own, user.uid, 0644) && s_made(fixed, user.uid, 0644) &&
              s_made(appended, user.uid, 0644) && s_made(roots, 0, 0644));
  ASSERT_TRUE(dir.s_flag(fixed, "+i") && dir.s_flag(appended, "+a"));

  const struct {
    const char* what;
    QString path;
    int mode;
    bool as_root;
    int refused;  // the kernel's answer
  } cases[] = {
      {"the user's own file, to write", own, W_OK, false, 0},
      {"the user's own immutable file, to write", fixed, W_OK, false, EPERM},
      {"the user's own immutable file, to read", fixed, R_OK, false, 0},
      {"the user's own append-only file, to write", appended, W_OK, false, 0},
      {"root's file of mode 0644, to write", roots, W_OK, false, EACCES},
      {"root's file of mode 0644, to read", roots, R_OK, false, 0},
      {"an immutable file, to write, as root", fixed, W_OK, true, EPERM},
      {"a missing file", dir.filePath("missing"), F_OK, false, ENOENT},
  };
  const struct {
    const char* what;
    int newer;  // what the newer call is answered with by a filter: 0 none
    bool older_refused;
  } kernels[] = {{"faccessat2 answered", 0, false},
                 {"faccessat2 missing", ENOSYS, false},
                 {"faccessat2 refused", EPERM, false},
                 {"both calls refused", EPERM, true}};
  for (const auto& k : kernels) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.what) + ": " + c.what);
      const QByteArray path = QFile::encodeName(c.path);
      const std::optional<int> answer =
          f_in_thread(c.as_root ? nullptr : &user, k.newer, k.older_refused,
                      [&] { return platform::f_act_refused(AT_FDCWD, path.constData(), c.mode); });
      ASSERT_TRUE(answer.has_value()) << "the thread could not become the user or take the filter";
      // Where neither call answers, the act itself decides: nothing is refused beforehand.
      const int expected = k.older_refused ? 0 : c.refused;
      EXPECT_EQ(*answer, expected) << std::strerror(*answer);
    }
  }
}

// In folders with and without the sticky bit, of root's and of the user's, a file of the user's
// own and one of another's, each renamed over by the user and by root: the rule bars exactly
// where the kernel refuses the rename (EPERM).
TEST(MayAct, TheStickyRuleBarsWhereTheKernelRefusesTheRename) {
  const TestUsers users({}, {"user", "other"}, {});
  if (!users.why_not().isEmpty()) GTEST_SKIP() << users.why_not().toStdString();
  const TestUser user = users.user("user");
  const TestUser other = users.user("other");
  QTemporaryDir base;
  ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
  const struct {
    const char* what;
    uid_t folder_of;
    mode_t folder_mode;
    uid_t file_of;
    bool as_root;
    bool bars;
  } cases[] = {
      {"another's file in root's sticky folder", 0, 01777, other.uid, false, true},
      {"the user's own file in root's sticky folder", 0, 01777, user.uid, false, false},
      {"another's file in the user's own sticky folder", user.uid, 01777, other.uid, false, false},
      {"another's file in root's folder without the bit", 0, 0777, other.uid, false, false},
      {"another's file in root's sticky folder, as root", 0, 01777, other.uid, true, false},
      {"root's file in another's sticky folder, as root", other.uid, 01777, 0, true, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = base.filePath(QString::number(++n));
    const QByteArray folder_name = QFile::encodeName(folder);
    ASSERT_TRUE(QDir().mkdir(folder) && ::chown(folder_name.constData(), c.folder_of, c.folder_of) == 0 &&
                ::chmod(folder_name.constData(), c.folder_mode) == 0);
    ASSERT_TRUE(s_made(folder + "/file", c.file_of, 0666) && s_made(folder + "/new", 0, 0666));
    struct stat folder_st {};
    struct stat file_st {};
    ASSERT_EQ(::stat(folder_name.constData(), &folder_st), 0);
    ASSERT_EQ(::stat(QFile::encodeName(folder + "/file").constData(), &file_st), 0);
    const TestUser* as = c.as_root ? nullptr : &user;
    const std::optional<bool> bars =
        f_in_thread(as, 0, false, [&] { return platform::f_sticky_bars_me(folder_st, file_st.st_uid); });
    ASSERT_TRUE(bars.has_value());
    EXPECT_EQ(*bars, c.bars);
    EXPECT_EQ(platform::f_sticky_bars(folder_st, file_st.st_uid, c.as_root ? 0 : user.uid, c.as_root),
              c.bars);
    // The kernel's own answer: the rename of a file of root's over it.
    ASSERT_EQ(::chown(QFile::encodeName(folder + "/new").constData(), as != nullptr ? user.uid : 0, 0), 0);
    const std::optional<int> renamed = f_in_thread(as, 0, false, [&] {
      return ::rename(QFile::encodeName(folder + "/new").constData(),
                      QFile::encodeName(folder + "/file").constData()) == 0
                 ? 0
                 : errno;
    });
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(*renamed, c.bars ? EPERM : 0) << std::strerror(*renamed);
  }
}

}  // namespace
