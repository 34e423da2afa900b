#include <QApplication>
#include <QLabel>

#include "mainwin/main_window_fixture.h"
#include "platform/widgets.h"

namespace {

class MainLayout : public MainWindowTest {};

// Switching the input language changes the input box's face, Latin or Japanese, whose line
// heights differ: the box and everything under it stay where they were.
TEST_F(MainLayout, TheInputLanguageSwitchMovesNothing) {
  s_installed();
  TfMain& f = f_start();
  f.show();
  QApplication::processEvents();
  const QRect input = f.eInput->geometry();
  const QPoint pages = f.PageControl3->mapTo(&f, QPoint(0, 0));
  for (platform::RadioButton* mode : {f.rbInputMode1, f.rbInputMode0, f.rbInputMode1}) {
    mode->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(f.eInput->geometry(), input) << mode->objectName().toStdString();
    EXPECT_EQ(f.PageControl3->mapTo(&f, QPoint(0, 0)), pages) << mode->objectName().toStdString();
  }
}

// The windows' labels carry names, words and paths from users and files: every label the nine
// windows hold shows its text as it stands, whatever the text looks like.
TEST_F(MainLayout, EveryLabelOfTheWindowsShowsPlainText) {
  s_installed();
  f_start();
  int labels = 0;
  QStringList rich;
  for (QWidget* w : QApplication::allWidgets()) {
    auto* label = qobject_cast<QLabel*>(w);
    if (label == nullptr) continue;
    ++labels;
    if (label->textFormat() != Qt::PlainText)
      rich << label->window()->objectName() + "/" + label->objectName() + " \"" + label->text() + "\"";
  }
  EXPECT_GT(labels, 0);
  EXPECT_TRUE(rich.isEmpty()) << rich.join("\n").toStdString();
}

}  // namespace
