/*
 * Provides a bare main window holding one page view, a copier of page files, and a timer from a
 * caller's action to that view's load-finished signal. The timer runs a local event loop that ends
 * on the signal or after a ten-second single-shot timeout.
 */
#include "floor_view.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <chrono>

#include "platform/page_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLoadTimeoutMs = 10000;

double f_ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

FloorWindow::FloorWindow(const QString& root) : view_(new platform::PageView) {
  view_->set_root(root);
  setCentralWidget(view_);
  resize(800, 600);
}

double f_until_loaded_ms(platform::PageView* view, const std::function<void()>& start, double* start_ms) {
  QEventLoop loop;
  bool done = false, ok = false;
  Clock::time_point end;
  // The end time is taken inside the handler, so leaving the event loop is not counted.
  const auto c = QObject::connect(view, &platform::PageView::load_finished, &loop, [&](bool result) {
    end = Clock::now();
    done = true;
    ok = result;
    loop.quit();
  });
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  timeout.start(kLoadTimeoutMs);

  const Clock::time_point begin = Clock::now();
  start();
  if (start_ms) *start_ms = f_ms(Clock::now() - begin);
  // If `start` already raised the signal synchronously, exec is skipped, because a quit issued
  // before exec would not end it.
  if (!done) loop.exec();
  QObject::disconnect(c);
  if (!done || !ok) return -1;
  return f_ms(end - begin);
}

bool s_pages_copy(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  for (const QString& name : QDir(from).entryList({QStringLiteral("*.htm")}, QDir::Files)) {
    const QString target = QDir(to).filePath(name);
    QFile::remove(target);
    if (!QFile::copy(QDir(from).filePath(name), target)) return false;
  }
  return true;
}
