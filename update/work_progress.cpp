/*
 * Keeps one run's progress in a file-level record that the constructor creates and the destructor
 * frees, so that s_work_progress_add, called from any read, counts into it without a handle.
 */
#include "work_progress.h"

#include <QElapsedTimer>
#include <utility>

int g_work_progress_delay_ms = 1000;
int g_work_progress_step_ms = 200;

namespace {

struct TWork {
  std::function<void(qint64)> show;
  QElapsedTimer started;
  qint64 bytes = 0;
  qint64 shown_at = -1;  // milliseconds after the start; -1 before the first showing
};

TWork* g_work = nullptr;

}  // namespace

TWorkProgress::TWorkProgress(std::function<void(qint64 bytes)> show) {
  g_work = new TWork{std::move(show), QElapsedTimer(), 0, -1};
  g_work->started.start();
}

TWorkProgress::~TWorkProgress() {
  delete g_work;
  g_work = nullptr;
}

void s_work_progress_add(qint64 bytes) {
  if (g_work == nullptr) return;
  g_work->bytes += bytes;
  const qint64 now = g_work->started.elapsed();
  // With a delay of 1000 and a step of 200, adds at 900, 1100 and 1250 ms show only at 1100, and
  // the next showing comes at 1300 or later.
  if (now < g_work_progress_delay_ms) return;
  if (g_work->shown_at >= 0 && now - g_work->shown_at < g_work_progress_step_ms) return;
  g_work->shown_at = now;
  if (g_work->show) g_work->show(g_work->bytes);
}
