// An installation on a real FAT mount (fusefat): a file cannot be set to its own length or longer
// there, and a change in place keeps device, inode, size, mode and owners, with a change time
// equal to the modification time in whole seconds. Words are registered all the same, and the
// tables' check is read before every operation, so a table damaged in place is found.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/fat_mount.h"
#include "data/file_kinds.h"
#include "fault_steps.h"
#include "platform/core/file_hooks.h"
#include "user_dic_fixture.h"

namespace {

using testing_support::UserDicTest;

class UserFileFatTest : public UserDicTest {
 protected:
  // The registration fixture copied onto a FAT mount and started there; nullptr (the test
  // skipped) when no FAT can be mounted.
  TfMain* f_open_on_fat() {
    s_install(testing_support::f_fixture_text("userdic/fixtures/register.txt"));
    if (HasFatalFailure()) return nullptr;
    folder_ = image_.path() + "/install";
    fat_ = std::make_unique<testing_support::FatMount>(image_.path() + "/fat.img", folder_, "rw+", "32M");
    if (!fat_->why_not().isEmpty()) {
      skipped_ = fat_->why_not();
      return nullptr;
    }
    if (QProcess::execute("cp", {"-r", install->folder() + "/.", folder_}) != 0) {
      ADD_FAILURE() << "the installation could not be copied onto the FAT mount";
      return nullptr;
    }
    testing_support::set_install_dir(folder_);
    TfMain& f = f_start();
    f.st.lang_flag = 0;
    f.user_name = "Taro";
    boxes.allow_messages = true;
    s_dic_use(f, 1);
    return &f;
  }
  QString data() const { return folder_ + "/voice/"; }
  // Every file of the data folder on the mount, by name.
  QMap<QString, QByteArray> f_fat_snapshot() const {
    QMap<QString, QByteArray> files;
    const QDir dir(data());
    for (const QString& name : dir.entryList(QDir::Files)) files[name] = testing_support::f_bytes(dir.filePath(name));
    return files;
  }

  // Registers as the button does; the messages shown.
  QStringList f_registered(TfMain& f, const QString& ru, int rik1, const QString& jp, const QString& yomi) {
    s_form(f, ru, rik1, jp, yomi);
    boxes.shown.clear();
    b_word_regClick(f);
    return boxes.messages();
  }

  void TearDown() override {
    platform::s_fault_disarm();
    windows.reset();
    fat_.reset();
    // A driver still busy with the image refuses the unmount: let it go once it is done.
    struct statfs st {};
    if (!folder_.isEmpty() && ::statfs(QFile::encodeName(folder_).constData(), &st) == 0 && st.f_type == 0x65735546)
      QProcess::execute("fusermount", {"-uz", folder_});
    UserDicTest::TearDown();
  }

