// What passes between a PageView and the browser engine's module (src/pageview), which is loaded
// only once a page view is warmed up, so that the program starts without the engine's library.
// Both sides see these types only: the module calls nothing of the program but through PageHost,
// the program nothing of the engine but through PageEngineView.
#pragma once

#include <QList>
#include <QUrl>

class QAction;
class QWidget;

namespace platform {

// The PageView an engine view reports to.
class PageHost {
 public:
  // True when `url` is a local file inside the view's root folder.
  virtual bool allows(const QUrl& url) const = 0;
  // The user clicked a link that is not followed (it leads outside the root).
  virtual void on_link_clicked(const QUrl& url) = 0;
  // A link or a step back or forward opened `url` in the main frame.
  virtual void on_main_frame_navigated(const QUrl& url) = 0;
  // The page shown, frames included, has finished loading.
  virtual void on_load_finished(bool ok) = 0;

 protected:
  ~PageHost() = default;
};

// A web view of the module, made by the module's PageEngineMake.
class PageEngineView {
 public:
  // Deletes the web view and its page.
  virtual ~PageEngineView() = default;
  // The web view, a child of the parent it was made with.
  virtual QWidget* widget() const = 0;
  // Shows `url`; the view refuses what the host does not allow.
  virtual void show_url(const QUrl& url) = 0;
  // Copy and Select all, owned by the view.
  virtual QList<QAction*> context_actions() const = 0;
};

// The module's one export: a web view in `parent` that runs no JavaScript, loads nothing remote
// and reports to `host`; it shows nothing until show_url(). The program owns the result.
using PageEngineMake = PageEngineView* (*)(PageHost* host, QWidget* parent);
// The export's name; it changes with these types, so that a module of another release is not
// used but reported.
inline constexpr char kPageEngineMakeName[] = "nelvo_page_engine_make_1";

}  // namespace platform
