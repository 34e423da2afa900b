/*
 * Tests PageView, a widget that records every navigation, allows only local files under its root,
 * and starts the web engine only when a view first needs it. The fixture makes an "install" root
 * one level inside a temporary folder, so files written to that folder itself lie outside the
 * root. Engine tests enable the engine only while a view is built, warm it up, and skip when the
 * engine never answers. Loads are awaited on a nested event loop through the view's load_finished
 * signal, and clicks go straight to the engine's input widget. A missing or damaged page module
 * leaves each view a labelled plain widget and is told once through scripted dialogs.
 */
#include "platform/page_view.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <functional>

#include "platform/core/dialogs.h"
#include "platform/page_module.h"

namespace {

using platform::PageView;

class PageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("install"));
    root_ = dir_.path() + "/install";
  }
  // Creates or overwrites the file; only the open is asserted, not the count of bytes written.
  void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir_;
  QString root_;
};

// With the engine off, no web view exists, yet navigate still appends each path to the history and
// moves current_path, with no root set and no file on disk.
TEST_F(PageViewTest, RecorderKeepsEveryNavigation) {
  ASSERT_FALSE(platform::web_engine_enabled());
  PageView view;
  EXPECT_EQ(view.web_view(), nullptr);
  view.navigate(root_ + "/samp0.htm");
  view.navigate(root_ + "/sample.htm");
  EXPECT_EQ(view.history(), QStringList({root_ + "/samp0.htm", root_ + "/sample.htm"}));
  EXPECT_EQ(view.current_path(), root_ + "/sample.htm");
}

// link.htm has its name inside the root but its target outside, so allows must resolve symbolic
// links to refuse it. A fragment such as "#12" does not change the answer, the root folder is not
// itself a file inside it, and non-file schemes are refused.
TEST_F(PageViewTest, OnlyFilesInsideTheRootAreAllowed) {
  put(root_ + "/samp0.htm", "<p>x</p>");
  put(dir_.path() + "/outside.htm", "<p>y</p>");
  ASSERT_TRUE(QFile::link(dir_.path() + "/outside.htm", root_ + "/link.htm"));
  PageView view;
  EXPECT_FALSE(view.allows(QUrl::fromLocalFile(root_ + "/samp0.htm"))) << "no root, nothing allowed";
  // The root is given with a trailing slash here; the case paths built from root_ without one must
  // still match.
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

// s_web_engine_prepare adds --process-per-site when absent, adds --no-zygote only when the sandbox
// is off (through --no-sandbox in the flags or QTWEBENGINE_DISABLE_SANDBOX=1), and, as root, adds
// --no-sandbox unless the variable is "1". E.g. "--disable-gpu" with "0" as root gives
// "--disable-gpu --process-per-site --no-sandbox --no-zygote". The double space of the third case
// comes out single.
TEST_F(PageViewTest, EngineFlagsShareOneRendererAndDropTheZygoteOnlyWithoutSandbox) {
  // Both variables are process-wide and read by the engine tests, so they are saved and put back;
  // isNull tells unset apart from set but empty.
  const QByteArray old_flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  const QByteArray old_sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
  struct Case {
    const char* flags;
    const char* disable_sandbox;  // nullptr: not set
    const char* expected;
    const char* expected_as_root;  // the engine refuses its sandbox to root: it is switched off
  } cases[] = {
      {"", nullptr, "--process-per-site", "--process-per-site --no-sandbox --no-zygote"},
      {"--disable-gpu", "1", "--disable-gpu --process-per-site --no-zygote",
       "--disable-gpu --process-per-site --no-zygote"},
      {"--no-sandbox  --process-per-site", nullptr, "--no-sandbox --process-per-site --no-zygote",
       "--no-sandbox --process-per-site --no-zygote"},
      {"--disable-gpu --process-per-site --no-zygote", "1", "--disable-gpu --process-per-site --no-zygote",
       "--disable-gpu --process-per-site --no-zygote"},
      {"--disable-gpu", "0", "--disable-gpu --process-per-site",
       "--disable-gpu --process-per-site --no-sandbox --no-zygote"},
  };
  // Decides which expected column of the cases applies.
  const bool root = ::getuid() == 0;
  for (const Case& c : cases) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", c.flags);
    if (c.disable_sandbox)
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", c.disable_sandbox);
    else
      qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    platform::s_web_engine_prepare();
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), root ? c.expected_as_root : c.expected) << c.flags;
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", old_flags);
  if (old_sandbox.isNull())
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
  else
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", old_sandbox);
}

