// A dictionary's deletion on a disk that is full, at each amount of room left from none to what
// the deletion needs: one message tells the failure, however far the deletion came and whether or
// not its files could be put back at once. Needs a small tmpfs of its own (root), else skipped.
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "user_dic_fixture.h"

namespace {

using testing_support::UserDicTest;

// A tmpfs of `size` at a folder of its own, unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const char* size) : folder_(dir_.path() + "/disk") {
    QDir().mkpath(folder_);
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0,
                       (QByteArray("size=") + size).constData()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  const QString& folder() const { return folder_; }

  // Takes all the room but `left` bytes with a file of its own.
  bool s_fill_but(long long left) {
    struct statvfs vs {};
    if (::statvfs(QFile::encodeName(folder_).constData(), &vs) != 0) return false;
    const long long fill = static_cast<long long>(vs.f_bavail) * vs.f_frsize - left;
    const int fd = ::open(QFile::encodeName(folder_ + "/fill").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    const bool filled = fd >= 0 && (fill <= 0 || ::posix_fallocate(fd, 0, fill) == 0);
    if (fd >= 0) ::close(fd);
    return filled;
  }

 private:
  QTemporaryDir dir_;
  QString folder_;
  bool mounted_ = false;
};

class DicFullDiskTest : public UserDicTest {};

TEST_F(DicFullDiskTest, ADeletionOnAFullDiskTellsItOnce) {
  TfMain& made = f_open();
  s_reg(made, "кошка", 2, "猫", "ねこ");
  s_reg(made, "дом", 2, "家", "いえ");
  s_reg(made, "собака", 2, "犬", "いぬ");
  windows.reset();
  SmallDisk disk("4m");
  if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here";
  const QString copy = disk.folder() + "/install";
  bool completed = false;
  for (long long left = 0; !completed && left <= 512 * 1024; left += 1024) {
    SCOPED_TRACE(std::to_string(left) + " bytes left");
    ASSERT_EQ(QProcess::execute("rm", {"-rf", copy, disk.folder() + "/fill"}), 0);
    ASSERT_EQ(QProcess::execute("cp", {"-a", install->folder(), copy}), 0);
    testing_support::set_install_dir(copy);
    TfMain& f = f_start();
    f.st.lang_flag = 0;
    s_dic_use(f, 1);
    ASSERT_TRUE(disk.s_fill_but(left));
    boxes.shown.clear();
    boxes.expect_question(platform::kAnswerYes);
    f.b_dic_del->setEnabled(true);
    f.b_dic_del->click();
    completed = boxes.messages().isEmpty() && f.lb_dic_name->count() == 1;
    if (!completed) {
      EXPECT_EQ(boxes.messages().size(), 1) << boxes.messages().join(" || ").toStdString();
    }
    boxes.script.clear();
    windows.reset();
  }
  EXPECT_TRUE(completed);
}

}  // namespace
