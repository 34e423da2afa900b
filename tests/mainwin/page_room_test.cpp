// The pages a user opens, at the window's size after a first start, in both interface
// languages: every control shows whole, none covers another, and none lies beyond what the
// page can scroll to.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <cstdlib>

#include "mainwin/main_window_fixture.h"
#include "mainwin/program_options.h"
#include "platform/font_aliases.h"
#include "platform/widgets.h"

namespace {

// The faces the program names resolve as they do for nelvo, through its alias file; this must
// happen before the first font is looked up, so before main().
const bool kFontAliases = setenv("FONTCONFIG_FILE", NELVO_FONT_ALIASES, 0) == 0;

bool f_inside_composite(const QWidget* w, const QWidget* page) {
  for (const QWidget* p = w->parentWidget(); p != nullptr && p != page; p = p->parentWidget()) {
    if (qobject_cast<const platform::UpDown*>(p) || qobject_cast<const QTabBar*>(p) ||
        qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QListWidget*>(p))
      return true;
  }
  return false;
}

// The controls of the page the user sees: buttons, edits, memos, lists, labels, up-downs.
QList<QWidget*> f_controls(QWidget* page) {
  QList<QWidget*> controls;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(page->window()) || f_inside_composite(w, page)) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QListWidget*>(w) ||
        qobject_cast<platform::UpDown*>(w) ||
        (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty()))
      controls << w;
  }
  return controls;
}

QString f_name(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  if (auto* label = qobject_cast<const QLabel*>(w)) return "label \"" + label->text() + "\"";
  return w->metaObject()->className();
}

// The area a control may use: its scroll area's content, or the window.
const QWidget* f_room(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
    if (auto* scroll = qobject_cast<const QScrollArea*>(p)) return scroll->widget();
  }
  return w->window();
}

// Lists what is wrong with the controls of `page` as it is shown now.
QStringList f_room_faults(QWidget* page) {
  QStringList faults;
  const QList<QWidget*> controls = f_controls(page);
  if (controls.isEmpty()) faults << "no control shown";
  for (QWidget* c : controls) {
    const QString name = f_name(c);
    const QSize hint = c->sizeHint();
    if (qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QListWidget*>(c)) {
      const int lines = c->height() / c->fontMetrics().lineSpacing();
      if (lines < 3) faults << name + QString(" shows %1 lines").arg(lines);
    } else if (auto* label = qobject_cast<QLabel*>(c); label && label->wordWrap()) {
      if (c->height() < label->heightForWidth(c->width())) faults << name + " is cut";
    } else {
      if (c->height() < hint.height())
        faults << name + QString(" is %1 px high of %2").arg(c->height()).arg(hint.height());
      if (!qobject_cast<QLineEdit*>(c) && c->width() < hint.width())
        faults << name + QString(" is %1 px wide of %2").arg(c->width()).arg(hint.width());
    }
    const QWidget* room = f_room(c);
    const QRect in_room(c->mapTo(room, QPoint(0, 0)), c->size());
    if (!room->rect().contains(in_room)) faults << name + " lies outside its page";
  }
  for (qsizetype i = 0; i < controls.size(); ++i) {
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      const QWidget* a = controls[i];
      const QWidget* b = controls[j];
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      const QRect ra(a->mapTo(page->window(), QPoint(0, 0)), a->size());
      const QRect rb(b->mapTo(page->window(), QPoint(0, 0)), b->size());
      if (ra.intersects(rb)) faults << f_name(a) + " overlaps " + f_name(b);
    }
  }
  // Scrolling sideways to reach a control is not what a user expects of a page.
  QList<QScrollArea*> scrolls = page->findChildren<QScrollArea*>();
  for (QWidget* p = page->parentWidget(); p != nullptr; p = p->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(p)) scrolls << scroll;
  }
  for (QScrollArea* scroll : scrolls) {
    if (scroll->isVisibleTo(page->window()) && scroll->widget()->width() > scroll->viewport()->width())
      faults << "the page is wider than the window";
  }
  return faults;
}

void s_settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class PageRoom : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(kFontAliases);
    saved_font_ = QApplication::font();
    platform::use_form_font();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    QApplication::setFont(saved_font_);
  }
  TfMain& f_shown(int language) {
    s_installed();
    TfMain& f = f_start();
    (language == 0 ? f.rbDispMode0 : f.rbDispMode1)->setChecked(true);
    f.show();
    s_settle();
    return f;
  }
  QFont saved_font_;
};

TEST_F(PageRoom, EveryMaintenanceSheetShowsItsControlsWhole) {
  for (int language : {1, 0}) {
    TfMain& f = f_shown(language);
    s_maintenance_open(f);
    f.PageControl2->setCurrentWidget(f.ts_mainte);
    for (int i = 0; i < f.PageControl4->count(); ++i) {
      f.PageControl4->setCurrentIndex(i);
      s_settle();
      const QStringList faults = f_room_faults(f.PageControl4->widget(i));
      EXPECT_TRUE(faults.isEmpty()) << "language " << language << ", "
                                    << f.PageControl4->tabText(i).toStdString() << ":\n"
                                    << faults.join("\n").toStdString();
    }
    windows.reset();
  }
}

TEST_F(PageRoom, TheSettingsPagesFitTheWindow) {
  for (int language : {1, 0}) {
    TfMain& f = f_shown(language);
    f.Settings1Click();
    QTabBar* tabs = f.PageControl5->tabBar();
    s_settle();
    // Side by side, with no scroll arrows that hide a tab: with the first tab current the last
    // one ends within the page control.
    EXPECT_LT(tabs->tabRect(tabs->count() - 1).right(), f.PageControl5->width())
        << "language " << language << ": the tabs do not fit";
    for (int i = 0; i < f.PageControl5->count(); ++i) {
      f.PageControl5->setCurrentIndex(i);
      s_settle();
      const std::string where =
          "language " + std::to_string(language) + ", " + f.PageControl5->tabText(i).toStdString();
      QWidget* page = f.PageControl5->widget(i);
      const QStringList faults = f_room_faults(page);
      EXPECT_TRUE(faults.isEmpty()) << where << ":\n" << faults.join("\n").toStdString();
      // The general settings fit without scrolling; the sound exercise's long page may scroll.
      if (page != f.ts_set1) {
        const QScrollArea* scroll = page->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << where << ": the page scrolls";
      }
    }
    EXPECT_EQ(f.m_ud_reset->verticalScrollBar()->maximum(), 0)
        << "language " << language << ": the memo is cut";
    windows.reset();
  }
}

}  // namespace
