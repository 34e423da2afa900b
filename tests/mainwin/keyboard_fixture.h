// A fixture for the screen keyboard's tests: the nine windows started on an empty installation
// with a chosen stored keyboard page, and the user's actions on the keyboard delivered as the
// window system would deliver them.
#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <vector>

#include "main_window_fixture.h"
#include "mainwin/keyboard_window.h"
#include "platform/widgets.h"

class KeyboardTest : public MainWindowTest {
 protected:
  // Starts the windows with `keyboard_page` stored as the keyboard page state (none: the
  // default), and shows the keyboard so that its tabs can be clicked.
  void s_start(const QString& keyboard_page = QString()) {
    s_installed();
    if (!keyboard_page.isEmpty()) s_store("Keyboard", keyboard_page);
    f = &f_start();
    k = fKeyboard;
    k->show();
  }

  QPushButton* f_key(const char* name) const {
    auto* key = k->findChild<QPushButton*>(QLatin1StringView(name));
    EXPECT_NE(key, nullptr) << name;
    return key;
  }

  // The user picks `page` on the keyboard's tab bar.
  void s_pick(QWidget* page) const {
    QTabBar* bar = k->PageControl1->tabBar();
    const QPoint pos = bar->tabRect(k->PageControl1->indexOf(page)).center();
    const QPointF global = bar->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    ASSERT_EQ(k->PageControl1->currentWidget(), page);
  }

  // The mouse enters `key`.
  static void s_enter(QWidget* key) {
    const QPointF pos(1, 1);
    QEnterEvent enter(pos, pos, key->mapToGlobal(pos));
    QApplication::sendEvent(key, &enter);
  }

  // Clicks every key of a page in table order on an empty input box; the text they typed.
  QString f_typed(const std::vector<KeyButton*>& keys) const {
    f->eInput->clear();
    for (KeyButton* key : keys) key->click();
    return f->eInput->text();
  }

  static QString f_labels(const std::vector<KeyButton*>& keys, size_t count) {
    QString labels;
    for (size_t i = 0; i < count; ++i) labels += keys[i]->text();
    return labels;
  }

  TfMain* f = nullptr;
  TfKeyboard* k = nullptr;
};
