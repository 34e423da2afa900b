// The HTML page parts every page builder shares, and the page views the page saver shows its
// files in. Both live in the main state; the main window wires the views at start-up.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace data {

// Rebuilt from the font-size setting by s_html_head.
struct HtmlParts {
  std::array<QString, 3> font_size_text;  // s, s + 1, s + 2
  QString page_head;                      // ends with "<body>"; each page closes itself
  QString jp_span;                        // Japanese span opener
  QString ru_span;                        // Russian span opener
};

// Where a page file is shown: the translation pane (wbTrans), the word-forms window's browser,
// and the main window's browser page (WebBrowser1). The data layer sees no widgets, so the main
// window sets each to a call of its view's navigate(); a view left unset shows nothing.
struct PageTargets {
  std::function<void(const QString& path)> trans;
  std::function<void(const QString& path)> forms;
  std::function<void(const QString& path)> browser;
};

}  // namespace data
