#include "platform/page_view.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QQuickWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/core/dialogs.h"
#include "platform/core/text_file.h"
#include "platform/page_module.h"

namespace platform {

namespace {

bool engine_enabled = false;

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
  bool sandboxed = qgetenv("QTWEBENGINE_DISABLE_SANDBOX") != "1" && !flags.contains("--no-sandbox");
  // Run by root with its sandbox on, the engine ends the whole program as it starts. What it
  // shows here are the installation's own page files, with JavaScript off.
  if (sandboxed && ::getuid() == 0) {
    add("--no-sandbox");
    sandboxed = false;
    std::fputs("nelvo: run as root: the page views' engine runs without its sandbox\n", stderr);
  }
  // The zygotes exist to start sandboxed renderers; the engine refuses to go without them when
  // the sandbox is on.
  if (!sandboxed) add("--no-zygote");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(' '));
}

QString f_blank_page(const QString& folder) {
  const QString path = QDir(folder).filePath(QStringLiteral("blank.htm"));
  return write_scratch_lines(path, {QStringLiteral("<html><body></body></html>")}, TextEncoding::Utf8)
             ? path
             : QString();
}

PageView::PageView(QWidget* parent) : QWidget(parent), engine_(engine_enabled) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The engine's view is a scene of the toolkit's Quick kind, drawn into its window through the
  // GPU's surface where the platform has one. A window shown without that surface is destroyed and
  // made anew, under another id, when the view comes (after the window shows), and the keys and
  // focus the user gave it are lost. A widget of the same kind, never shown, has the window made
  // from the first as the view will need it.
  if (engine_) (new QQuickWidget(this))->hide();
}

// The web view goes (with its page) before the widget's children are deleted.
PageView::~PageView() = default;

QString PageView::error() const { return japanese_ ? error_japanese_ : error_; }

void PageView::set_japanese(bool japanese) {
  japanese_ = japanese;
  if (why_ != nullptr) why_->setText(error());
}

void PageView::warm_up(const QString& blank_page) {
  if (!engine_ || view_ || why_ != nullptr) return;
  PageModule& module = f_page_module();
  if (module.make == nullptr) {
    error_ = module.error;
    error_japanese_ = module.error_japanese;
    why_ = new QLabel(error(), this);
    why_->setWordWrap(true);
    why_->setAlignment(Qt::AlignCenter);
    layout()->addWidget(why_);
    if (!module.told) {
      module.told = true;
      dialogs().message(error());
    }
    return;
  }
  view_.reset(module.make(this, this));
  layout()->addWidget(view_->widget());
  const QUrl blank = QUrl::fromLocalFile(QFileInfo(blank_page).absoluteFilePath());
  view_->show_url(!blank_page.isEmpty() && allows(blank) ? blank : QUrl(QStringLiteral("about:blank")));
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
  if (!view_) return;
  current_path_ = path;
  // Page files are rewritten under the same names. Showing one again as a reload would put the
  // new page at the old one's scroll position; a query that differs on every call makes it a
  // fresh navigation, shown from its top (or its anchor) and with its frames read anew.
  QUrl fresh = url;
  fresh.setQuery(QStringLiteral("n=%1").arg(++navigation_count_));
  view_->show_url(fresh);
}

QMenu* PageView::make_context_menu() {
  auto* menu = new QMenu(this);
  if (view_) menu->addActions(view_->context_actions());
  return menu;
}

void PageView::on_link_clicked(const QUrl& url) { emit link_clicked(url); }

void PageView::on_main_frame_navigated(const QUrl& url) { current_path_ = url.toLocalFile(); }

void PageView::on_load_finished(bool ok) { emit load_finished(ok); }

}  // namespace platform
