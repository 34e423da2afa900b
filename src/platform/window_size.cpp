/*
 * Reads window lengths from settings text and applies them to a window, bounded by the screen it
 * is on.
 */
#include "platform/window_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace platform {

int f_stored_length(const QString& text, int fallback) {
  bool ok = false;
  const int length = text.trimmed().toInt(&ok);
  // For example, " 640 " gives 640, while "0", "-5", "abc" or an empty text gives the fallback.
  return ok && length > 0 ? length : fallback;
}

void s_resize_on_screen(QWidget* window, int width, int height) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QSize most = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  // Capping the minimum to the screen keeps clamp's lower bound at or below its upper bound. A
  // 2000×100 minimum on a 1920×1040 area gives 1920×100.
  const QSize least = window->minimumSize().expandedTo(QSize(1, 1)).boundedTo(most);
  window->resize(std::clamp(width, least.width(), most.width()),
                 std::clamp(height, least.height(), most.height()));
}

}  // namespace platform
