#include "platform/page_view.h"

#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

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

}  // namespace

void set_web_engine_enabled(bool enabled) { engine_enabled = enabled; }
bool web_engine_enabled() { return engine_enabled; }

class PageViewPage : public QWebEnginePage {
 public:
  PageViewPage(QWebEngineProfile* profile, PageView* owner) : QWebEnginePage(profile, owner), owner_(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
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

PageView::PageView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!engine_enabled) return;
  // Off the record: no cache, cookies or history on disk.
  profile_ = new QWebEngineProfile(this);
  // Page files are rewritten under the same names: a frame must never come from a cache.
  profile_->setHttpCacheType(QWebEngineProfile::NoCache);
  profile_->setUrlRequestInterceptor(new RootInterceptor(this, profile_));
  auto* page = new PageViewPage(profile_, this);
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
  layout->addWidget(view_);
}

PageView::~PageView() {
  // The page must go before its profile.
  delete view_;
  view_ = nullptr;
  for (QWebEnginePage* page : findChildren<QWebEnginePage*>(Qt::FindDirectChildrenOnly)) delete page;
  delete profile_;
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
  if (!view_) {
    current_path_ = path;
    return;
  }
  const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  if (!allows(url)) return;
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
