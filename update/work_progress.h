// How far a run's long work has come: the reads of the files it hashes and copies add the bytes
// they go through here, and once the work has taken longer than a moment the window is told, now
// and then, so that a run over large files shows its window and a moving figure instead of
// nothing at all. Work that ends within the moment tells nothing.
#pragma once

#include <QtGlobal>
#include <functional>

// How long work may run before it is shown, and how often it is shown after; a test sets both to
// 0 to see every step of a run's progress.
extern int g_work_progress_delay_ms;
extern int g_work_progress_step_ms;

// Counts the bytes of one run's work for the life of the object, telling `show` the bytes gone
// through so far (see above). One at a time.
class TWorkProgress {
 public:
  explicit TWorkProgress(std::function<void(qint64 bytes)> show);
  ~TWorkProgress();
  TWorkProgress(const TWorkProgress&) = delete;
  TWorkProgress& operator=(const TWorkProgress&) = delete;
};

// Adds `bytes` gone through to the work under way; nothing when none is.
void s_work_progress_add(qint64 bytes);