  QTemporaryDir image_;
  QString folder_;
  std::unique_ptr<testing_support::FatMount> fat_;
  QString skipped_;
};

// Two registrations leave the same bytes as on the usual file system (but for the catalogue's
// stamps) and no journal.
TEST_F(UserFileFatTest, WordsAreRegisteredAsOnAnyDiskAndLeaveNoJournal) {
  const auto registrations = [this](TfMain& f) {
    EXPECT_EQ(f_registered(f, "кошка", 2, "猫", "ねこ"), QStringList({"Registration has completed."}));
    s_form(f, "собака", 2, "犬", "いぬ");
    f.Memo4->setPlainText("домашнее животное");
    f.Memo5->setPlainText("人に飼われる動物");
    boxes.shown.clear();
    b_word_regClick(f);
    EXPECT_EQ(boxes.messages(), QStringList({"Registration has completed."}));
  };
  QMap<QString, QByteArray> usual;
  {
    TfMain& f = f_open();
    registrations(f);
    usual = f_snapshot();
    windows.reset();
  }
  TfMain* f = f_open_on_fat();
  if (f == nullptr && !HasFailure()) GTEST_SKIP() << skipped_.toStdString();
  ASSERT_NE(f, nullptr);
  registrations(*f);
  EXPECT_FALSE(QFileInfo::exists(data() + "undo"));
  EXPECT_EQ(f_differ(usual, f_fat_snapshot()).filter(QRegularExpression("^(?!dc_1)")), QStringList());
  EXPECT_EQ(f->lb_user_word->count(), 2);
  EXPECT_EQ(f_problems(*f), QStringList());
}

// A registration with descriptions first keeps the text files it only appends to by their length,
// then copies the tables. A failure at each of the journal's copies in turn (as a full disk would
// fail it): the journal has changed nothing, goes, and the one failure is told; the next try
// completes. The journal's steps are learnt from a run on the usual file system.
TEST_F(UserFileFatTest, AJournalThatCouldNotBePreparedLeavesNothingAndTheNextTryCompletes) {
  const auto registration = [this](TfMain& f) {
    s_form(f, "собака", 2, "犬", "いぬ");
    f.Memo4->setPlainText("домашнее животное");
    f.Memo5->setPlainText("人に飼われる動物");
    boxes.shown.clear();
    b_word_regClick(f);
  };
  QStringList preparing;
  {
    TfMain& f = f_open();
    s_reg(f, "кошка", 2, "猫", "ねこ");
    platform::s_fault_arm(0);
    registration(f);
    preparing = platform::f_fault_steps_preparing();
    platform::s_fault_disarm();
    ASSERT_EQ(boxes.messages(), QStringList({"Registration has completed."}));
    windows.reset();
  }
  TfMain* f = f_open_on_fat();
  if (f == nullptr && !HasFailure()) GTEST_SKIP() << skipped_.toStdString();
  ASSERT_NE(f, nullptr);
  s_reg(*f, "кошка", 2, "猫", "ねこ");
  const auto before = f_fat_snapshot();
  int copies = 0;
  for (int n = 1; n <= preparing.size(); ++n) {
    // Each file's first step of its copy; later ones fail the same way.
    if (preparing[n - 1].isEmpty() || (n > 1 && preparing[n - 2] == preparing[n - 1])) continue;
    ++copies;
    const QString file = data() + QFileInfo(preparing[n - 1]).fileName();
    SCOPED_TRACE("the journal's copy of " + file.toStdString());
    platform::s_fault_arm(n);
    registration(*f);
    platform::s_fault_disarm();
    ASSERT_EQ(boxes.messages().size(), 1) << boxes.messages().join("|").toStdString();
    EXPECT_TRUE(testing_support::f_step_told(file, data()).match(boxes.messages()[0]).hasMatch())
        << boxes.messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(data() + "undo"));
    EXPECT_EQ(f_differ(before, f_fat_snapshot()), QStringList());
    ASSERT_FALSE(HasFailure());
  }
  EXPECT_GT(copies, 10);
  registration(*f);
  EXPECT_EQ(boxes.messages(), QStringList({"Registration has completed."}));
  EXPECT_FALSE(QFileInfo::exists(data() + "undo"));
  EXPECT_EQ(f_problems(*f), QStringList());
}

// The damage keeps the table's size, and its times are set back: the stat shows nothing.
TEST_F(UserFileFatTest, ATableDamagedInPlaceAfterARegistrationIsFoundByTheNext) {
  TfMain* f = f_open_on_fat();
  if (f == nullptr && !HasFailure()) GTEST_SKIP() << skipped_.toStdString();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f_registered(*f, "кошка", 2, "猫", "ねこ"), QStringList({"Registration has completed."}));
  const QString index = f->st.user_file_path[data::du1_1];
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(index).constData(), &before), 0);
  {
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(QByteArray(4, '\0')), 4);  // the headword index loses its entry
  }
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(index).constData(), times, 0), 0);
  const auto damaged = f_fat_snapshot();
  EXPECT_EQ(f_registered(*f, "собака", 2, "犬", "いぬ"),
            QStringList({"File " + f->st.user_file_path[data::du1_8] +
                         " is damaged: a reference in it does not match the records it names."}));
  EXPECT_EQ(f_differ(damaged, f_fat_snapshot()), QStringList());
}

}  // namespace
