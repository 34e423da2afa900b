#include "userdic/progress_window.h"

#include <QCoreApplication>
#include <QDateTime>

#include "platform/clock.h"
#include "userdic/dic_windows.h"

namespace {

// A window shown while the work holds the interface's thread is not painted until the window
// system's events for it are taken. A step takes them and paints the window at its first step,
// at its last, and otherwise when 100 ms have passed since the last paint: a window covered and
// uncovered meanwhile is painted again, a paint per step would cost more than many of the steps,
// and the last counter stays shown until the window closes. Input waits for the end.
constexpr qint64 kPaintEveryMs = 100;
QDateTime painted;  // invalid until the first step after the window opened
// The bar's position, put on the bar when the window is painted: the bar repaints itself at once
// whenever its value changes what it shows.
int bar = 0;

bool f_paint_due(int i, int n) {
  if (i >= n || !painted.isValid()) return true;
  const qint64 since = painted.msecsTo(platform::clock().now());
  return since >= kPaintEveryMs || since < 0;  // a clock set back
}

}  // namespace

void s_progress_open(const QString& caption, int n) {
  if (f_progress == nullptr) return;
  f_progress->setWindowTitle(caption);
  f_progress->ProgressBar1->setRange(0, n);
  f_progress->ProgressBar1->setValue(0);
  f_progress->Label1->setText(QStringLiteral("0/") + QString::number(n));
  f_progress->show();
  painted = QDateTime();
  bar = 0;
}

void s_progress_step(int i, int n) {
  if (f_progress == nullptr) return;
  f_progress->Label1->setText(QString::number(i) + QStringLiteral("/") + QString::number(n));
  ++bar;
  if (!f_paint_due(i, n)) return;
  f_progress->ProgressBar1->setValue(f_progress->ProgressBar1->minimum() + bar);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
  f_progress->repaint();
  painted = platform::clock().now();
}

void s_progress_close() {
  if (f_progress != nullptr) f_progress->hide();
}
