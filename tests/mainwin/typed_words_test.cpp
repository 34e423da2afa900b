// No word typed goes nowhere. After a sentence the window shows the word-by-word page, where
// nothing takes text: Input Text Clear (F5) and the letters typed there go to the search page's
// input box, brought forward. Each time the search page comes back the input box has the
// keyboard. In the registration form's description Tab moves on, as in its other fields. Keys go
// to the window as the keyboard's do, to whatever holds the focus.
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "main_window_fixture.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"

namespace {

const char kSentence[] = "мама читает новую книгу в городе";

class TypedWords : public MainWindowTest {
 protected:
  // The sample's window, shown and active, after a lookup of a sentence by Enter.
  TfMain& f_on_word_page() {
    s_install(testing_support::f_sample_source());
    TfMain& f = f_start();
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    f.eInput->setText(QString::fromUtf8(kSentence));
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_browser);
    return f;
  }
  static void s_typed(TfMain& f, const char* text) {
    for (const char* c = text; *c != 0; ++c) QTest::keyClick(f.windowHandle(), *c);
  }
  static void s_tab_clicked(TfMain& f, QWidget* page) {
    QTabBar* bar = f.PageControl2->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(f.PageControl2->indexOf(page)).center());
  }
};

TEST_F(TypedWords, LettersTypedOnTheWordByWordPageGoIntoTheInputBox) {
  TfMain& f = f_on_word_page();
  // A key with Alt or Ctrl is a command, no letter.
  for (const Qt::KeyboardModifier command : {Qt::AltModifier, Qt::ControlModifier})
    QTest::keyClick(f.windowHandle(), 'x', command);
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_browser);
  EXPECT_EQ(f.eInput->text(), QString::fromUtf8(kSentence));
  // The next word typed is the next looked up: Enter then looks up a word, not the sentence.
  for (const QChar letter : QString::fromUtf8("дом"))
    QTest::sendKeyEvent(QTest::Click, f.windowHandle(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
  EXPECT_EQ(QApplication::focusWidget(), f.eInput);
  EXPECT_EQ(f.eInput->text(), QString::fromUtf8("дом"));
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
  ASSERT_NE(f.lbWordSelect->currentItem(), nullptr);
  EXPECT_EQ(f.lbWordSelect->currentItem()->text(), QString::fromUtf8("дом"));
}

TEST_F(TypedWords, InputTextClearOnTheWordByWordPageReadiesTheInputBox) {
  TfMain& f = f_on_word_page();
  QTest::keyClick(f.windowHandle(), Qt::Key_F5);
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
  EXPECT_EQ(QApplication::focusWidget(), f.eInput);
  EXPECT_EQ(f.eInput->text(), "");
  s_typed(f, "xy");
  EXPECT_EQ(f.eInput->text(), "xy");
}

// Back on the search page by its tab, from the settings page (reached by the menu, a choice made
// there or none), the history page and the word-by-word page.
TEST_F(TypedWords, BackOnTheSearchPageTheInputBoxHasTheKeyboard) {
  TfMain& f = f_on_word_page();
  const struct {
    const char* name;
    std::function<void()> away;
  } ways[] = {
      {"settings", [&] { f.Settings1->trigger(); }},
      {"settings after the tutor's button",
       [&] {
         s_tab_clicked(f, f.ts_find);
         QTest::mouseClick(f.b_tutor, Qt::LeftButton);
         fTutor->close();
         f.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
         f.Settings1->trigger();
       }},
      {"settings, a choice made",
       [&] {
         f.Settings1->trigger();
         QTest::mouseClick(f.cbAnalForm, Qt::LeftButton);
         QTest::mouseClick(f.cbAnalForm, Qt::LeftButton);
       }},
      {"history", [&] { s_tab_clicked(f, f.ts_history); }},
      {"word-by-word page", [&] { s_tab_clicked(f, f.ts_browser); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    way.away();
    ASSERT_NE(f.PageControl2->currentWidget(), f.ts_find);
    s_tab_clicked(f, f.ts_find);
    EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
    EXPECT_EQ(QApplication::focusWidget(), f.eInput);
    // The word there gives way to the next one typed.
    f.eInput->setText("ab");
    f.PageControl2->setCurrentWidget(f.ts_browser);
    s_tab_clicked(f, f.ts_find);
    s_typed(f, "xy");
    EXPECT_EQ(f.eInput->text(), "xy");
  }
}

// The exercise (F6) with sound only tells its lookup from a search by the focus on its button;
// from the word-by-word page too the search page comes forward without taking it.
TEST_F(TypedWords, TheExerciseFromTheWordByWordPageKeepsItsButtonsFocus) {
  TfMain& f = f_on_word_page();
  f.rbExerciseSound1->setChecked(true);
  QTest::keyClick(f.windowHandle(), Qt::Key_F6);  // opens the tutor
  ASSERT_TRUE(fTutor->isVisible());
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.PageControl2->setCurrentWidget(f.ts_browser);
  QTest::keyClick(f.windowHandle(), Qt::Key_F6);  // looks up the tutor's next word
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
  EXPECT_EQ(QApplication::focusWidget(), f.b_tutor);
}

TEST_F(TypedWords, TabInTheRegistrationFormsDescriptionMovesOn) {
  s_installed();
  TfMain& f = f_start();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.PageControl2->setCurrentWidget(f.ts_user);
  f.e_new_word_yomi->setFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.Memo5);
  s_typed(f, "ab");
  QTest::keyClick(f.windowHandle(), Qt::Key_Tab);
  EXPECT_EQ(f.Memo5->toPlainText(), "ab");
  EXPECT_EQ(QApplication::focusWidget(), f.b_word_reg);
  QTest::keyClick(f.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), f.Memo5);
}

}  // namespace
