/*
 * Checks that the language-aware dialog helpers pick the Japanese or English strings by lang_flag
 * and turn scripted answers into return values. Each test installs ScriptedDialogs as the platform
 * dialogs, queues the dialog it expects, then reads back what was shown.
 */
#include "data/lang_msg.h"

#include "common/qt_print.h"
#include "platform/core/dialogs.h"

#include <gtest/gtest.h>

namespace {

using data::MainState;

class LangBoxes : public ::testing::Test {
 protected:
  void SetUp() override { platform::set_dialogs(&boxes); }
  // Unhooking before boxes is destroyed keeps later tests off it; unexpected collects dialogs that
  // arrived without a queued expectation.
  void TearDown() override {
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }
  platform::ScriptedDialogs boxes;
  MainState m;
};

TEST_F(LangBoxes, QuestionInTheFlagsLanguage) {
  // Style 1 is a question box; shown is cleared each round so index 0 is this round's dialog, and
  // No comes back as 7, Yes as 6.
  for (unsigned char flag : {0, 1}) {
    m.lang_flag = flag;
    boxes.shown.clear();
    boxes.expect_question(platform::kAnswerNo);
    EXPECT_EQ(data::f_lang_msg(m, 1, "Delete?", "Confirm", "削除しますか？", "確認"), 7);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, flag ? "確認" : "Confirm");
    EXPECT_EQ(boxes.shown[0].text, flag ? "削除しますか？" : "Delete?");
  }
  boxes.expect_question(platform::kAnswerYes);
  EXPECT_EQ(data::f_lang_msg(m, 1, "a", "b", "c", "d"), 6);
}

TEST_F(LangBoxes, PlainMessageShowsOnlyTheText) {
  m.lang_flag = 0;
  boxes.expect_message();
  EXPECT_EQ(data::f_lang_msg(m, 0, "Saved.", "Title", "保存しました。", "題"), 0);
  EXPECT_EQ(boxes.messages(), QStringList({"Saved."}));
  EXPECT_EQ(data::f_lang_text(m, "en", "ja"), "en");
  m.lang_flag = 1;
  EXPECT_EQ(data::f_lang_text(m, "en", "ja"), "ja");
}

TEST_F(LangBoxes, InputReturnsTheTextOrTheDefaultOnCancel) {
  m.lang_flag = 1;
  boxes.expect_input(QString("新しい辞書"));
  EXPECT_EQ(data::f_lang_input(m, "default", "Name", "Enter a name", "名前", "名前を入力"), "新しい辞書");
  EXPECT_EQ(boxes.shown.back().title, "名前");
  EXPECT_EQ(boxes.shown.back().text, "名前を入力");
  // nullopt scripts a cancelled input box, which then returns the first argument.
  boxes.expect_input(std::nullopt);
  EXPECT_EQ(data::f_lang_input(m, "default", "Name", "Enter a name", "名前", "名前を入力"), "default");
}

}  // namespace
