/*
 * Checks the HTML page helpers: s_html_head builds the page head and the language spans for a font
 * size, and s_html_show writes a page file in the install folder as UTF-8 with a BOM and a closing
 * CRLF, then hands its path to one of the view callbacks in m.pages. s_html_nav passes a named
 * page straight to the browser view. A page that cannot be written is reported through the dialogs
 * and is not shown.
 */
#include "data/html_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/qt_print.h"
#include "platform/core/dialogs.h"

namespace data {
namespace {

// Each test gets its own temporary install folder and records which view was asked to show which
// path.
class HtmlPage : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_dialogs(&boxes);
    m.install_folder = dir.path() + "/";
    m.pages.trans = [this](const QString& p) { shown << "trans " + p; };
    m.pages.forms = [this](const QString& p) { shown << "forms " + p; };
    m.pages.browser = [this](const QString& p) { shown << "browser " + p; };
  }
  void TearDown() override {
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }
  // A missing file reads as empty bytes, so a page that was never written cannot match the
  // expected contents.
  QByteArray file(const QString& name) {
    QFile f(m.install_folder + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  platform::ScriptedDialogs boxes;
  QTemporaryDir dir;
  MainState m;
  QStringList shown;
};

// The three font-size texts are n, n+1 and n+2; the page head and the Russian span use n+1 points
// and the Japanese span uses n, so size 14 puts 15pt in the head.
TEST_F(HtmlPage, HeadForFontSize10) {
  s_html_head(m, 10);
  EXPECT_EQ(m.html.font_size_text[0], "10");
  EXPECT_EQ(m.html.font_size_text[1], "11");
  EXPECT_EQ(m.html.font_size_text[2], "12");
  EXPECT_EQ(
      m.html.page_head.toUtf8(),
      QByteArray("<html><head><meta http-equiv=Content-Type content=text/html; charset=utf-8><style><!--"
                 "p.MsoNormal, li.MsoNormal, div.MsoNormal{mso-style-parent:;margin:0mm;margin-bottom:"
                 ".0001pt;text-align:justify;text-justify:inter-ideograph;mso-pagination:none;"
                 "font-size:11pt;font-family:Arial;mso-bidi-font-size:11pt;mso-font-kerning:1.0pt;}"
                 "--><title>brenvik</title></style></head><body>"));
  EXPECT_EQ(m.html.jp_span, "<span lang=JP style='font-size:10pt;font-family:MS Gothic'>");
  EXPECT_EQ(m.html.ru_span, "<span lang=RU style='font-size:11pt;font-family:Arial'>");
  s_html_head(m, 14);
  EXPECT_EQ(m.html.jp_span, "<span lang=JP style='font-size:14pt;font-family:MS Gothic'>");
  EXPECT_TRUE(m.html.page_head.contains("font-size:15pt;"));
}

TEST_F(HtmlPage, PageFileIsUtf8WithBomAndEndsWithCrLf) {
  s_html_show(m, QStringLiteral("<p>мир 世界</p>"), 1);
  EXPECT_EQ(file("samp2.htm"),
            QByteArray("\xEF\xBB\xBF") + QStringLiteral("<p>мир 世界</p>").toUtf8() + "\r\n");
  // Each show overwrites the page file instead of appending to it.
  s_html_show(m, "second", 1);
  EXPECT_EQ(file("samp2.htm"), QByteArray("\xEF\xBB\xBFsecond\r\n"));
}

TEST_F(HtmlPage, TargetsPickFileAndView) {
  struct Case {
    int target;
    const char* file;
    const char* view;
  } cases[] = {{1, "samp2.htm", "trans"},
               {5, "samp3.htm", "forms"},
               {0, "samp0.htm", "browser"},
               {3, "samp0.htm", "browser"}};
  // Target 1 uses samp2.htm and the trans view, 5 uses samp3.htm and the forms view, and the other
  // targets checked, 0 and 3, use samp0.htm and the browser.
  for (const Case& c : cases) {
    shown.clear();
    s_html_show(m, QString::number(c.target), c.target);
    EXPECT_EQ(file(c.file), QByteArray("\xEF\xBB\xBF") + QByteArray::number(c.target) + "\r\n");
    EXPECT_EQ(shown, QStringList{QString(c.view) + " " + m.install_folder + c.file});
  }
  shown.clear();
  // s_html_nav passes the install-folder path of the named page to the browser view.
  s_html_nav(m, "sample.htm", 0);
  EXPECT_EQ(shown, QStringList{"browser " + m.install_folder + "sample.htm"});
}

TEST_F(HtmlPage, UnwritablePageIsReportedAndNotShown) {
  // A folder that does not exist makes the page file impossible to open.
  m.install_folder = dir.path() + "/missing/";
  boxes.expect_message();
  s_html_show(m, "x", 1);
  // The message names s_html_save and the full path, so the failed save inside s_html_show is what
  // gets reported.
  EXPECT_EQ(boxes.messages(),
            QStringList{"s_html_save: File " + m.install_folder + "samp2.htm cannot be opened."});
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(HtmlPage, UnsetViewShowsNothing) {
  m.pages = {};
  s_html_show(m, "x", 5);
  // With the callbacks unset the page is still written, and showing it is skipped.
  EXPECT_EQ(file("samp3.htm"), QByteArray("\xEF\xBB\xBFx\r\n"));
}

}  // namespace
}  // namespace data
