// The boxes and labels of the platform layer show their texts as they stand, markup or not.
#include <gtest/gtest.h>

#include <QLabel>

#include "common/qt_print.h"
#include "common/shown_text.h"
#include "platform/dialogs_qt.h"
#include "platform/widgets.h"

namespace {

using testing_support::f_hostile_texts;
using testing_support::f_shown_text;

TEST(PlainText, TheRealBoxesShowTheirTextsAsTheyStand) {
  for (const QString& text : f_hostile_texts()) {
    for (QMessageBox::Icon icon : {QMessageBox::NoIcon, QMessageBox::Question}) {
      const auto box = platform::f_message_box(icon, "T", "Delete (" + text + ")?", QMessageBox::Yes);
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(f_shown_text(label), "Delete (" + text + ")?") << text.toStdString();
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
    }
    const auto input = platform::f_input_box("Name", "Prompt " + text, text);
    const QList<QLabel*> labels = input->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(f_shown_text(labels.front()), "Prompt " + text) << text.toStdString();
    EXPECT_EQ(input->textValue(), text);
  }
}

TEST(PlainText, TheLabelsShowTheirTextsAsTheyStand) {
  for (const QString& text : f_hostile_texts()) {
    platform::Label made(text);
    EXPECT_EQ(f_shown_text(&made), text) << text.toStdString();
    platform::Label set;
    set.setText(text);
    EXPECT_EQ(f_shown_text(&set), text) << text.toStdString();
  }
  // A Qt label of its own would read the markup: the check above sees the difference.
  QLabel qt_label(QStringLiteral("<b>x</b>"));
  EXPECT_EQ(f_shown_text(&qt_label), "x");
}

}  // namespace
