// The progress window of the long user-dictionary operations: opened with a caption and the
// number of items, stepped once per item, then closed. The work runs on the user-interface
// thread; the steps take the window system's events for the window (never the user's input) and
// repaint it, at the first and the last step and at most every 100 ms between (by
// platform::clock()).
#pragma once

#include <QString>

void s_progress_open(const QString& caption, int n);
// Counter "i/n" and the bar one step on; step n is the last.
void s_progress_step(int i, int n);
void s_progress_close();
