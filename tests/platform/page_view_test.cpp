#include "platform/page_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

using platform::PageView;

class PageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("install"));
    root_ = dir_.path() + "/install";
  }
  void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir_;
  QString root_;
};

TEST_F(PageViewTest, RecorderKeepsEveryNavigation) {
  ASSERT_FALSE(platform::web_engine_enabled());
  PageView view;
  EXPECT_EQ(view.web_view(), nullptr);
  view.navigate(root_ + "/samp0.htm");
  view.navigate(root_ + "/sample.htm");
  EXPECT_EQ(view.history(), QStringList({root_ + "/samp0.htm", root_ + "/sample.htm"}));
  EXPECT_EQ(view.current_path(), root_ + "/sample.htm");
}

TEST_F(PageViewTest, OnlyFilesInsideTheRootAreAllowed) {
  put(root_ + "/samp0.htm", "<p>x</p>");
  put(dir_.path() + "/outside.htm", "<p>y</p>");
  ASSERT_TRUE(QFile::link(dir_.path() + "/outside.htm", root_ + "/link.htm"));
  PageView view;
  EXPECT_FALSE(view.allows(QUrl::fromLocalFile(root_ + "/samp0.htm"))) << "no root, nothing allowed";
  view.set_root(root_ + "/");
  struct Case {
    QUrl url;
    bool allowed;
  } cases[] = {
      {QUrl::fromLocalFile(root_ + "/samp0.htm"), true},
      {QUrl(QUrl::fromLocalFile(root_ + "/samp0.htm").toString() + "#12"), true},
      {QUrl::fromLocalFile(root_ + "/../outside.htm"), false},
      {QUrl::fromLocalFile(dir_.path() + "/outside.htm"), false},
      {QUrl::fromLocalFile(root_ + "/link.htm"), false},
      {QUrl::fromLocalFile(root_), false},
      {QUrl("https://example.com/samp0.htm"), false},
      {QUrl("data:text/html,<p>x</p>"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(view.allows(c.url), c.allowed) << c.url.toString().toStdString();
}

// Runs the real engine when it can start here; skipped otherwise.
TEST_F(PageViewTest, WebEngineShowsFramesWithoutScriptsAndStaysInTheRoot) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the engine's own uninstrumented code trips AddressSanitizer (sized delete)";
#endif
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  put(root_ + "/sample.htm",
      "<html><head><title>plain</title></head>"
      "<frameset rows=\"50%,50%\"><frame src=\"samp0.htm\"><frame name=\"dic\" src=\"samp1.htm\"></frameset>"
      "</html>");
  put(root_ + "/samp0.htm",
      "<html><body style='margin:0'><a href=samp1.htm#2 target=dic>w</a><br>"
      "<a style='display:block;height:40px' href=../outside.htm>out</a></body></html>");
  put(root_ + "/samp1.htm", "<html><body><a name=2>block</a></body></html>");
  put(root_ + "/script.htm",
      "<html><head><title>plain</title></head><body><script>document.title='ran'</script></body></html>");
  put(dir_.path() + "/outside.htm", "<html><head><title>outside</title></head></html>");

  platform::set_web_engine_enabled(true);
  auto view = std::make_unique<PageView>();
  platform::set_web_engine_enabled(false);
  ASSERT_NE(view->web_view(), nullptr);
  view->set_root(root_);
  view->resize(400, 300);
  view->show();

  QWebEnginePage* page = view->web_view()->page();
  auto load = [&](const QString& path) {
    bool ok = false, finished = false;
    QEventLoop loop;
    auto c = QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool result) {
      ok = result;
      finished = true;
      loop.quit();
    });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    view->navigate(path);
    loop.exec();
    QObject::disconnect(c);
    return finished ? (ok ? 1 : 0) : -1;
  };
  const int frames = load(root_ + "/sample.htm");
  if (frames < 0) GTEST_SKIP() << "the web engine does not start here";
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(page->title(), "plain");

  // A link out of the root is handed to the program and not followed.
  QList<QUrl> handed;
  QObject::connect(view.get(), &PageView::link_clicked, [&](const QUrl& url) { handed.append(url); });
  QWidget* surface = view->web_view()->focusProxy();
  ASSERT_NE(surface, nullptr);
  QEventLoop settle;
  QTimer::singleShot(300, &settle, &QEventLoop::quit);
  settle.exec();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(20, 40), surface->mapToGlobal(QPointF(20, 40)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &e);
  }
  QTimer::singleShot(1000, &settle, &QEventLoop::quit);
  settle.exec();
  EXPECT_EQ(handed, QList<QUrl>({QUrl::fromLocalFile(dir_.path() + "/outside.htm")}));
  EXPECT_EQ(view->current_path(), root_ + "/sample.htm");

  ASSERT_EQ(load(root_ + "/script.htm"), 1);
  EXPECT_EQ(page->title(), "plain") << "scripts do not run";

  view->navigate(dir_.path() + "/outside.htm");
  EXPECT_EQ(view->current_path(), root_ + "/script.htm");
  EXPECT_EQ(page->url(), QUrl::fromLocalFile(root_ + "/script.htm"));
}

}  // namespace
