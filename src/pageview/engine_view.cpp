// The browser engine's side of a PageView: a QWebEngineView that runs no JavaScript, loads
// nothing remote and follows only links the host allows; the program loads this module when a
// page view is warmed up (platform/page_module.h).
#include <QMenu>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/page_engine.h"

namespace {

using platform::PageHost;

// Blocks every request (page, frame, image, style sheet) that is not a file inside the root.
class RootInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  RootInterceptor(const PageHost* host, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), host_(host) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!host_->allows(info.requestUrl())) info.block(true);
  }

 private:
  const PageHost* host_;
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

class HostPage : public QWebEnginePage {
 public:
  HostPage(QWebEngineProfile* profile, PageHost* host, QObject* parent)
      : QWebEnginePage(profile, parent), host_(host) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
    // The blank page of a warm-up; a link to it is refused like any other outside the root.
    if (type == NavigationTypeTyped && url == QUrl(QStringLiteral("about:blank"))) return true;
    if (!host_->allows(url)) {
      if (type == NavigationTypeLinkClicked) host_->on_link_clicked(url);
      return false;
    }
    if (is_main_frame && (type == NavigationTypeLinkClicked || type == NavigationTypeBackForward))
      host_->on_main_frame_navigated(url);
    return true;
  }

  // Links with a target the page does not have ask for a new window; show them here instead.
  QWebEnginePage* createWindow(WebWindowType) override { return this; }

 private:
  PageHost* host_;
};

class EngineView : public platform::PageEngineView {
 public:
  EngineView(PageHost* host, QWidget* parent) : page_(new HostPage(f_profile_take(), host, parent)) {
    page_->setUrlRequestInterceptor(new RootInterceptor(host, page_));
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    view_ = new QWebEngineView(parent);
    view_->setPage(page_);
    // The browser's own menu offers Back, Reload, Save and View source, none of which fits a
    // page the program writes; a reader needs only Copy and Select all.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view_, &QWidget::customContextMenuRequested, view_, [this](const QPoint& at) {
      auto* menu = new QMenu(view_);
      menu->addActions(context_actions());
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(view_->mapToGlobal(at));
    });
    QObject::connect(page_, &QWebEnginePage::loadFinished, view_,
                     [host](bool ok) { host->on_load_finished(ok); });
  }

  ~EngineView() override {
    // The page must go before its profile.
    delete view_;
    delete page_;
    s_profile_release();
  }

  QWidget* widget() const override { return view_; }
  void show_url(const QUrl& url) override { view_->setUrl(url); }
  QList<QAction*> context_actions() const override {
    return {view_->pageAction(QWebEnginePage::Copy), view_->pageAction(QWebEnginePage::SelectAll)};
  }

 private:
  QWebEnginePage* page_;
  QWebEngineView* view_ = nullptr;
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::PageEngineView* nelvo_page_engine_make_1(PageHost* host, QWidget* parent) {
  return new EngineView(host, parent);
}
