// The menus from the keyboard, as in the desktop's other programs: F10 opens the first menu, the
// arrow keys move through the bar and its menus, Enter picks; a lone Alt hands the bar the
// keyboard and shows where. Keys go to the window as the keyboard's do: to the open menu when one
// is open, else to the control that has the focus.
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <vector>

#include "common/modal_steps.h"
#include "main_window_fixture.h"
#include "mainwin/small_windows.h"
#include "platform/widgets.h"

namespace {

class MenuKeys : public MainWindowTest {
 protected:
  TfMain& f_shown() {
    TfMain& f = f_start();
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    return f;
  }
  static void s_keys(TfMain& f, const std::vector<Qt::Key>& keys) {
    for (const Qt::Key key : keys) QTest::keyClick(f.windowHandle(), key);
  }
};

TEST_F(MenuKeys, F10AndTheArrowKeysReachEveryMenuItem) {
  s_installed();
  TfMain& f = f_shown();
  f.user_name = QStringLiteral("me");  // User Dic asks for one first

  s_keys(f, {Qt::Key_F10});
  EXPECT_EQ(QApplication::activePopupWidget(), f.Translate1);
  EXPECT_EQ(f.Translate1->activeAction(), f.mmUndo1);
  s_keys(f, {Qt::Key_Right});
  EXPECT_EQ(QApplication::activePopupWidget(), f.Tools1);
  s_keys(f, {Qt::Key_Right});
  EXPECT_EQ(QApplication::activePopupWidget(), f.Help1);
  s_keys(f, {Qt::Key_Left, Qt::Key_Left});
  EXPECT_EQ(QApplication::activePopupWidget(), f.Translate1);
  s_keys(f, {Qt::Key_Escape, Qt::Key_Escape});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  const struct {
    std::vector<Qt::Key> keys;
    QWidget* page;
  } picks[] = {{{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return}, f.ts_user_list},
               {{Qt::Key_F10, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, f.ts_set}};
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.page->objectName().toStdString());
    f.PageControl2->setCurrentWidget(f.ts_find);
    s_keys(f, pick.keys);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(f.PageControl2->currentWidget(), pick.page);
  }

  bool about_shown = false;
  testing_support::s_modal_steps(
      [&] {
        s_keys(f, {Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return});
      },
      {[&](QWidget* box) {
        about_shown = box == fVersion;
        fVersion->close();
      }});
  EXPECT_TRUE(about_shown);
}

TEST_F(MenuKeys, NotInstalledF10OpensNothing) {
  TfMain& f = f_shown();
  s_keys(f, {Qt::Key_F10});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Where a lone Alt left the keyboard shows: the first item is drawn as the open one is, and
// Down opens its menu.
TEST_F(MenuKeys, ALoneAltShowsTheBarHoldsTheKeyboard) {
  s_installed();
  TfMain& f = f_shown();
  QMenuBar* bar = f.menuBar();
  const QRect first = bar->actionGeometry(f.Translate1->menuAction());
  const QImage plain = bar->grab(first).toImage();

  s_keys(f, {Qt::Key_Alt});
  ASSERT_EQ(QApplication::focusWidget(), bar);
  EXPECT_NE(bar->grab(first).toImage(), plain);

  s_keys(f, {Qt::Key_Down});
  EXPECT_EQ(QApplication::activePopupWidget(), f.Translate1);
  s_keys(f, {Qt::Key_Escape, Qt::Key_Escape});
  EXPECT_EQ(bar->grab(first).toImage(), plain);
}

}  // namespace
