/*
 * Tests the platform widget wrappers by sending mouse and key events through
 * QApplication::sendEvent, so they arrive as user input would, and comparing them with changes
 * made from code. Each test checks when a widget's own signal fires: a radio button only on
 * becoming checked, a check box on every change, a page control and a list box only on user picks,
 * and an edit only on a real text change. PageControlTest shares three labelled pages and a record
 * of picks across its tests. TabDrawRecorder is a style proxy that notes which tab captions get
 * drawn and which is drawn selected. The last test checks that an up-down keeps its position
 * within its range and shows it in its associated edit.
 */
#include "platform/widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/qt_print.h"

namespace {

using namespace platform;

// The user's input, delivered as the window system would.
void click(QWidget* w, QPoint pos) {
  // A real mouse event carries both the widget-local and the screen position, so the screen one is
  // derived from the local point.
  const QPointF global = w->mapToGlobal(QPointF(pos));
  // On the press the left button is both the cause and held. On the release the held set is
  // NoButton, because no button is down any more.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// The centre of the widget's own rect lands on the control itself.
void click(QWidget* w) { click(w, w->rect().center()); }

// The text argument is the character typed. It stays empty for keys such as arrows and Tab, which
// type nothing.
void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, k, m, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, k, m, text);
  QApplication::sendEvent(w, &release);
}

// Before any set the value is kCharsetDefault. Each label keeps its own value, so setting b leaves
// a's reading unchanged.
TEST(WidgetsTest, FontCharsetIsAReadableProperty) {
  QLabel a, b;
  EXPECT_EQ(font_charset(&a), kCharsetDefault);
  set_font_charset(&a, kCharsetRussian);
  set_font_charset(&b, kCharsetJapanese);
  EXPECT_EQ(font_charset(&a), 204);
  EXPECT_EQ(font_charset(&b), 128);
}

// Both buttons share one parent, so checking one unchecks the other, as setting r1 from code
// shows.
TEST(WidgetsTest, RadioClickHandlerRunsWhenItBecomesChecked) {
  QWidget group;
  auto* layout = new QVBoxLayout(&group);
  auto* r0 = new RadioButton("zero");
  auto* r1 = new RadioButton("one");
  layout->addWidget(r0);
  layout->addWidget(r1);
  group.show();
  int n0 = 0, n1 = 0;
  QObject::connect(r0, &RadioButton::click_handler, [&] { ++n0; });
  QObject::connect(r1, &RadioButton::click_handler, [&] { ++n1; });

  click(r0);  // user
  EXPECT_TRUE(r0->isChecked());
  EXPECT_EQ(n0, 1);
  // The handler runs for a change made by code as well as for a click. Only the button that became
  // checked counts.
  r1->setChecked(true);  // code; r0 is unchecked by it
  EXPECT_FALSE(r0->isChecked());
  EXPECT_EQ(n1, 1);
  EXPECT_EQ(n0, 1) << "becoming unchecked runs nothing";
  // Setting r1 again and then clicking it changes nothing, so n1 stays 1. Clicking r0 then makes
  // n0 2.
  r1->setChecked(true);
  click(r1);
  EXPECT_EQ(n1, 1) << "already checked runs nothing";
  click(r0);
  EXPECT_EQ(n0, 2);
  EXPECT_EQ(n1, 1);
}

// Every change in either direction counts, whether from code or a click; a set to the current
// state counts nothing. Trace: true gives 1, true again stays 1, the click unchecks and gives 2,
// false stays 2, true gives 3.
TEST(WidgetsTest, CheckBoxClickHandlerRunsOnEveryChange) {
  CheckBox box("box");
  box.show();
  int n = 0;
  QObject::connect(&box, &CheckBox::click_handler, [&] { ++n; });
  box.setChecked(true);
  box.setChecked(true);
  EXPECT_EQ(n, 1);
  click(&box);
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(n, 2);
  box.setChecked(false);
  EXPECT_EQ(n, 2);
  box.setChecked(true);
  EXPECT_EQ(n, 3);
}

