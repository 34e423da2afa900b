// A plain look at an X server's windows, for tests that check what came to the front: the
// top-level windows in their stacking order, and a window of the test's own to cover others with.
// Kept apart from Qt, whose names the X headers' macros would clash with.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class XDisplay {
 public:
  // Connects to `display` (":N"); ok() tells whether it could.
  explicit XDisplay(const std::string& display);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  bool ok() const { return display_ != nullptr; }

  // The shown top-level windows, bottom first, as the server stacks them; under a window manager,
  // the windows its frames hold, in the frames' order.
  std::vector<unsigned long> f_shown_windows();
  // The process that made `window`, as it said in _NET_WM_PID; 0 when it did not.
  long f_window_pid(unsigned long window);
  // Makes a window over the whole screen, on top of every other, and waits until the server has.
  unsigned long f_cover();
  // Asks `window` to close, as a window manager's close button does.
  void s_close(unsigned long window);
  // The title `window` gives itself (_NET_WM_NAME, UTF-8); empty when it gives none.
  std::string f_window_title(unsigned long window);
  // Whether a window manager runs on the display (it names itself on the root window).
  bool f_window_manager_runs();
  // Asks the window manager to make `window` the active window, raised above the others, as a
  // click on it would.
  void s_activate(unsigned long window);
  // Asks the window manager to minimise `window`, as the button on its title bar would.
  void s_minimize(unsigned long window);
  // Gives `window` the keyboard's focus and presses and releases the key `key` ("F7") in it, with
  // Control held when `control`.
  void s_key(unsigned long window, const char* key, bool control = false);

 private:
  void* display_ = nullptr;
};

}  // namespace testing_support
