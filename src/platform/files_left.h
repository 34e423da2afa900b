// A window the toolkit paints while this process can open no more files hangs for good, shown
// but never painted: the X server hands the toolkit each window's image memory as a file, and a
// reply whose file cannot be taken is waited for forever. A box that tells of a failure would hang
// so, and its text would never be read; once the files have run out, nothing else can be saved
// either. So before a box is shown, a process that has run out of files says on standard error
// what the box would have said, and that it ends, and ends.
#pragma once

#include <QString>

namespace platform {

// 0 when this process can open `count` more files now; otherwise why it cannot (EMFILE when it
// has used up its own limit, ENFILE the system's).
int f_files_short(int count);

// Returns when a box can be shown; otherwise writes `text` and why nelvo ends on standard error
// and ends the process with status 1.
void s_box_shown_or_end(const QString& text);

}  // namespace platform