class PageControlTest : public ::testing::Test {
 protected:
  // The handler is connected last, so only what the tests themselves do is recorded in picks.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      pages[i] = new QLabel(QString::number(i));
      control.addTab(pages[i], "page " + QString::number(i));
    }
    control.resize(400, 300);
    control.show();
    QObject::connect(&control, &PageControl::user_changed, [this](int index) { picks.append(index); });
  }
  // The point is in tab-bar coordinates, which is where click delivers it.
  QPoint tab_centre(int index) { return control.tabBar()->tabRect(index).center(); }

  PageControl control;
  // The pages are owned by the control once added, so they are never deleted here.
  QWidget* pages[3];
  QList<int> picks;
};

// Code changes record nothing. A click on tab 0 records 0, a second click on the tab already shown
// records nothing, and Right on the tab bar then Ctrl+Tab on the control record 1 and 2.
TEST_F(PageControlTest, ChangeEventOnlyForUserPicks) {
  control.setCurrentIndex(1);
  control.setCurrentWidget(pages[2]);
  EXPECT_EQ(control.currentIndex(), 2);
  EXPECT_TRUE(picks.isEmpty());

  click(control.tabBar(), tab_centre(0));
  EXPECT_EQ(control.currentIndex(), 0);
  EXPECT_EQ(picks, QList<int>({0}));
  click(control.tabBar(), tab_centre(0));
  EXPECT_EQ(picks, QList<int>({0})) << "the page shown already is no change";

  key(control.tabBar(), Qt::Key_Right);
  EXPECT_EQ(control.currentIndex(), 1);
  key(&control, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(control.currentIndex(), 2);
  EXPECT_EQ(picks, QList<int>({0, 1, 2}));

  // Removing the current tab makes the control choose another page on its own. That is not a user
  // pick.
  control.setCurrentIndex(0);
  control.removeTab(0);  // the control picks another page itself
  EXPECT_EQ(picks, QList<int>({0, 1, 2}));
}

// Hiding a tab keeps the page and its index: code can still show it, and it reads as index 1. A
// null page reads as having no visible tab.
TEST_F(PageControlTest, PageWithoutTabCanStillBeShownByCode) {
  EXPECT_TRUE(control.page_tab_visible(pages[1]));
  control.set_page_tab_visible(pages[1], false);
  EXPECT_FALSE(control.page_tab_visible(pages[1]));
  EXPECT_FALSE(control.page_tab_visible(nullptr));
  control.setCurrentWidget(pages[1]);
  EXPECT_EQ(control.currentWidget(), pages[1]);
  EXPECT_EQ(control.currentIndex(), 1);
  control.set_page_tab_visible(pages[1], true);
  EXPECT_TRUE(control.page_tab_visible(pages[1]));
  EXPECT_TRUE(picks.isEmpty());
}

// Records the tab captions a tab bar draws, and whether each is drawn as the selected tab.
class TabDrawRecorder : public QProxyStyle {
 public:
  // drawControl is const, which is why drawn is mutable. Each label is recorded with "*" appended
  // when it is drawn selected, then passed to the base style so painting still happens.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_TabBarTabLabel) {
      if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option))
        drawn.append(tab->text + ((tab->state & State_Selected) ? "*" : ""));
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable QStringList drawn;
};

// With hidden page 2 current, "page 2" is not drawn at all and neither other tab is marked
// selected. With page 1 current, only "page 1*" is selected.
TEST_F(PageControlTest, APageWithoutTabDrawsNoScrapOfItsTab) {
  auto* style = new TabDrawRecorder;
  control.tabBar()->setStyle(style);
  struct Case {
    int current;
    QStringList drawn;
  } cases[] = {
      {2, {"page 0", "page 1"}},   // the current page has no tab: no tab is drawn selected
      {1, {"page 0", "page 1*"}},  // the ordinary bar
  };
  control.set_page_tab_visible(pages[2], false);
  for (const Case& c : cases) {
    control.setCurrentIndex(c.current);
    style->drawn.clear();
    // Rendering into an offscreen image paints the tab bar at once, so drawn is filled without an
    // event loop.
    QImage image(control.tabBar()->size(), QImage::Format_ARGB32);
    control.tabBar()->render(&image);
    QStringList drawn = style->drawn;
    // The captions are sorted because drawing order is not part of what is checked.
    drawn.sort();
    EXPECT_EQ(drawn, c.drawn) << "current page " << c.current;
  }
  // A widget does not own a style set with setStyle, so the style is detached before it is
  // deleted.
  control.tabBar()->setStyle(nullptr);
  delete style;
}

