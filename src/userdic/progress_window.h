// The progress window of the long user-dictionary operations: opened with a caption and the
// number of items, stepped once per item and repainted at once, then closed. The work runs on the
// user-interface thread; the steps take the window system's events for the window (never the
// user's input) so that it is painted at all.
#pragma once

#include <QString>

void s_progress_open(const QString& caption, int n);
// Counter "i/n" and the bar one step on.
void s_progress_step(int i, int n);
void s_progress_close();
