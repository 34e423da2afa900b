// Whether a program of the toolkit can show its windows at all. Without a display the toolkit
// ends the program with an abort and a hint to reinstall it; a start asks here first and says
// what to do instead. QtCore only, so that the updater shares it.
#pragma once

#include <QString>
#include <memory>

struct xcb_connection_t;

namespace platform {

struct XConnectionClose {
  void operator()(xcb_connection_t* connection) const;
};

// What the check found.
// `line`: the one line to print when neither an X display (DISPLAY) nor a Wayland one
// (WAYLAND_DISPLAY) is named, the X display named cannot be reached, its server does not answer
// within a few seconds (stopped, or something else that takes connections and never speaks), or
// its server refuses this program (the line then gives the server's reason, which the X library
// is kept from printing itself), saying how to start the program under a virtual display; empty
// otherwise. A platform the user chose (QT_QPA_PLATFORM, or "-platform"/"--platform" among the
// arguments) is left to the toolkit: offscreen needs no display, and a display it cannot reach
// the toolkit names.
// `connection`: the one connection the check made to the X display, when it was let in. Keep it
// until the application object has made the toolkit's own: where the program is the server's
// only client (a bare virtual display), closing the last connection makes the server reset, and
// drops a connection made meanwhile.
struct DisplayCheck {
  QString line;
  std::unique_ptr<xcb_connection_t, XConnectionClose> connection;
};

// argv[0] is the program as it was started and argv[1..] its arguments, named in the line as the
// command to run.
DisplayCheck f_display_check(int argc, const char* const* argv);

}  // namespace platform
