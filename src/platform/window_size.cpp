#include "platform/window_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

void s_resize_on_screen(QWidget* window, int width, int height) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QSize most = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  const QSize least = window->minimumSize().expandedTo(QSize(1, 1)).boundedTo(most);
  window->resize(std::clamp(width, least.width(), most.width()),
                 std::clamp(height, least.height(), most.height()));
}

}  // namespace platform
