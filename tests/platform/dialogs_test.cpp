#include "platform/core/dialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::ScriptedDialogs;

TEST(ScriptedDialogsTest, AnswersFromTheScriptInOrderAndLogs) {
  ScriptedDialogs d;
  d.expect_question(platform::kAnswerYes);
  d.expect_message();
  d.expect_input(QString("name"));
  // An input scripted with nullopt stands for the user cancelling the box.
  d.expect_input(std::nullopt);
  d.expect_question_cancel(platform::kAnswerCancel);
  d.expect_open_file("/tmp/a.txt");
  d.expect_save_file("");

  EXPECT_EQ(d.question("Title", "Sure?"), platform::kAnswerYes);
  d.message("Done.");
  EXPECT_EQ(d.input("Caption", "Prompt", "default"), QString("name"));
  EXPECT_EQ(d.input("Caption", "Prompt", "default"), std::nullopt);
  EXPECT_EQ(d.question_cancel("T", "Save?"), platform::kAnswerCancel);
  EXPECT_EQ(d.open_file("Open", "/tmp", "*.txt"), "/tmp/a.txt");
  EXPECT_EQ(d.save_file("Save", "/tmp", "*.txt"), "");

  EXPECT_TRUE(d.unexpected.isEmpty()) << d.unexpected.join("\n").toStdString();
  EXPECT_TRUE(d.script.empty());
  // Seven calls give seven entries in shown, the message included, each in call order.
  ASSERT_EQ(d.shown.size(), 7u);
  EXPECT_EQ(d.shown[0].title, "Title");
  EXPECT_EQ(d.shown[0].text, "Sure?");
  EXPECT_EQ(d.shown[2].kind, ScriptedDialogs::Answer::Input);
  EXPECT_EQ(d.shown[2].title, "Caption");
  EXPECT_EQ(d.shown[2].text, "Prompt");
  EXPECT_EQ(d.messages(), QStringList({"Done."}));
}

TEST(ScriptedDialogsTest, UnexpectedBoxesAreRecordedAndDeclined) {
  ScriptedDialogs d;
  d.expect_input(QString("x"));
  // The queue holds an input, so this question is a mismatch. It is answered No, and
  // question_cancel below is answered Cancel; neither takes the input from the front.
  EXPECT_EQ(d.question("T", "Delete?"), platform::kAnswerNo);
  EXPECT_EQ(d.question_cancel("T", "Save?"), platform::kAnswerCancel);
  d.message("Oops");
  ASSERT_EQ(d.unexpected.size(), 3);
  EXPECT_TRUE(d.unexpected[0].contains("Delete?"));
  EXPECT_EQ(d.script.size(), 1u) << "a mismatch leaves the script as it was";
  EXPECT_EQ(d.input("C", "P", ""), QString("x"));
  // The queue is empty now, so the open dialog gives an empty path and is the fourth unexpected
  // box.
  EXPECT_EQ(d.open_file("Open", "", ""), "");
  EXPECT_EQ(d.unexpected.size(), 4);
  EXPECT_EQ(d.messages(), QStringList({"Oops"}));
}

TEST(ScriptedDialogsTest, AllowedMessagesNeedNoScript) {
  ScriptedDialogs d;
  // With allow_messages, a message needs no script entry and is not unexpected. It still appears
  // in messages() and does not use up the question queued behind it.
  d.allow_messages = true;
  d.expect_question(platform::kAnswerYes);
  d.message("one");
  EXPECT_EQ(d.question("T", "?"), platform::kAnswerYes);
  d.message("two");
  EXPECT_TRUE(d.unexpected.isEmpty());
  EXPECT_EQ(d.messages(), QStringList({"one", "two"}));
}

TEST(ScriptedDialogsTest, InstalledDialogsAndTheDefault) {
  // Before anything is installed, the default is a scripted one with an empty script, so this
  // message is logged as unexpected instead of showing a box. Its logs are cleared afterwards
  // because that default object lives on into later tests.
  platform::dialogs().message("by mistake");
  auto* fallback = dynamic_cast<ScriptedDialogs*>(&platform::dialogs());
  ASSERT_NE(fallback, nullptr) << "the default is a scripted one with an empty script";
  EXPECT_FALSE(fallback->unexpected.isEmpty());
  fallback->unexpected.clear();
  fallback->shown.clear();

  ScriptedDialogs mine;
  platform::set_dialogs(&mine);
  EXPECT_EQ(&platform::dialogs(), &mine);
  platform::set_dialogs(nullptr);
  // Installing nullptr restores that same default object.
  EXPECT_EQ(&platform::dialogs(), fallback);
}

}  // namespace
