/*
 * Tests the file slots of MainState: opening the standard files, reporting together those that
 * cannot serve, switching a slot to a user twin with s_fp_chg and back, and resetting user files.
 * Each test gets a fresh installation built from an empty source text, with ScriptedDialogs
 * catching message boxes. TearDown closes the slots and fails the test on any unexpected box.
 */
#include "data/file_slots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/file_bytes.h"
#include "common/qt_print.h"
#include "common/temp_install.h"
#include "platform/core/dialogs.h"

namespace {

using namespace data;
using testing_support::f_bytes;
using testing_support::s_put;
using testing_support::TempInstall;

class FileSlots : public ::testing::Test {
 protected:
  // install_folder must be set, with its trailing "/", before s_file_paths_build. Slots are not
  // opened here, so a test that needs them calls s_slots_open itself.
  void SetUp() override {
    ASSERT_TRUE(install.ok()) << install.log().toStdString();
    platform::set_dialogs(&boxes);
    m.install_folder = install.folder() + "/";
    s_file_paths_build(m);
  }
  void TearDown() override {
    s_slots_close(m);
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }
  QString user(UserFile u) const { return m.user_file_path[u]; }

  TempInstall install{""};
  platform::ScriptedDialogs boxes;
  MainState m;
};

// Every slot is open exactly when f_slot_never_opened is false for it, and each open slot holds
// the standard file of its own index.
TEST_F(FileSlots, OpensEveryStandardFileButTheFourUnread) {
  s_slots_open(m);
  EXPECT_TRUE(boxes.messages().isEmpty());
  for (int i = 0; i < kSlotCount; ++i) {
    EXPECT_EQ(m.slot[i].is_open(), !f_slot_never_opened(i)) << kStandardFiles[i];
    if (m.slot[i].is_open()) {
      EXPECT_EQ(m.slot[i].path(), m.file_path[i]);
    }
  }
}

TEST_F(FileSlots, OneMissingFileIsReportedByItsPathAndStartUpGoesOn) {
  QFile::remove(m.file_path[d2_2]);
  // Lets the box that opening is expected to show through, so that TearDown does not count it as
  // unexpected.
  boxes.allow_messages = true;
  s_slots_open(m);
  EXPECT_EQ(boxes.messages(), QStringList({"File " + m.file_path[d2_2] + " cannot be opened."}));
  EXPECT_FALSE(m.slot[d2_2].is_open());
  EXPECT_TRUE(m.slot[d8_2].is_open());
}

// A missing file, a folder in a file's place and an empty file that must hold a count are all
// as good as missing, and all of them together make one message, not one box each.
TEST_F(FileSlots, FilesThatCannotServeAreReportedTogetherInOneMessage) {
  // A missing file, a folder in a file's place, and an empty d1_0 that must hold a count all fail
  // to open; d04_0, emptied as well, still opens.
  QFile::remove(m.file_path[d03_1]);
  QFile::remove(m.file_path[d2_2]);
  ASSERT_TRUE(QDir().mkdir(m.file_path[d2_2]));
  s_put(m.file_path[d1_0], QByteArray());
  // An empty text heap is a valid file.
  s_put(m.file_path[d04_0], QByteArray());
  boxes.allow_messages = true;
  s_slots_open(m);
  // The single message gives the data folder once and then the padded file names, not full paths.
  EXPECT_EQ(boxes.messages(), QStringList({"Files in " + m.data_folder() +
                                           " cannot be opened: d03_1rr.mp3, d1_0rrr.mp3, d2_2rrr.mp3."}));
  for (int slot : {d03_1, d1_0, d2_2}) EXPECT_FALSE(m.slot[slot].is_open()) << slot;
  EXPECT_TRUE(m.slot[d04_0].is_open());
  EXPECT_TRUE(m.slot[d8_2].is_open());
}

// Switches d1_0 to its user twin, then back by its standard path; the restored file is read from
// its start.
TEST_F(FileSlots, SwitchToTwinAndBack) {
  s_slots_open(m);
  s_fp_chg(m, user(du1_0));
  EXPECT_EQ(m.slot[d1_0].path(), user(du1_0));
  s_fp_chg(m, m.file_path[d1_0]);
  EXPECT_EQ(m.slot[d1_0].path(), m.file_path[d1_0]);
  EXPECT_EQ(m.slot[d1_0].tell(), 0);
}

// None of these paths moves a slot: d7_0 and d1c_2 stay on their standard files, and no box
// appears.
TEST_F(FileSlots, PathsOfNoSlotChangeNothing) {
  s_slots_open(m);
  ASSERT_TRUE(m.slot[d7_0].seek(0));
  const QString paths[] = {m.file_path[d7_0], user(du1_1), user(du1c_2), "/nowhere/x"};
  for (const QString& p : paths) s_fp_chg(m, p);
  EXPECT_EQ(m.slot[d7_0].path(), m.file_path[d7_0]);
  EXPECT_EQ(m.slot[d1c_2].path(), m.file_path[d1c_2]);
  EXPECT_TRUE(boxes.messages().isEmpty());
}

// A twin that is missing gives a message prefixed "s_fp_chg:" and leaves the slot closed rather
// than back on the standard file.
TEST_F(FileSlots, TwinThatDoesNotOpenIsReportedAndLeavesTheSlotEmpty) {
  s_slots_open(m);
  QFile::remove(user(du8_1));
  boxes.expect_message();
  s_fp_chg(m, user(du8_1));
  EXPECT_EQ(boxes.messages(), QStringList({"s_fp_chg: File " + user(du8_1) + " cannot be opened."}));
  EXPECT_FALSE(m.slot[d8_1].is_open());
}

// A 12-byte file is cut to four zero bytes, and slot d1c_2 stays open on its standard file.
TEST_F(FileSlots, Reset0OfTheUnswitchedTwinRestoresTheStandardFile) {
  s_slots_open(m);
  ASSERT_TRUE(s_put(user(du1c_2), QByteArray("\x00\x00\x00\x02junkjunk", 12)));
  s_file_reset0(m, user(du1c_2), 4);
  EXPECT_EQ(f_bytes(user(du1c_2)), QByteArray(4, '\0'));
  EXPECT_EQ(m.slot[d1c_2].path(), m.file_path[d1c_2]);
  EXPECT_TRUE(m.slot[d1c_2].is_open());
}

// An index holding an entry keeps the whole group: the text heap is left as it was.
TEST_F(FileSlots, ResetOfAGroupOnlyWhenItsIndexIsEmpty) {
  s_slots_open(m);
  const QByteArray one_entry("\x00\x00\x00\x01\x01\x00\x00\x01\x00\x00\x00\x00", 12);
  const QByteArray junk("junk");
  ASSERT_TRUE(s_put(user(du04_1), one_entry));
  ASSERT_TRUE(s_put(user(du04_0), junk));
  ASSERT_TRUE(s_put(user(du04_8), junk));
  ASSERT_TRUE(s_put(user(du03_8), junk));
  s_file_reset(m, user(du04_1));
  EXPECT_EQ(f_bytes(user(du04_0)), junk);
  EXPECT_EQ(f_bytes(user(du04_1)), one_entry);

  // Memberships of standard descriptions need no id index entry: they keep the group too.
  ASSERT_TRUE(s_put(user(du04_1), QByteArray(4, '\0')));
  // While du04_8 still holds "junk", the group stays. Once du04_8 begins with a zero count, the
  // reset empties the heap and gives du04_8, du04_1 and du04_9 four zero bytes, while du03_8 of
  // another group is untouched.
  s_file_reset(m, user(du04_1));
  EXPECT_EQ(f_bytes(user(du04_0)), junk);
  ASSERT_TRUE(s_put(user(du04_8), QByteArray(4, '\0') + junk));
  s_file_reset(m, user(du04_1));
  EXPECT_TRUE(QFile::exists(user(du04_0)));
  EXPECT_EQ(f_bytes(user(du04_0)), QByteArray());
  for (UserFile u : {du04_8, du04_1, du04_9})
    EXPECT_EQ(f_bytes(user(u)), QByteArray(4, '\0')) << kUserFiles[u];
  EXPECT_EQ(f_bytes(user(du03_8)), junk);
  EXPECT_EQ(m.slot[d04_0].path(), m.file_path[d04_0]);
}

// No slots are opened here. A two-byte index whose count cannot be read leaves the group's files
// as they are.
TEST_F(FileSlots, ResetKeepsAGroupWhoseIndexCountCannotBeRead) {
  ASSERT_TRUE(s_put(user(du8_1), QByteArray("\x00\x00", 2)));
  ASSERT_TRUE(s_put(user(du8_8), "junk"));
  s_file_reset(m, user(du8_1));
  EXPECT_EQ(f_bytes(user(du8_8)), "junk");
}

// The missing index is reported with an "s_file_reset:" prefix and is not created.
TEST_F(FileSlots, ResetOfAMissingIndexIsReported) {
  QFile::remove(user(du1_1));
  boxes.expect_message();
  s_file_reset(m, user(du1_1));
  EXPECT_EQ(boxes.messages(), QStringList({"s_file_reset: File " + user(du1_1) + " cannot be opened."}));
  EXPECT_FALSE(QFile::exists(user(du1_1)));
}

// Afterwards every user file exists: heap files are empty, all others hold only a zero 4-byte
// count, and every open slot is back on its standard path.
TEST_F(FileSlots, ResetAllRecreatesEveryUserFile) {
  s_slots_open(m);
  for (int u = 0; u < kUserFileCount; ++u) ASSERT_TRUE(s_put(user(UserFile(u)), "junk-junk"));
  s_file_reset_all(m);
  for (int u = 0; u < kUserFileCount; ++u) {
    const QByteArray expected = f_user_file_is_heap(u) ? QByteArray() : QByteArray(4, '\0');
    EXPECT_TRUE(QFile::exists(user(UserFile(u)))) << kUserFiles[u];
    EXPECT_EQ(f_bytes(user(UserFile(u))), expected) << kUserFiles[u];
  }
  for (int i = 0; i < kSlotCount; ++i)
    if (m.slot[i].is_open()) {
      EXPECT_EQ(m.slot[i].path(), m.file_path[i]) << kStandardFiles[i];
    }
}

}  // namespace
