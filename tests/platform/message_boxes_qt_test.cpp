// The real message boxes stay on the screen, buttons and all, however long their text: a list of
// thousands of entries scrolls inside the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "platform/dialogs_qt.h"

namespace {

// `count` lines under a heading, as the import names the entries it leaves out.
QString f_listed(const QString& heading, int count) {
  QStringList lines{heading};
  for (int i = 1; i <= count; ++i)
    lines << QString::number(i) + ": Слово " + QString::number(i) + " / 言葉" + QString::number(i) +
                 " - refused";
  return lines.join("\r\n");
}

// The box's frame and every button of it, in screen coordinates, lie inside the screen's room.
void s_expect_on_screen(QMessageBox& box) {
  const QRect room = box.screen()->availableGeometry();
  EXPECT_TRUE(room.contains(box.frameGeometry()))
      << box.frameGeometry().height() << " px on " << room.height();
  for (QAbstractButton* button : box.buttons()) {
    const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_TRUE(room.contains(shown)) << button->text().toStdString() << " at " << shown.y();
  }
}

TEST(MessageBoxes, AnyTextFitsTheScreenWithTheButtonsAndIsShownWhole) {
  const struct {
    const char* name;
    QMessageBox::Icon icon;
    QString text;
    QMessageBox::StandardButtons buttons;
    bool scrolled;
  } cases[] = {
      {"16,000 refused entries", QMessageBox::NoIcon,
       f_listed("These entries cannot be registered and are left out:", 16000), QMessageBox::Ok, true},
      {"the same in Japanese", QMessageBox::NoIcon,
       f_listed("次の項目は登録できないため、インポートしません:", 16000), QMessageBox::Ok, true},
      {"a question over a long list", QMessageBox::Question, f_listed("Delete these?", 3000),
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, true},
      {"thousands of names on one line", QMessageBox::NoIcon,
       "Files cannot be opened: " + QStringList(4000, "du03_0r.mp3").join(", "), QMessageBox::Ok, true},
      {"a few lines", QMessageBox::NoIcon, f_listed("Left out:", 3), QMessageBox::Ok, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto box = platform::f_message_box(c.icon, "nelvo", c.text, c.buttons);
    box->show();
    QApplication::processEvents();
    s_expect_on_screen(*box);
    // The box keeps its text, so that copying it takes the whole list.
    EXPECT_EQ(box->text(), c.text);
    auto* view = box->findChild<QPlainTextEdit*>();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->isVisible(), !c.scrolled);
    ASSERT_EQ(view != nullptr, c.scrolled);
    if (view == nullptr) continue;
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isReadOnly());
    // Line by line, no blank line between two entries.
    EXPECT_EQ(view->toPlainText(), QString(c.text).replace("\r\n", "\n"));
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  }
}

// Enter presses the default button wherever the box's keyboard focus is: on the button, or in the
// list after the user scrolled it.
TEST(MessageBoxes, EnterClosesALongBoxFromItsList) {
  for (const bool in_list : {false, true}) {
    SCOPED_TRACE(in_list ? "focus in the list" : "focus where the box puts it");
    const auto box = platform::f_message_box(QMessageBox::Question, "nelvo", f_listed("Delete these?", 5000),
                                             QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    auto* view = box->findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    bool pressed = false;
    QTimer::singleShot(0, box.get(), [&] {
      if (in_list) {
        view->setFocus();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
      }
      // The widget the box gives the keys to once it is the active window.
      QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box.get();
      EXPECT_EQ(target == view, in_list);
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &key);
      }
      pressed = true;
      // A box the key left open is closed here, so that the test goes on to say so.
      QTimer::singleShot(0, box.get(), [&] { box->done(-1); });
    });
    const int answer = box->exec();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(answer, QMessageBox::Yes);
  }
}

}  // namespace
