/*
 * Gives the window's menu bar a proxy style that draws the selected bar item sunken while the bar
 * has keyboard focus. It also adds an F10 shortcut that activates the bar's first menu and marks
 * that menu's first enabled, visible, non-separator item.
 */
#include "platform/menu_bar_keys.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace {

class KeyboardPlaceStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Only a selected bar item drawn while the bar itself holds focus is changed, and on a copy,
    // so the caller's option is left as it was.
    if (element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) && widget != nullptr &&
        widget->hasFocus()) {
      QStyleOptionMenuItem marked(*item);
      marked.state |= State_Sunken;
      QProxyStyle::drawControl(element, &marked, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

void s_menu_bar_keys(QMainWindow& window) {
  QMenuBar* bar = window.menuBar();
  auto* style = new KeyboardPlaceStyle;
  // setStyle takes no ownership, so the bar, as the style's parent, deletes it.
  style->setParent(bar);
  bar->setStyle(style);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  QObject::connect(f10, &QShortcut::activated, bar, [bar] {
    const QList<QAction*> menus = bar->actions();
    // A bar without menus has nothing to open.
    if (menus.isEmpty()) return;
    bar->setActiveAction(menus.first());  // the bar opens no disabled menu
    // Its first item marked, as a menu the arrow keys open has it.
    if (QMenu* menu = menus.first()->menu())
      for (QAction* item : menu->actions())
        if (item->isEnabled() && item->isVisible() && !item->isSeparator()) {
          menu->setActiveAction(item);
          break;
        }
  });
}
