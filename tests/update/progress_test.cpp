// Long work shows how far it has come: a run over large files shows its window with a figure
// that grows, and a run that ends within a moment shows nothing before its outcome.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>

#include "u_update.h"
#include "update/release_fixture.h"
#include "work_progress.h"

using namespace update_test;

namespace {

// Work taken as long from its first byte, for the life of the object.
class ProgressAtOnce {
 public:
  ProgressAtOnce() : delay_(g_work_progress_delay_ms), step_(g_work_progress_step_ms) {
    g_work_progress_delay_ms = 0;
    g_work_progress_step_ms = 0;
  }
  ~ProgressAtOnce() {
    g_work_progress_delay_ms = delay_;
    g_work_progress_step_ms = step_;
  }
  ProgressAtOnce(const ProgressAtOnce&) = delete;
  ProgressAtOnce& operator=(const ProgressAtOnce&) = delete;

 private:
  int delay_;
  int step_;
};

const QByteArray c_large = f_bytes(3 << 20, 'L');

TEST(Progress, LongWorkShowsAGrowingFigure) {
  const ProgressAtOnce at_once;
  TempFolder dir;
  s_release_write(dir, 0755, 0755, 0644);
  dir.s_file_write("nelvo.new", c_large, 0644);
  std::vector<qint64> shown;
  RunWindow w;
  w.form.report_progress = [&](qint64 bytes) { shown.push_back(bytes); };
  u_update(w.form);
  EXPECT_EQ(w.form.Label1->text(), c_complete);
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(shown.size(), 2u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GE(shown.back(), c_large.size()) << "the new program's bytes at least were counted";
}

TEST(Progress, TheWindowIsShownWhileTheRunWorks) {
  const ProgressAtOnce at_once;
  TempFolder dir;
  s_release_write(dir, 0755, 0755, 0644);
  dir.s_file_write("nelvo.new", c_large, 0644);
  RunWindow w;
  bool visible_during = false;
  const auto show = w.form.report_progress;
  w.form.report_progress = [&](qint64 bytes) {
    show(bytes);
    visible_during = visible_during || (w.form.isVisible() && w.form.Label1->text().startsWith(c_copying));
  };
  u_update(w.form);
  EXPECT_TRUE(visible_during);
  EXPECT_EQ(w.form.Label1->text(), c_complete);
}

TEST(Progress, ShortWorkShowsNothing) {
  TempFolder dir;
  s_release_write(dir, 0755, 0755, 0644);
  bool shown = false;
  RunWindow w;
  w.form.report_progress = [&](qint64) { shown = true; };
  u_update(w.form);
  EXPECT_EQ(w.form.Label1->text(), c_complete);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(w.form.isVisible());
}

}  // namespace
