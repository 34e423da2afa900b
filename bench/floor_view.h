// The floor under the page figures: what the browser engine alone needs to show nelvo's pages.
// A plain main window with one page view made by nelvo's own page view code (engine flags,
// shared off-the-record profile, view settings), loading copies of the page files nelvo wrote.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>

namespace platform {
class PageView;
}

class FloorWindow : public QMainWindow {
 public:
  // The view shows files inside `root` only, as nelvo's views show the installation folder's.
  explicit FloorWindow(const QString& root);
  platform::PageView* view() const { return view_; }

 private:
  platform::PageView* view_;
};

// Runs `start`, then waits for `view` to finish loading a page. Milliseconds from the start to
// the load-finished signal; -1 when no page loaded within ten seconds or it failed. `start_ms`,
// when given, receives how long `start` itself took.
double f_until_loaded_ms(platform::PageView* view, const std::function<void()>& start,
                         double* start_ms = nullptr);

// Copies every page file ("*.htm") of folder `from` into folder `to`, made when missing,
// replacing what is there. False when one could not be copied.
bool s_pages_copy(const QString& from, const QString& to);
