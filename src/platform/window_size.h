// Window sizes that come from the settings file.
#pragma once

class QWidget;

namespace platform {

// Resizes a top-level window to a stored size, held within the screen's available area and no
// smaller than the window's own minimum: a stored size is outside input, and a huge one would
// ask for a backing store no machine has.
void s_resize_on_screen(QWidget* window, int width, int height);

}  // namespace platform
