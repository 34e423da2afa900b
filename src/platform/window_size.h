// Window sizes that come from the settings file.
#pragma once

class QString;
class QWidget;

namespace platform {

// A window length stored as decimal text: the number when it is a whole number above 0 (blanks
// around it allowed), else `fallback`. An unreadable or damaged setting then opens the window at
// its default size instead of a size no one can see.
int f_stored_length(const QString& text, int fallback);

// Resizes a top-level window to a stored size, held within the screen's available area and no
// smaller than the window's own minimum: a stored size is outside input, and a huge one would
// ask for a backing store no machine has.
void s_resize_on_screen(QWidget* window, int width, int height);

}  // namespace platform
