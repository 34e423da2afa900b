#include "data/descriptions.h"

#include <gtest/gtest.h>

#include <QFile>

#include "common/qt_print.h"
#include "common/temp_install.h"
#include "data/file_slots.h"
#include "data/rtf_text.h"
#include "data/ru_markup.h"
#include "platform/core/dialogs.h"

namespace data {
namespace {

using testing_support::TempInstall;

class Descriptions : public ::testing::Test {
 protected:
  void open(TempInstall& install) {
    ASSERT_TRUE(install.ok()) << install.log().toStdString();
    m.install_folder = install.folder() + "/";
    m.user_entry_base = kUserEntryBase;
    m.user_phrase_base = kUserPhraseBase;
    s_file_paths_build(m);
    s_slots_open(m);
  }
  void SetUp() override { platform::set_dialogs(&boxes); }
  void TearDown() override {
    s_slots_close(m);
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }
  qint64 user_size(UserFile f) const { return QFile(m.user_file_path[f]).size(); }
  void expect_standard_slots() const {
    EXPECT_EQ(m.slot[d04_0].path(), m.file_path[d04_0]);
    EXPECT_EQ(m.slot[d04_1].path(), m.file_path[d04_1]);
  }

  platform::ScriptedDialogs boxes;
  MainState m;
};

TEST_F(Descriptions, UserBeforeStandardAndTheSlotsBackAfterAUserRead) {
  TempInstall install(
      "[texts d04]\n7 0 стандарт 1\n8 0 both <b>\n[texts du04]\n0x1000001 0 both <b>\n0x1000002 1 только\n");
  open(install);
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 0x1000002), "только");
  expect_standard_slots();
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 7), "стандарт 1");
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 99), "");
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 0x1000099), "");
  expect_standard_slots();

  const qint64 heap = user_size(du04_0);
  EXPECT_EQ(f_dsc_add(m, "стандарт 1"), 7);
  EXPECT_EQ(f_dsc_add(m, "both <b>"), 0x1000001);
  EXPECT_EQ(f_dsc_add(m, ""), 0);
  EXPECT_EQ(user_size(du04_0), heap);  // nothing appended
  expect_standard_slots();
}

TEST_F(Descriptions, AddingTheSameTextTwiceAppendsOnce) {
  TempInstall install("[texts d04]\n7 0 стандарт\n");
  open(install);
  const int id = f_dsc_add(m, "новое 説明");
  EXPECT_EQ(id, kUserEntryBase + 1);  // the first in empty user files
  const qint64 heap = user_size(du04_0);
  EXPECT_EQ(heap, 3 + 2 * 8);
  EXPECT_EQ(f_dsc_add(m, "новое 説明"), id);
  EXPECT_EQ(user_size(du04_0), heap);
  EXPECT_EQ(f_dsc_add(m, "другое"), id + 1);
  EXPECT_EQ(f_dsc_text(m, kDscFiles, id), "новое 説明");
  EXPECT_EQ(f_dsc_text(m, kDscFiles, id + 1), "другое");
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 7), "стандарт");
  expect_standard_slots();
}

TEST_F(Descriptions, RtfRunsSwitchLanguageByRun) {
  TempInstall install("[texts d04]\n7 0 да 日\n");
  open(install);
  const QByteArray ru = "\\lang1049\\f0", jp = "\\lang1041\\f1";
  EXPECT_EQ(f_dsc_rtf(m, -1, 7, 1), ru + "\\fs20" + f_rtf_esc("да") + jp + f_rtf_esc(" 日"));
  EXPECT_EQ(f_dsc_rtf(m, 0, 7, 0), ru + f_rtf_esc("да") + jp + f_rtf_esc(" 日") + ru);
  EXPECT_EQ(f_dsc_rtf(m, -1, 8, 0), "");
}

}  // namespace
}  // namespace data
