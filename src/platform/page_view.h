// A control that shows an HTML page file by path. With the web engine switched on it hosts a
// web view that runs no JavaScript, loads nothing remote and shows only files inside its root
// folder (frames and named targets work as in any browser); the view comes from the engine's
// module (platform/page_module.h), loaded when the first view is made, and until then the
// control is a plain empty widget. With the engine off, as in tests, it only records the paths
// it was asked to show.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "platform/page_engine.h"

class QLabel;
class QMenu;

namespace platform {

// Process-wide; read when a PageView is made, so set it before the windows are built.
void set_web_engine_enabled(bool enabled);
bool web_engine_enabled();

// Adds the engine's process settings to QTWEBENGINE_CHROMIUM_FLAGS (flags already there stay):
// one renderer process for every view, no sandbox when run by root (said in one line on
// standard error), and no zygote processes when the sandbox is off; and has the application
// share GL contexts, which the engine needs. Run it before the application object exists.
void s_web_engine_prepare();

// Writes the blank page "blank.htm" into `folder` (a scratch page file) for warm_up(); its path,
// or the empty text when it could not be written.
QString f_blank_page(const QString& folder);

class PageView : public QWidget, private PageHost {
  Q_OBJECT
 public:
  explicit PageView(QWidget* parent = nullptr);
  ~PageView() override;

  // Only files inside `folder` (after resolving links) are shown; with no root set nothing is.
  void set_root(const QString& folder);
  QString root() const { return root_; }

  // Shows the page file at `path`. With the engine on, a path outside the root is refused:
  // nothing changes. The recorder takes every path.
  void navigate(const QString& path);
  // The path last shown through navigate(), or of the page a link opened in the main frame.
  QString current_path() const { return current_path_; }
  // Every path given to navigate(), in order (kept with the engine on too).
  QStringList history() const { return history_; }

  // True when `url` is a local file inside the root.
  bool allows(const QUrl& url) const override;

  // Makes the web view now rather than when the first page is shown, and has it show a blank
  // page so that its renderer process starts: `blank_page` when it is a file inside the root
  // (the renderer then is the one that shows the root's pages), else about:blank. Nothing with
  // the engine off or once the view is made. The first view made starts the engine, which takes
  // a while. When the engine's module cannot be loaded the control shows why in its place,
  // and the first control that finds so says it in a message box; pages then show nothing.
  void warm_up(const QString& blank_page = QString());

  // The web view (a QWebEngineView), or nullptr when the engine is off, the view not made yet
  // or the engine's module missing.
  QWidget* web_view() const { return view_ ? view_->widget() : nullptr; }
  // Why there is no web view though one was asked for, in the view's language; empty otherwise.
  QString error() const;

  // The language the view says why it shows no pages in, there and in the box: Japanese or
  // English (the default). A reason already shown is said again in the new language.
  void set_japanese(bool japanese);

  // The menu a right click on the page shows: Copy and Select all (empty with the engine off).
  // The caller owns it.
  QMenu* make_context_menu();

 signals:
  // A link the user clicked that leads outside the root (another scheme, a remote page, a
  // file elsewhere): it is not followed, the program may handle it.
  void link_clicked(const QUrl& url);
  // The page shown (frames included) has finished loading; `ok` is false when it failed.
  void load_finished(bool ok);

 private:
  void on_link_clicked(const QUrl& url) override;
  void on_main_frame_navigated(const QUrl& url) override;
  void on_load_finished(bool ok) override;

  const bool engine_;
  QString root_;  // canonical, without a trailing "/"
  QString current_path_;
  QStringList history_;
  int navigation_count_ = 0;
  std::unique_ptr<PageEngineView> view_;
  bool japanese_ = false;
  QString error_, error_japanese_;  // why there are no pages, once the module failed
  QLabel* why_ = nullptr;           // says it in the view
};

}  // namespace platform
