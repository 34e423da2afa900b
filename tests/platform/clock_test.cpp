/*
 * Tests a virtual clock whose time moves only when it is advanced, waited on or set, and whose
 * timers fire in due-time order as it moves. This includes callbacks that stop or destroy their
 * own timer and a callback that waits inside an advance. Then tests a real clock whose wait keeps
 * Qt events and timers running, and the swapping of the clock callers reach.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

namespace {

using platform::VirtualClock;

const QDateTime kStart(QDate(2024, 3, 1), QTime(12, 0));

TEST(VirtualClockTest, TimeMovesOnlyWhenAdvanced) {
  VirtualClock clock(kStart);
  EXPECT_EQ(clock.now(), kStart);
  clock.wait_seconds(3);
  EXPECT_EQ(clock.now(), kStart.addSecs(3));
  clock.advance(250);
  EXPECT_EQ(clock.now(), kStart.addMSecs(3250));
  clock.set_now(kStart.addDays(1));
  clock.advance(1000);
  EXPECT_EQ(clock.now(), kStart.addDays(1).addSecs(1));
}

TEST(VirtualClockTest, TimersFireInTimeOrder) {
  VirtualClock clock(kStart);
  QStringList fired;
  // Each callback records its name and the clock's elapsed milliseconds, so the list shows both
  // the order and the time of every firing.
  auto a = clock.make_timer(100, [&] { fired.append("a" + QString::number(clock.elapsed_ms())); });
  auto b = clock.make_timer(250, [&] { fired.append("b" + QString::number(clock.elapsed_ms())); });
  EXPECT_FALSE(a->active());
  clock.advance(300);
  EXPECT_TRUE(fired.isEmpty()) << "timers are made stopped";
  a->start();
  b->start();
  clock.advance(500);
  // Both timers start at 300. Timer a, every 100 ms, falls due at 400 through 800; timer b, every
  // 250 ms, at 550 and 800. At 800 both are due and a is listed first.
  EXPECT_EQ(fired, QStringList({"a400", "a500", "b550", "a600", "a700", "a800", "b800"}));
  fired.clear();
  b->stop();
  clock.wait_seconds(1);  // a wait runs the timers that fall due in it
  // With b stopped, one second of a's 100 ms interval gives ten firings.
  EXPECT_EQ(fired.size(), 10);
}

TEST(VirtualClockTest, CallbacksMayStopOrDestroyTimers) {
  VirtualClock clock;
  int n = 0;
  std::unique_ptr<platform::Timer> once;
  // The callback resets the pointer that owns its own timer, destroying the timer while it runs; n
  // staying 1 shows the clock never fires it again.
  once = clock.make_timer(10, [&] {
    ++n;
    once.reset();
  });
  once->start();
  std::unique_ptr<platform::Timer> twice;
  int m = 0;
  twice = clock.make_timer(10, [&] {
    if (++m == 2) twice->stop();
  });
  twice->start();
  clock.advance(100);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(once, nullptr);
  // Restarted at 30 ms, within the next 100 ms it falls due at 30, 60 and 90, taking m from 2 to
  // 5.
  twice->set_interval(30);
  twice->start();
  clock.advance(100);
  EXPECT_EQ(m, 5);
}

TEST(VirtualClockTest, AWaitInsideACallbackNeverTurnsTheClockBack) {
  VirtualClock clock(kStart);
  QList<qint64> seen;  // the time at each callback, in the order they ran
  bool waited = false;
  auto ticker = clock.make_timer(200, [&] {
    seen.append(clock.elapsed_ms());
    if (waited) return;
    waited = true;
    clock.wait_seconds(3);  // a nested wait that ends beyond the outer advance
  });
  auto other = clock.make_timer(300, [&] { seen.append(clock.elapsed_ms()); });
  ticker->start();
  other->start();
  // The ticker fires first at 200 and waits 3 s inside its callback. That nested wait runs other
  // at 300 and moves the clock to 3200, beyond this advance's end of 500.
  clock.advance(500);
  EXPECT_EQ(clock.elapsed_ms(), 3200) << "the outer advance must not end before the nested wait";
  EXPECT_EQ(clock.now(), kStart.addMSecs(3200));
  for (qsizetype i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]) << i;
  EXPECT_EQ(seen.first(), 200);
  // The nested wait ran both timers on its own time; the first callback's next turn comes after it.
  EXPECT_TRUE(seen.contains(300));
  EXPECT_TRUE(seen.contains(3200));
  seen.clear();
  // From 3200, 400 more ms ends at 3600, and each timer falls due only at times after 3200.
  clock.advance(400);  // each timer fires once more on its own grid, none in the past
  for (qint64 t : seen) EXPECT_GT(t, 3200);
  EXPECT_EQ(clock.elapsed_ms(), 3600);
}

TEST(RealClockTest, WaitKeepsEventsAndTimersRunning) {
  platform::RealClock clock;
  int ticks = 0;
  auto timer = clock.make_timer(50, [&] { ++ticks; });
  timer->start();
  bool single_shot = false;
  QTimer::singleShot(10, [&] { single_shot = true; });
  QElapsedTimer elapsed;
  elapsed.start();
  // A real one-second wait, so this test takes at least that long.
  clock.wait_seconds(1);
  EXPECT_GE(elapsed.elapsed(), 1000);
  EXPECT_TRUE(single_shot);
  EXPECT_GT(ticks, 0);
  timer->stop();
  EXPECT_FALSE(timer->active());
}

TEST(RealClockTest, InstalledClock) {
  VirtualClock virtual_clock(kStart);
  platform::set_clock(&virtual_clock);
  EXPECT_EQ(platform::clock().now(), kStart);
  // Uninstalling brings back a RealClock as the default.
  platform::set_clock(nullptr);
  EXPECT_NE(dynamic_cast<platform::RealClock*>(&platform::clock()), nullptr);
}

}  // namespace
