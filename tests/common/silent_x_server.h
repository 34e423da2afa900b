// An X server that takes connections and never answers them: an Xvfb stopped once it listens,
// on its local socket and on TCP. A program that waits for its first answer waits for ever.
#pragma once

#include <signal.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "common/xvfb.h"

namespace testing_support {

class SilentXServer {
 public:
  SilentXServer() {
    const std::string display = f_xvfb_started(server_, {"-listen", "tcp"});
    if (!display.empty() && ::kill(static_cast<pid_t>(server_.processId()), SIGSTOP) == 0)
      number_ = QString::fromStdString(display);
  }
  ~SilentXServer() {
    // A stopped process ends by this signal too.
    server_.kill();
    server_.waitForFinished(30000);
  }
  SilentXServer(const SilentXServer&) = delete;
  SilentXServer& operator=(const SilentXServer&) = delete;

  // The names of its display, by the local socket (":N") and by TCP ("127.0.0.1:N"); none when
  // it did not start.
  QStringList f_displays() const {
    if (number_.isEmpty()) return {};
    return {number_, QStringLiteral("127.0.0.1") + number_};
  }

 private:
  QProcess server_;
  QString number_;
};

}  // namespace testing_support
