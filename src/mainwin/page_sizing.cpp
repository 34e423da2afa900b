/*
 * Helpers for the main window's pages: a scrolling column for tall pages, and a height in text
 * lines for memos and lists.
 */
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "mainwin/page_layouts.h"

QVBoxLayout* f_scrolled_column(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  // Resizable, so the content takes the viewport's width and scrolls only vertically.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget;
  scroll->setWidget(content);
  return new QVBoxLayout(content);
}

int f_lines_height(const QWidget* control, int lines) {
  const int frame = 2 * control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  // The document margins of a memo or list take a few pixels more.
  return control->fontMetrics().lineSpacing() * lines + frame + 8;
}