// The tests below run the real engine when it can start here and are skipped otherwise.
class PageViewEngineTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the engine's own uninstrumented code trips AddressSanitizer (sized delete)";
#endif
    // The sandbox is switched off and the GPU left out only when the environment does not already
    // say otherwise.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
      qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // The view keeps the setting it was built with: switching it back off at once leaves other
    // views plain, while warm_up below still starts the engine for this one.
    platform::set_web_engine_enabled(true);
    view_ = std::make_unique<PageView>();
    platform::set_web_engine_enabled(false);
    EXPECT_EQ(view_->web_view(), nullptr) << "the engine starts when a view is first needed";
    view_->set_root(root_);
    view_->resize(400, 300);
    view_->show();
    // A result of -1 means 15 seconds passed with no answer, so every engine test is skipped
    // rather than failed.
    const int blank = wait_load([this] { view_->warm_up(); });
    if (blank < 0) GTEST_SKIP() << "the web engine does not start here";
    ASSERT_EQ(blank, 1) << "warming up shows a blank page";
    ASSERT_NE(web_view(*view_), nullptr);
    page_ = web_view(*view_)->page();
    EXPECT_EQ(page_->url(), QUrl("about:blank"));
  }

  // Runs `start` and waits for the view's page to load: 1 loaded, 0 failed, -1 the engine never
  // answered.
  int wait_load(const std::function<void()>& start) {
    bool ok = false, finished = false;
    QEventLoop loop;
    // Connected before start runs, so a load_finished emitted inside start is still caught and the
    // exec below is skipped.
    auto c = QObject::connect(view_.get(), &PageView::load_finished, [&](bool result) {
      ok = result;
      finished = true;
      loop.quit();
    });
    // The timer ends the wait at 15 s with finished still false, giving -1; with the loop as its
    // context it does nothing once the loop is gone.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    start();
    if (!finished) loop.exec();
    // The lambda captures locals by reference, so it must not fire after this method returns.
    QObject::disconnect(c);
    return finished ? (ok ? 1 : 0) : -1;
  }
  int load(const QString& path) {
    return wait_load([&] { view_->navigate(path); });
  }
  // Spins the event loop so the engine's rendering, scrolling and link handling get delivered;
  // tests poll with repeated settle(100).
  static void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  static QWebEngineView* web_view(const PageView& view) {
    return qobject_cast<QWebEngineView*>(view.web_view());
  }
  // Sends a press then a release at the same local point to the focus proxy, the widget that takes
  // the web view's input; the release carries no held buttons.
  void click(QPointF at, Qt::MouseButton button) {
    QWidget* surface = view_->web_view()->focusProxy();
    ASSERT_NE(surface, nullptr);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, surface->mapToGlobal(at), button,
                    type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(surface, &e);
    }
  }
  // Scrolls the page by script in the program's own world (page scripts stay off) and waits
  // until the engine reports the new position.
  qreal scroll_to(int y) {
    // Runs in the application's world so it works although page scripts are off; the loop waits up
    // to 5 s (50 × 100 ms) and returns 0 if the page never moved.
    page_->runJavaScript(QStringLiteral("window.scrollTo(0, %1)").arg(y), QWebEngineScript::ApplicationWorld);
    for (int i = 0; i < 50 && page_->scrollPosition().y() == 0; ++i) settle(100);
    return page_->scrollPosition().y();
  }

  std::unique_ptr<PageView> view_;
  QWebEnginePage* page_ = nullptr;
};

