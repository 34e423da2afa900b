// The order in which the program's own windows last came to the front, as the program saw it:
// a window comes to the front when it is shown, raised, or made active. On a bare X server only
// programs restack windows, and under a window manager a window the user picks is raised as it is
// made active, so this is the order the windows stand in, without asking the window system. A
// minimised window keeps its place: a window below it that is made active meanwhile stays below it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class WindowOrder : public QObject {
 public:
  // Watches the application's top-level windows from now on.
  WindowOrder();

  // The shown, not minimised windows that came to the front after `window`, bottom first; none
  // when `window` is not shown.
  QList<QWidget*> f_above(const QWidget* window) const;

  // Whether `window` has been shown since the watch began, whether or not it is still shown.
  bool f_shown_once(const QWidget* window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QPointer<QWidget>> order_;  // bottom first
};

}  // namespace platform