// set_item_index and setCurrentRow never count. An index past the end, such as 7, leaves no item
// current or selected.
TEST(WidgetsTest, ListClickEventOnlyForUserPicks) {
  ListBox list;
  list.resize(200, 300);
  list.show();
  int n = 0;
  QObject::connect(&list, &ListBox::user_clicked, [&] { ++n; });

  list.addItems({"a", "b", "c"});
  EXPECT_EQ(list.item_index(), -1);
  list.set_item_index(2);
  EXPECT_EQ(list.item_index(), 2);
  EXPECT_TRUE(list.item(2)->isSelected());
  list.setCurrentRow(0);
  list.set_item_index(7);
  EXPECT_EQ(list.item_index(), -1);
  EXPECT_TRUE(list.selectedItems().isEmpty());
  EXPECT_EQ(n, 0);

  auto item_centre = [&](int row) { return list.visualItemRect(list.item(row)).center(); };
  click(list.viewport(), item_centre(1));
  EXPECT_EQ(list.item_index(), 1);
  EXPECT_EQ(n, 1);
  click(list.viewport(), item_centre(1));
  EXPECT_EQ(n, 2) << "a click on the current item counts too";
  // This point in the viewport lies below the three rows and hits no item.
  click(list.viewport(), QPoint(100, 290));  // below the items
  EXPECT_EQ(n, 2);

  key(&list, Qt::Key_Down);
  EXPECT_EQ(list.item_index(), 2);
  EXPECT_EQ(n, 3);
  // Down on the last row moves nothing and counts nothing, but Down from row 1 to 2 counted.
  key(&list, Qt::Key_Down);  // at the end: nothing moves
  EXPECT_EQ(n, 3);

  list.clear();
  list.addItems({"x", "y"});
  list.set_item_index(0);
  EXPECT_EQ(n, 3);
}

// setText("") on an empty edit and a repeated setText("abc") fire nothing. Typing "d" fires with
// "abcd". The first clear fires with "", and the second fires nothing.
TEST(WidgetsTest, EditChangeEventWhenTheTextReallyChanges) {
  Edit edit;
  edit.show();
  QStringList seen;
  QObject::connect(&edit, &Edit::changed, [&] { seen.append(edit.text()); });
  edit.setText("");
  edit.setText("abc");
  edit.setText("abc");
  key(&edit, Qt::Key_D, Qt::NoModifier, "d");
  edit.clear();
  edit.clear();
  EXPECT_EQ(seen, QStringList({"abc", "abcd", ""}));
}

// Positions outside the range are pulled to its nearer end: 5000 becomes 2000 and -1 becomes 10.
TEST(WidgetsTest, UpDownKeepsItsPositionInRangeAndShowsItInItsEdit) {
  UpDown ud;
  Edit e;
  ud.set_range(10, 2000);
  EXPECT_EQ(ud.position(), 10) << "a new range brings the position in";
  ud.set_associate(&e);
  EXPECT_EQ(e.text(), "10");
  ud.set_position(30);
  EXPECT_EQ(e.text(), "30");
  ud.set_position(5000);
  EXPECT_EQ(ud.position(), 2000);
  ud.set_position(-1);
  EXPECT_EQ(ud.position(), 10);

  e.setFocus();
  e.selectAll();
  // selectAll makes the first key replace "10". After 7 and 5 the edit reads 75, which is within
  // 10..2000.
  key(&e, Qt::Key_7, Qt::NoModifier, "7");
  key(&e, Qt::Key_5, Qt::NoModifier, "5");
  EXPECT_EQ(ud.position(), 75) << "a number typed within the range";
  key(&e, Qt::Key_0, Qt::NoModifier, "0");
  EXPECT_EQ(ud.position(), 750);
  key(&e, Qt::Key_0, Qt::NoModifier, "0");
  EXPECT_EQ(ud.position(), 750) << "7500 is out of range";

  // With range 1..10 and position 9, the first up click reaches 10 and the second stays there. The
  // edit follows.
  ud.set_range(1, 10);
  ud.set_position(9);
  ud.show();
  auto arrows = ud.findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  // The two arrow buttons are told apart by arrowType, not by their order.
  QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
  click(up);
  click(up);
  EXPECT_EQ(ud.position(), 10);
  EXPECT_EQ(e.text(), "10");
}

}  // namespace