TEST_F(PageViewEngineTest, ShowsFramesWithoutScriptsAndStaysInTheRoot) {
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

  // With the view 300 px high, samp0.htm fills the top 150 px frame.
  const int frames = load(root_ + "/sample.htm");
  if (frames < 0) GTEST_SKIP() << "the web engine does not start here";
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(page_->title(), "plain");

  // A link out of the root is handed to the program and not followed.
  QList<QUrl> handed;
  // Connected after the load, so only what the click hands over is recorded.
  QObject::connect(view_.get(), &PageView::link_clicked, [&](const QUrl& url) { handed.append(url); });
  settle(300);
  // With the body margin 0, y = 40 falls below the first line, on the 40-pixel block link to
  // ../outside.htm.
  click(QPointF(20, 40), Qt::LeftButton);
  settle(1000);
  // The link resolves against samp0.htm to the file in dir_, outside the root.
  EXPECT_EQ(handed, QList<QUrl>({QUrl::fromLocalFile(dir_.path() + "/outside.htm")}));
  EXPECT_EQ(view_->current_path(), root_ + "/sample.htm");

  ASSERT_EQ(load(root_ + "/script.htm"), 1);
  // The page script would have set the title to "ran".
  EXPECT_EQ(page_->title(), "plain") << "scripts do not run";

  view_->navigate(dir_.path() + "/outside.htm");
  EXPECT_EQ(view_->current_path(), root_ + "/script.htm");
  // Any query the view puts on the shown URL is dropped before comparing.
  EXPECT_EQ(page_->url().adjusted(QUrl::RemoveQuery), QUrl::fromLocalFile(root_ + "/script.htm"));
}

// A page file rewritten under the name of the page on show (a new entry after a search) is
// shown from its top, not at the scroll position the reader left the old one at; a link that
// names an anchor still opens the page there.
TEST_F(PageViewEngineTest, ARewrittenPageIsShownFromItsTop) {
  // The 3000-pixel block makes the page far taller than the 300-pixel view, so it can scroll and
  // has an anchor near its end.
  const QByteArray tall = "<div style='height:3000px'>top</div><a name=end>end</a>";
  put(root_ + "/samp0.htm", "<html><body>" + tall + "</body></html>");
  const int loaded = load(root_ + "/samp0.htm");
  if (loaded < 0) GTEST_SKIP() << "the web engine does not start here";
  ASSERT_EQ(loaded, 1);
  ASSERT_GT(scroll_to(1500), 0) << "the page could not be scrolled";

  // Same file name, new content: the reload must start at the top, not at 1500.
  put(root_ + "/samp0.htm", "<html><body><b>new</b>" + tall + "</body></html>");
  ASSERT_EQ(load(root_ + "/samp0.htm"), 1);
  settle(500);
  EXPECT_EQ(page_->scrollPosition().y(), 0);

  put(root_ + "/samp1.htm",
      "<html><body style='margin:0'><a href='samp0.htm#end'>to the end</a></body></html>");
  ASSERT_EQ(load(root_ + "/samp1.htm"), 1);
  settle(300);
  bool finished = false;
  // Polled as well as the scroll position, since the jump to the anchor can come after the load
  // ends.
  QObject::connect(page_, &QWebEnginePage::loadFinished, [&] { finished = true; });
  // (10, 8) falls on the link's first line, given the body margin of 0.
  click(QPointF(10, 8), Qt::LeftButton);
  for (int i = 0; i < 50 && (!finished || page_->scrollPosition().y() == 0); ++i) settle(100);
  EXPECT_EQ(view_->current_path(), root_ + "/samp0.htm");
  EXPECT_GT(page_->scrollPosition().y(), 0) << "the link's anchor was not shown";
}

// Warming up shows the blank page asked for only when it lies inside the root.
TEST_F(PageViewEngineTest, WarmUpShowsABlankPageInsideTheRootOnly) {
  put(root_ + "/blank.htm", "<html><body></body></html>");
  put(dir_.path() + "/outside.htm", "<html><body></body></html>");
  const struct {
    QString blank_page;
    QUrl shown;
  } cases[] = {{root_ + "/blank.htm", QUrl::fromLocalFile(root_ + "/blank.htm")},
               {dir_.path() + "/outside.htm", QUrl("about:blank")}};
  // Each case builds its own view with the engine on; a blank page outside the root falls back to
  // about:blank. Up to 15 s is allowed, since the engine starts anew.
  for (const auto& c : cases) {
    platform::set_web_engine_enabled(true);
    PageView view;
    platform::set_web_engine_enabled(false);
    view.set_root(root_);
    bool finished = false;
    QObject::connect(&view, &PageView::load_finished, [&] { finished = true; });
    view.warm_up(c.blank_page);
    for (int i = 0; i < 150 && !finished; ++i) settle(100);
    ASSERT_TRUE(finished);
    ASSERT_NE(web_view(view), nullptr);
    EXPECT_EQ(web_view(view)->page()->url(), c.shown);
    EXPECT_TRUE(view.history().isEmpty()) << "a warm-up is no page shown";
  }
}

