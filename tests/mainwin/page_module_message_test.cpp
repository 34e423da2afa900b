// When the browser engine's module cannot be loaded, the page views and the one box say why in the
// interface language, and say it again in the other language when the user switches.
#include <QLabel>
#include <QTemporaryDir>

#include "mainwin/main_window_fixture.h"
#include "mainwin/page_views.h"
#include "platform/page_module.h"
#include "platform/page_view.h"
#include "platform/widgets.h"

namespace {

class PageModuleMessage : public MainWindowTest {
 protected:
  void TearDown() override {
    platform::s_page_module_folders_set({});
    MainWindowTest::TearDown();
  }
};

// The one label a view shows in place of its pages; empty when it shows none.
QString f_said(const platform::PageView& view) {
  const QList<QLabel*> labels = view.findChildren<QLabel*>();
  return labels.size() == 1 ? labels[0]->text() : QString();
}

TEST_F(PageModuleMessage, IsGivenInTheInterfaceLanguage) {
  s_installed();
  QTemporaryDir empty;
  const QString english =
      "The page module libnelvo_pageview.so was not found in " + empty.path() + ".\nPages cannot be shown.";
  const QString japanese = "ページモジュールlibnelvo_pageview.soが" + empty.path() +
                           "に見つかりませんでした。\nページを表示できません。";
  const struct {
    const char* display_mode;
    QString said;      // at start
    QString switched;  // after the user picks the other language
  } cases[] = {{"1", japanese, english}, {"0", english, japanese}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display_mode);
    s_store("DisplayMode", c.display_mode);
    platform::s_page_module_folders_set({empty.path()});
    windows.reset();
    platform::set_web_engine_enabled(true);
    TfMain& f = f_start();
    platform::set_web_engine_enabled(false);
    boxes.allow_messages = true;
    boxes.shown.clear();
    s_page_views_warm_up(f);
    EXPECT_EQ(boxes.messages(), QStringList{c.said});
    EXPECT_EQ(f_said(*f.wbTrans), c.said);
    EXPECT_EQ(f_said(*f.WebBrowser1), c.said);
    (c.display_mode == QStringLiteral("1") ? f.rbDispMode0 : f.rbDispMode1)->setChecked(true);
    EXPECT_EQ(f_said(*f.wbTrans), c.switched);
    EXPECT_EQ(f_said(*f.WebBrowser1), c.switched);
    EXPECT_EQ(boxes.messages().size(), 1) << "told once";
  }
}

}  // namespace
