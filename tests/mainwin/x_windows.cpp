#include "mainwin/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace testing_support {

namespace {

Display* f_display(void* display) { return static_cast<Display*>(display); }

// A window listed by XQueryTree may be gone by the next request (the toolkit makes its windows
// anew): the request then fails and its caller sees "no such window". Xlib's own handler would
// end the whole test program instead.
int f_error_ignored(Display*, XErrorEvent*) { return 0; }

}  // namespace

XDisplay::XDisplay(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  XSetErrorHandler(f_error_ignored);
}

XDisplay::~XDisplay() {
  if (display_ != nullptr) XCloseDisplay(f_display(display_));
}

namespace {

// The first window at or below `window` that has WM_STATE, which a window manager sets on the
// windows it manages and frames; 0 when none has (no manager runs).
Window f_managed(Display* d, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, window, XInternAtom(d, "WM_STATE", False), 0, 0, False, AnyPropertyType, &type,
                     &format, &items, &left, &data);
  if (data != nullptr) XFree(data);
  if (type != None) return window;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window managed = 0;
  if (XQueryTree(d, window, &root, &parent, &children, &count) != 0)
    for (unsigned int i = 0; i < count && managed == 0; ++i) managed = f_managed(d, children[i]);
  if (children != nullptr) XFree(children);
  return managed;
}

}  // namespace

std::vector<unsigned long> XDisplay::f_shown_windows() {
  Display* d = f_display(display_);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<unsigned long> shown;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return shown;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
      // Under a window manager the root's children are its frames.
      const Window managed = f_managed(d, children[i]);
      shown.push_back(managed != 0 ? managed : children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  return shown;
}

long XDisplay::f_window_pid(unsigned long window) {
  Display* d = f_display(display_);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  long pid = 0;
  if (XGetWindowProperty(d, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                         &data) == Success &&
      data != nullptr && items == 1 && format == 32)
    pid = *reinterpret_cast<long*>(data);
  if (data != nullptr) XFree(data);
  return pid;
}

unsigned long XDisplay::f_cover() {
  Display* d = f_display(display_);
  const int screen = DefaultScreen(d);
  const Window cover = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, DisplayWidth(d, screen),
                                           DisplayHeight(d, screen), 0, 0, WhitePixel(d, screen));
  XMapRaised(d, cover);
  XSync(d, False);
  return cover;
}

namespace {

// Sends `to` the client message `type` about `window`, with `first` and the current time as its
// data, and waits until the server has.
void s_message_send(Display* d, Window to, Window window, const char* type, long first, long mask) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, type, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, to, False, mask, &event);
  XSync(d, False);
}

}  // namespace

void XDisplay::s_close(unsigned long window) {
  Display* d = f_display(display_);
  s_message_send(d, window, window, "WM_PROTOCOLS", XInternAtom(d, "WM_DELETE_WINDOW", False), NoEventMask);
}

std::string XDisplay::f_window_title(unsigned long window) {
  Display* d = f_display(display_);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &items, &left,
                         &data) == Success &&
      data != nullptr && format == 8)
    title.assign(reinterpret_cast<const char*>(data), items);
  if (data != nullptr) XFree(data);
  return title;
}

bool XDisplay::f_window_manager_runs() {
  Display* d = f_display(display_);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                     XA_WINDOW, &type, &format, &items, &left, &data);
  if (data != nullptr) XFree(data);
  return type == XA_WINDOW && items == 1;
}

void XDisplay::s_activate(unsigned long window) {
  Display* d = f_display(display_);
  // Asked for by the user, through a pager (2): no manager refuses it as a theft of the focus.
  s_message_send(d, DefaultRootWindow(d), window, "_NET_ACTIVE_WINDOW", 2,
                 SubstructureRedirectMask | SubstructureNotifyMask);
}

void XDisplay::s_minimize(unsigned long window) {
  Display* d = f_display(display_);
  XIconifyWindow(d, window, DefaultScreen(d));
  XSync(d, False);
}

void XDisplay::s_key(unsigned long window, const char* key, bool control) {
  Display* d = f_display(display_);
  XSetInputFocus(d, window, RevertToParent, CurrentTime);
  XSync(d, False);
  for (const int type : {KeyPress, KeyRelease}) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = d;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(d);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.state = control ? ControlMask : 0;
    event.xkey.keycode = XKeysymToKeycode(d, XStringToKeysym(key));
    XSendEvent(d, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }
  XSync(d, False);
}

}  // namespace testing_support
