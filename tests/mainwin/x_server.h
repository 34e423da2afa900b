// nelvo on an X server of its own: the server (Xvfb, with a window manager when asked), a nelvo's
// environment for it, and the windows a process shows there.
#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <string>
#include <vector>

#include "common/xvfb.h"
#include "mainwin/program_process.h"
#include "mainwin/x_windows.h"

namespace testing_support {

// An Xvfb of its own, on a display it picks free, for as long as the object lives.
class XServer {
 public:
  // With `window_manager`, that program manages the display's windows.
  explicit XServer(const QString& window_manager = QString()) {
    display_ = f_xvfb_started(server_);
    if (display_.empty() || window_manager.isEmpty()) return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(display_));
    manager_.setProcessEnvironment(env);
    manager_.start(window_manager, {});
    XDisplay x(display_);
    if (!manager_.waitForStarted(120000) || !x.ok() || !f_waited([&] { return x.f_window_manager_runs(); }))
      display_.clear();
  }
  ~XServer() {
    for (QProcess* p : {&manager_, &server_}) {
      p->kill();
      p->waitForFinished(30000);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return display_; }
  qint64 pid() const { return server_.processId(); }

 private:
  QProcess server_;
  QProcess manager_;
  std::string display_;
};

// The environment of a nelvo of `inst` shown on `server`'s display.
inline QProcessEnvironment f_x_environment(const ProgramInstall& inst, const XServer& server) {
  QProcessEnvironment env = inst.f_environment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", QString::fromStdString(server.display()));
  env.remove("XAUTHORITY");
  // On a display the page views' engine runs, and the engine's own library, built without the
  // sanitizers, frees some of its objects by a size other than the one it made them with: a report
  // of that library's, not of nelvo's, which would end the program on its way out.
  if (env.contains("ASAN_OPTIONS"))
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":new_delete_type_mismatch=0");
  return env;
}

// The shown windows of process `pid`, bottom first.
inline std::vector<unsigned long> f_windows_of(XDisplay& x, qint64 pid) {
  std::vector<unsigned long> windows;
  for (const unsigned long w : x.f_shown_windows())
    if (x.f_window_pid(w) == pid) windows.push_back(w);
  return windows;
}

}  // namespace testing_support
