// The search button is the only way to search Japanese, numbers and dates (Enter searches only
// Russian): after a search it started, the next word the user types goes into the input box, not
// to the button the click gave the focus.
#include <QApplication>
#include <QTest>

#include "main_window_fixture.h"
#include "platform/widgets.h"

namespace {

class SearchFocus : public MainWindowTest {};

TEST_F(SearchFocus, AfterASearchByTheButtonTheWordTypedGoesIntoTheInputBox) {
  s_installed();
  TfMain& f = f_start();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  for (const char* word : {"xyz", "123"}) {
    SCOPED_TRACE(word);
    f.eInput->setText(QString::fromLatin1(word));
    QTest::mouseClick(f.bFind, Qt::LeftButton);
    f.eInput->clear();
    // Typed as the keyboard types: to whatever holds the focus of the active window.
    QTest::keyClicks(nullptr, QStringLiteral("abc"));
    EXPECT_EQ(f.eInput->text(), "abc");
    EXPECT_EQ(QApplication::focusWidget(), f.eInput);
  }
}

}  // namespace
