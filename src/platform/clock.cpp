/*
 * Provides the program's clock: a real one built on QTimer and a monotonic deadline, or a virtual
 * one for tests whose time moves only through advance. clock() returns whatever set_clock
 * installed, else a static RealClock. Each VirtualTimer adds itself to its clock's timers_ and
 * removes itself when destroyed, while a clock destroyed first detaches and stops its timers.
 * VirtualClock::advance keeps picking the earliest due active timer, moves elapsed_ms_ to its due
 * time and runs its callback.
 */
#include "platform/clock.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace platform {

namespace {

Clock* installed = nullptr;

class RealTimer : public Timer {
 public:
  RealTimer(int ms, std::function<void()> on_timer) {
    timer_.setInterval(ms);
    QObject::connect(&timer_, &QTimer::timeout, std::move(on_timer));
  }
  void start() override { timer_.start(); }
  void stop() override { timer_.stop(); }
  bool active() const override { return timer_.isActive(); }
  void set_interval(int ms) override { timer_.setInterval(ms); }
  int interval() const override { return timer_.interval(); }

 private:
  QTimer timer_;
};

}  // namespace

Clock& clock() {
  static RealClock real;
  return installed ? *installed : real;
}

void set_clock(Clock* c) { installed = c; }

QDateTime RealClock::now() { return QDateTime::currentDateTime(); }

void RealClock::wait_seconds(int n) {
  if (n <= 0) return;
  // The deadline is fixed before the loop, so events handled in between never lengthen the wait.
  // Each pass runs a fresh event loop until the remaining time ends, and the floor of 1 ms avoids
  // a zero-length timer.
  const QDeadlineTimer deadline(qint64(n) * 1000, Qt::PreciseTimer);
  while (!deadline.hasExpired()) {
    QEventLoop loop;
    QTimer::singleShot(std::max<qint64>(1, deadline.remainingTime()), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
  }
}

std::unique_ptr<Timer> RealClock::make_timer(int ms, std::function<void()> on_timer) {
  return std::make_unique<RealTimer>(ms, std::move(on_timer));
}

class VirtualTimer : public Timer {
 public:
  VirtualTimer(VirtualClock* clock, int ms, std::function<void()> on_timer)
      : clock_(clock), interval_(std::max(1, ms)), on_timer_(std::move(on_timer)) {
    clock_->timers_.push_back(this);
  }
  ~VirtualTimer() override {
    if (clock_) std::erase(clock_->timers_, this);
  }
  void start() override {
    active_ = clock_ != nullptr;
    if (active_) due_ = clock_->elapsed_ms_ + interval_;
  }
  void stop() override { active_ = false; }
  bool active() const override { return active_; }
  void set_interval(int ms) override {
    interval_ = std::max(1, ms);
    if (active_) start();
  }
  int interval() const override { return interval_; }

 private:
  friend class VirtualClock;
  VirtualClock* clock_;  // nullptr once the clock is gone
  int interval_;
  std::function<void()> on_timer_;
  bool active_ = false;
  qint64 due_ = 0;
};

VirtualClock::VirtualClock(const QDateTime& start) : base_(start) {}

VirtualClock::~VirtualClock() {
  for (VirtualTimer* t : timers_) {
    t->clock_ = nullptr;
    t->active_ = false;
  }
}

// After set_now(t) at elapsed 5000, advance(2000) makes elapsed 7000, so now() returns t plus 2
// seconds.
QDateTime VirtualClock::now() { return base_.addMSecs(elapsed_ms_ - base_elapsed_); }

void VirtualClock::set_now(const QDateTime& t) {
  base_ = t;
  base_elapsed_ = elapsed_ms_;
}

void VirtualClock::wait_seconds(int n) {
  if (n > 0) advance(qint64(n) * 1000);
}

std::unique_ptr<Timer> VirtualClock::make_timer(int ms, std::function<void()> on_timer) {
  return std::make_unique<VirtualTimer>(this, ms, std::move(on_timer));
}

void VirtualClock::advance(qint64 ms) {
  const qint64 target = elapsed_ms_ + std::max<qint64>(0, ms);
  for (;;) {
    // A callback may start, stop, make or destroy timers, so look again after each one.
    VirtualTimer* next = nullptr;
    for (VirtualTimer* t : timers_)
      if (t->active_ && t->due_ <= target && (!next || t->due_ < next->due_)) next = t;
    if (!next) break;
    // A wait inside an earlier callback may have moved the clock past this timer's due time: it
    // fires late, as a real timer would, and time never goes back.
    elapsed_ms_ = std::max(elapsed_ms_, next->due_);
    next->due_ += next->interval_;
    // With interval 100 and due 100, if a nested wait moved elapsed to 350, the next due time is
    // 450 rather than 200, so the timer fires once late instead of catching up.
    if (next->due_ <= elapsed_ms_) next->due_ = elapsed_ms_ + next->interval_;
    const std::function<void()> on_timer = next->on_timer_;  // the timer may die in its callback
    on_timer();
  }
  elapsed_ms_ = std::max(elapsed_ms_, target);
}

}  // namespace platform
