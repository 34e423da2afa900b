// What a label shows, and texts that Qt would show as something else were they read as markup.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QString>
#include <vector>

namespace testing_support {

// The text a label shows, as the accessibility layer reads it off the label: markup in a label
// that renders it is reduced to the text it draws ("<b>x</b>" reads "x").
inline QString f_shown_text(QLabel* label) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
  return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("<no accessible label>");
}

// Names and words as a user or a file may give them, each of which Qt renders as something else
// when it reads the text as markup.
inline const std::vector<QString>& f_hostile_texts() {
  static const std::vector<QString> texts = {
      QStringLiteral("<b>x</b>"),
      QStringLiteral("<a href=\"javascript:alert(1)\">y</a>"),
      QStringLiteral("<img src=file:///etc/passwd>"),
      QStringLiteral("&amp;"),
      QStringLiteral("<p>a < b > c</p>"),
      QStringLiteral("1 < 2 > 0"),
  };
  return texts;
}

}  // namespace testing_support
