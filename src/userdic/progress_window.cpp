#include "userdic/progress_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "userdic/dic_windows.h"

namespace {

// A window shown while the work holds the interface's thread is not painted until the window
// system's events for it are taken: its first step takes them, and later steps every so often,
// so that a window covered and uncovered meanwhile is painted again. Input waits for the end.
constexpr qint64 kEventsEveryMs = 100;
QElapsedTimer events_taken;

void s_window_events_take() {
  if (events_taken.isValid() && events_taken.elapsed() < kEventsEveryMs) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
  events_taken.start();
}

}  // namespace

void s_progress_open(const QString& caption, int n) {
  if (f_progress == nullptr) return;
  f_progress->setWindowTitle(caption);
  f_progress->ProgressBar1->setRange(0, n);
  f_progress->ProgressBar1->setValue(0);
  f_progress->Label1->setText(QStringLiteral("0/") + QString::number(n));
  f_progress->show();
  events_taken.invalidate();
}

void s_progress_step(int i, int n) {
  if (f_progress == nullptr) return;
  f_progress->Label1->setText(QString::number(i) + QStringLiteral("/") + QString::number(n));
  f_progress->ProgressBar1->setValue(f_progress->ProgressBar1->value() + 1);
  s_window_events_take();
  f_progress->repaint();
}

void s_progress_close() {
  if (f_progress != nullptr) f_progress->hide();
}
