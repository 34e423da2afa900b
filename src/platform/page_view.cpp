#include "platform/page_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/core/text_file.h"

namespace platform {

namespace {

bool engine_enabled = false;

// Blocks every request (page, frame, image, style sheet) that is not a file inside the root.
class RootInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  RootInterceptor(const PageView* view, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), view_(view) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!view_->allows(info.requestUrl())) info.block(true);
  }

 private:
  const PageView* view_;
};

// One off-the-record profile serves every view, so that their pages may share one renderer
// process. It goes with the last view that uses it: a profile must outlive its pages.
QWebEngineProfile* shared_profile = nullptr;
int shared_profile_users = 0;

QWebEngineProfile* f_profile_take() {
  if (shared_profile == nullptr) {
    shared_profile = new QWebEngineProfile;
    // Page files are rewritten under the same names: a frame must never come from a cache.
    shared_profile->setHttpCacheType(QWebEngineProfile::NoCache);
  }
  ++shared_profile_users;
  return shared_profile;
}

void s_profile_release() {
  if (--shared_profile_users > 0) return;
  delete shared_profile;
  shared_profile = nullptr;
}

}  // namespace

void set_web_engine_enabled(bool enabled) { engine_enabled = enabled; }
bool web_engine_enabled() { return engine_enabled; }

void s_web_engine_prepare() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QByteArrayList flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
  flags.removeAll(QByteArray());
  auto add = [&flags](const QByteArray& flag) {
    if (!flags.contains(flag)) flags.append(flag);
  };
  // Every page shown is a local file, all of one site: one renderer process serves every view.
  add("--process-per-site");
  // The zygotes exist to start sandboxed renderers; the engine refuses to go without them when
  // the sandbox is on.
  if (qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1" || flags.contains("--no-sandbox")) add("--no-zygote");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(' '));
}

QString f_blank_page(const QString& folder) {
  const QString path = QDir(folder).filePath(QStringLiteral("blank.htm"));
  return write_scratch_lines(path, {QStringLiteral("<html><body></body></html>")}, TextEncoding::Utf8)
             ? path
             : QString();
}

class PageViewPage : public QWebEnginePage {
 public:
  PageViewPage(QWebEngineProfile* profile, PageView* owner) : QWebEnginePage(profile, owner), owner_(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
    // The blank page of warm_up(); a link to it is refused like any other outside the root.
    if (type == NavigationTypeTyped && url == QUrl(QStringLiteral("about:blank"))) return true;
    if (!owner_->allows(url)) {
      if (type == NavigationTypeLinkClicked) emit owner_->link_clicked(url);
      return false;
    }
    if (is_main_frame && (type == NavigationTypeLinkClicked || type == NavigationTypeBackForward))
      owner_->on_main_frame_navigated(url);
    return true;
  }

  // Links with a target the page does not have ask for a new window; show them here instead.
  QWebEnginePage* createWindow(WebWindowType) override { return this; }

 private:
  PageView* owner_;
};

PageView::PageView(QWidget* parent) : QWidget(parent), engine_(engine_enabled) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

PageView::~PageView() {
  if (view_ == nullptr) return;
  // The page must go before its profile.
  QWebEnginePage* page = view_->page();
  delete view_;
  view_ = nullptr;
  delete page;
  s_profile_release();
}

void PageView::warm_up(const QString& blank_page) {
  if (!engine_ || view_ != nullptr) return;
  auto* page = new PageViewPage(f_profile_take(), this);
  page->setUrlRequestInterceptor(new RootInterceptor(this, page));
  QWebEngineSettings* s = page->settings();
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  view_ = new QWebEngineView(this);
  view_->setPage(page);
  // The browser's own menu offers Back, Reload, Save and View source, none of which fits a
  // page the program writes; a reader needs only these two.
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu* menu = make_context_menu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(view_->mapToGlobal(at));
  });
  connect(page, &QWebEnginePage::loadFinished, this, &PageView::load_finished);
  layout()->addWidget(view_);
  const QUrl blank = QUrl::fromLocalFile(QFileInfo(blank_page).absoluteFilePath());
  view_->setUrl(!blank_page.isEmpty() && allows(blank) ? blank : QUrl(QStringLiteral("about:blank")));
}

void PageView::set_root(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  root_ = canonical == "/" ? QString() : canonical;
}

bool PageView::allows(const QUrl& url) const {
  if (root_.isEmpty() || !url.isLocalFile()) return false;
  const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
  return file.startsWith(root_ + '/');
}

void PageView::navigate(const QString& path) {
  history_.append(path);
  if (!engine_) {
    current_path_ = path;
    return;
  }
  const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  if (!allows(url)) return;
  warm_up();
  current_path_ = path;
  // Page files are rewritten under the same names. Showing one again as a reload would put the
  // new page at the old one's scroll position; a query that differs on every call makes it a
  // fresh navigation, shown from its top (or its anchor) and with its frames read anew.
  QUrl fresh = url;
  fresh.setQuery(QStringLiteral("n=%1").arg(++navigation_count_));
  view_->setUrl(fresh);
}

QMenu* PageView::make_context_menu() {
  auto* menu = new QMenu(this);
  if (view_ == nullptr) return menu;
  menu->addAction(view_->pageAction(QWebEnginePage::Copy));
  menu->addAction(view_->pageAction(QWebEnginePage::SelectAll));
  return menu;
}

void PageView::on_main_frame_navigated(const QUrl& url) { current_path_ = url.toLocalFile(); }

}  // namespace platform
