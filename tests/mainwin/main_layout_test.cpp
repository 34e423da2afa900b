#include <QApplication>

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

}  // namespace
