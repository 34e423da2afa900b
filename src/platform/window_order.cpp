#include "platform/window_order.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace platform {

namespace {

// Menus, tooltips and the like close by themselves and stand in no order.
bool f_ordered_window(const QObject* o) {
  if (!o->isWidgetType()) return false;
  const auto* w = static_cast<const QWidget*>(o);
  const Qt::WindowType type = w->windowType();
  return w->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

}  // namespace

WindowOrder::WindowOrder() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
}

bool WindowOrder::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The program lowers none of its windows, so a change of a window's place is a raise.
  if ((type == QEvent::Show || type == QEvent::ZOrderChange || type == QEvent::WindowActivate) &&
      f_ordered_window(watched)) {
    auto* w = static_cast<QWidget*>(watched);
    order_.removeIf([](const QPointer<QWidget>& o) { return o.isNull(); });
    const qsizetype was = order_.indexOf(w);
    // A minimised window comes to the front of nothing; it keeps its place until it is restored.
    if (was >= 0 && w->isMinimized()) return false;
    if (was >= 0) order_.remove(was);
    qsizetype place = order_.size();
    // A window made active while one that stood above it is minimised (a window manager makes the
    // next window active when the user minimises one) does not pass that one, which comes back
    // where it stood.
    if (type == QEvent::WindowActivate && was >= 0) {
      for (qsizetype i = was; i < order_.size() && place == order_.size(); ++i)
        if (order_[i]->isMinimized()) place = i;
    }
    order_.insert(place, w);
  }
  return false;
}

QList<QWidget*> WindowOrder::f_above(const QWidget* window) const {
  QList<QWidget*> above;
  if (window == nullptr || !window->isVisible()) return above;
  bool found = false;
  for (const QPointer<QWidget>& w : order_) {
    if (found && !w.isNull() && w->isVisible() && !w->isMinimized()) above.append(w.data());
    found = found || w == window;
  }
  return above;
}

bool WindowOrder::f_shown_once(const QWidget* window) const {
  return std::any_of(order_.begin(), order_.end(),
                     [window](const QPointer<QWidget>& w) { return w == window; });
}

}  // namespace platform