// A right click offers Copy and Select all and nothing of the browser's own menu.
TEST_F(PageViewEngineTest, ContextMenuOffersCopyAndSelectAll) {
  // The Cyrillic paragraph gives text at (10, 10) for the right click to land on.
  put(root_ + "/samp0.htm", "<html><body style='margin:0'><p>книга</p></body></html>");
  const int loaded = load(root_ + "/samp0.htm");
  if (loaded < 0) GTEST_SKIP() << "the web engine does not start here";
  ASSERT_EQ(loaded, 1);
  settle(300);
  click(QPointF(10, 10), Qt::RightButton);
  QMenu* menu = nullptr;
  for (int i = 0; i < 30 && menu == nullptr; ++i) {
    settle(100);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  ASSERT_NE(menu, nullptr) << "no menu was shown";
  const QList<QAction*> expected = {web_view(*view_)->pageAction(QWebEnginePage::Copy),
                                    web_view(*view_)->pageAction(QWebEnginePage::SelectAll)};
  // Comparing action pointers in order proves the menu holds these two and nothing else.
  EXPECT_EQ(menu->actions(), expected);
  // Closed so the popup does not linger into the next test.
  menu->close();
}

// Without the engine's module, or with a file in its place that is no such module, a page view
// stays a plain widget that says why, the user is told once in a message box, and showing a
// page does nothing more. The module itself is found wherever the folder searched holds it.
TEST_F(PageViewTest, AMissingEngineModuleIsReportedOnceAndShowsNothing) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("empty"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("damaged"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("copy"));
  // "empty" holds no module, "damaged" holds a text file under its name, and "copy" holds the
  // built module, which must load from any folder.
  const QString name = QStringLiteral(NELVO_PAGE_MODULE);
  put(dir_.path() + "/damaged/" + name, "not a library");
  const QString built = QStringLiteral(NELVO_PAGE_MODULE_BUILD_DIR) + '/' + name;
  ASSERT_TRUE(QFile::copy(built, dir_.path() + "/copy/" + name));
  put(root_ + "/samp0.htm", "<p>x</p>");
  const struct {
    const char* folder;
    QString error;  // a part of the message; empty: the module loads
  } cases[] = {
      {"empty", "The page module libnelvo_pageview.so was not found in " + dir_.path() + "/empty."},
      {"damaged", "The page module " + dir_.path() + "/damaged/libnelvo_pageview.so could not be loaded: "},
      {"copy", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    platform::s_page_module_folders_set({dir_.path() + '/' + c.folder});
    // The scripted dialogs record messages instead of showing them; they are set for each case and
    // unset at its end, before they go out of scope.
    platform::ScriptedDialogs dialogs;
    dialogs.allow_messages = true;
    platform::set_dialogs(&dialogs);
    platform::set_web_engine_enabled(true);
    // Both views are built with the engine on, so each tries to load the module; only the first
    // attempt is told.
    PageView first, second;
    platform::set_web_engine_enabled(false);
    for (PageView* view : {&first, &second}) view->set_root(root_);
    if (c.error.isEmpty()) {
      EXPECT_TRUE(platform::f_page_module().error.isEmpty()) << platform::f_page_module().error.toStdString();
      EXPECT_NE(platform::f_page_module().make, nullptr);
    } else {
      first.warm_up();
      second.navigate(root_ + "/samp0.htm");
      for (PageView* view : {&first, &second}) {
        EXPECT_EQ(view->web_view(), nullptr);
        EXPECT_TRUE(view->error().contains(c.error)) << view->error().toStdString();
        EXPECT_TRUE(view->error().endsWith("Pages cannot be shown.")) << view->error().toStdString();
        const QList<QLabel*> said = view->findChildren<QLabel*>();
        ASSERT_EQ(said.size(), 1);
        EXPECT_EQ(said[0]->text(), view->error());
      }
      EXPECT_EQ(dialogs.messages(), QStringList{first.error()}) << "told once, not by every view";
      // The navigation is still recorded though nothing can be shown.
      EXPECT_EQ(second.history(), QStringList{root_ + "/samp0.htm"});
    }
    platform::set_dialogs(nullptr);
  }
  // Cleared so the folders do not carry into later tests.
  platform::s_page_module_folders_set({});
}

}  // namespace
