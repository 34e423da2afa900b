// Whether a program of the toolkit can show its windows at all. Without a display the toolkit
// ends the program with an abort and a hint to reinstall it; a start asks here first and says
// what to do instead. QtCore only, so that the updater shares it.
#pragma once

#include <QString>

namespace platform {

// The one line to print when neither an X display (DISPLAY) nor a Wayland one (WAYLAND_DISPLAY)
// is named, or the X display named cannot be reached, saying how to start the program under a
// virtual display; empty otherwise. The X display is tried with one connection. A platform
// the user chose (QT_QPA_PLATFORM, or "-platform"/"--platform" among the arguments) is left to
// the toolkit: offscreen needs no display, and a display it cannot reach the toolkit names.
// argv[0] is the program as it was started, named in the line as the command to run.
QString f_no_display_line(int argc, const char* const* argv);

}  // namespace platform
