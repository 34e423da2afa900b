// The progress window is stepped once per item of a long operation; painting it at every step
// would cost more than many of the steps.
#include "userdic/progress_window.h"

#include <QEvent>
#include <QLabel>

#include "platform/clock.h"
#include "user_dic_fixture.h"
#include "userdic/dic_windows.h"

namespace {

using testing_support::UserDicTest;

class PaintedLabels : public QObject {
 public:
  QStringList labels;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) labels << f_progress->Label1->text();
    return QObject::eventFilter(watched, event);
  }
};

using ProgressWindowTest = UserDicTest;

TEST_F(ProgressWindowTest, PaintsAtTheFirstAndLastStepAndAtMostEvery100Ms) {
  f_open();
  struct Case {
    int step_ms;  // time that passes before each step
    int steps;
    QStringList painted;
  };
  const Case cases[] = {
      {40, 10, {"1/10", "4/10", "7/10", "10/10"}},
      {0, 5, {"1/5", "5/5"}},
      {100, 3, {"1/3", "2/3", "3/3"}},
      {0, 1, {"1/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step_ms);
    platform::VirtualClock clock;
    platform::set_clock(&clock);
    PaintedLabels paints;
    s_progress_open("Progress", c.steps);
    f_progress->installEventFilter(&paints);
    for (int i = 1; i <= c.steps; ++i) {
      clock.advance(c.step_ms);
      s_progress_step(i, c.steps);
    }
    f_progress->removeEventFilter(&paints);
    // The bar and the counter follow every step, painted or not.
    EXPECT_EQ(f_progress->ProgressBar1->value(), c.steps);
    s_progress_close();
    platform::set_clock(nullptr);
    paints.labels.removeDuplicates();
    EXPECT_EQ(paints.labels, c.painted);
  }
}

}  // namespace
