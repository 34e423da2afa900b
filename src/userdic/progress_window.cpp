#include "userdic/progress_window.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSemaphore>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "data/lang_msg.h"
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

// The pool's threads kept for painting, started at once: a paint hands work to at most this many,
// the rest waits in the pool's queue. Painting needs little stack.
constexpr int kPaintThreads = 2;
constexpr uint kPaintStack = 2 * 1024 * 1024;
constexpr int kThreadStartMs = 10000;
bool paint_threads_kept = false;

// Whether kPaintThreads threads of the paint threads' size can be had at once. A thread the pool
// fails to start is never reported and never ends: the pool (and with it the program's exit) would
// wait for it for good, so threads the system refuses are found out here, before the pool tries.
// Plain threads that do nothing: a thread that allocates as it starts ends the program when memory
// runs out. A joinable thread keeps its stack until it is joined, so all of them hold theirs at once.
bool f_paint_threads_possible() {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, kPaintStack);
  std::vector<pthread_t> threads;
  threads.reserve(kPaintThreads);
  for (int i = 0; i < kPaintThreads; ++i) {
    pthread_t thread;
    if (pthread_create(
            &thread, &attr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
      break;
    threads.push_back(thread);
  }
  pthread_attr_destroy(&attr);
  for (const pthread_t thread : threads) pthread_join(thread, nullptr);
  return threads.size() == static_cast<std::size_t>(kPaintThreads);
}

// Starts kPaintThreads threads of the toolkit's pool, each held until all run, so that each is a
// thread of its own, and keeps them: with no expiry, and no more allowed, the pool starts no
// other. True when all of them ran.
bool f_paint_threads_keep() {
  if (!f_paint_threads_possible()) return false;
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setStackSize(kPaintStack);
  pool->setExpiryTimeout(-1);
  if (pool->maxThreadCount() < kPaintThreads) pool->setMaxThreadCount(kPaintThreads);
  // Shared with the threads, which may outlive a wait that gave up.
  struct Barrier {
    QSemaphore started;
    QSemaphore go;
  };
  const auto barrier = std::make_shared<Barrier>();
  for (int i = 0; i < kPaintThreads; ++i)
    pool->start([barrier] {
      barrier->started.release();
      barrier->go.acquire();
    });
  const bool all = barrier->started.tryAcquire(kPaintThreads, kThreadStartMs);
  barrier->go.release(kPaintThreads);
  if (all) pool->setMaxThreadCount(kPaintThreads);
  return all;
}

}  // namespace

bool f_progress_ready(const data::MainState& m) {
  if (paint_threads_kept) return true;
  paint_threads_kept = f_paint_threads_keep();
  if (paint_threads_kept) return true;
  data::f_lang_msg(
      m, 0,
      QStringLiteral("The progress window cannot be shown: the system could not start the "
                     "threads it is painted with (memory or threads ran out). Nothing was "
                     "changed."),
      QString(),
      QStringLiteral("システムが描画用のスレッドを開始できなかったため(メモリまたはスレッドの不足)、"
                     "進行状況ウィンドウを表示できません。何も変更していません。"),
      QString());
  return false;
}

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
