// Time as the program sees it: the current date and time, blocking waits of whole seconds and
// repeating timers. The real clock uses QTimer and a monotonic deadline; tests install a
// VirtualClock whose time moves only when the test (or a wait) moves it.
#pragma once

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A repeating timer, made stopped. The callback runs on the UI thread every interval while
// the timer is active; start() on an active timer starts its interval anew.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool active() const = 0;
  // An active timer starts its new interval at once.
  virtual void set_interval(int ms) = 0;
  virtual int interval() const = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() = 0;
  // Returns after n seconds (nothing for n <= 0). Events, timers among them, are processed
  // meanwhile, so the windows stay responsive.
  virtual void wait_seconds(int n) = 0;
  virtual std::unique_ptr<Timer> make_timer(int ms, std::function<void()> on_timer) = 0;
};

// The installed clock; a RealClock until something else is installed.
Clock& clock();
// Installs `c` (not owned; it must outlive its use). nullptr restores the real clock.
void set_clock(Clock* c);

class RealClock : public Clock {
 public:
  QDateTime now() override;
  void wait_seconds(int n) override;
  std::unique_ptr<Timer> make_timer(int ms, std::function<void()> on_timer) override;
};

class VirtualTimer;

// now() is what the test set plus the time advanced since. advance(ms) runs the due timers in
// time order, each as often as its interval fits; wait_seconds(n) is advance(n * 1000). A wait
// inside a timer's callback advances the clock further; the outer advance then goes on from there
// (a timer that fell due meanwhile fires once, late), so time only moves forward.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(const QDateTime& start = QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  ~VirtualClock() override;

  QDateTime now() override;
  void wait_seconds(int n) override;
  std::unique_ptr<Timer> make_timer(int ms, std::function<void()> on_timer) override;

  void set_now(const QDateTime& t);
  void advance(qint64 ms);
  // Milliseconds advanced since the clock was made.
  qint64 elapsed_ms() const { return elapsed_ms_; }

 private:
  friend class VirtualTimer;
  QDateTime base_;  // now() at elapsed_ms_ == base_elapsed_
  qint64 base_elapsed_ = 0;
  qint64 elapsed_ms_ = 0;
  std::vector<VirtualTimer*> timers_;  // live timers, in the order made
};

}  // namespace platform
