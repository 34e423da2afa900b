// The progress window of the long user-dictionary operations: opened with a caption and the
// number of items, stepped once per item, then closed. The work runs on the user-interface
// thread; the steps take the window system's events for the window (never the user's input) and
// repaint it, at the first and the last step and at most every 100 ms between (by
// platform::clock()).
#pragma once

#include <QString>

#include "data/main_state.h"

// Whether the window can be painted while the work runs. The toolkit paints large areas on
// threads of a pool of its own and waits for them, for good when one could not be started (an
// address-space limit, too many threads). The first call starts the pool's threads and keeps them
// for the rest of the run, so that no paint starts one; when they cannot be started it says so,
// in the interface language, and gives false: the caller then starts no work and changes nothing.
bool f_progress_ready(const data::MainState& m);

void s_progress_open(const QString& caption, int n);
// Counter "i/n" and the bar one step on; step n is the last.
void s_progress_step(int i, int n);
void s_progress_close();

// The window open for the scope's life, closed however the work ends (memory running out too).
class ProgressShown {
 public:
  ProgressShown(const QString& caption, int n) { s_progress_open(caption, n); }
  ~ProgressShown() { s_progress_close(); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;
};
