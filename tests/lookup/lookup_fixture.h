// The main window started on an installation built from a test source, with scripted boxes.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/app_test.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace lookup_testing {

using testing_support::f_items;

inline QString f_fixture_text(const QString& name) {
  return testing_support::f_fixture_text(QStringLiteral("lookup/fixtures/") + name);
}

class LookupTest : public testing_support::AppTest {
 protected:
  using AppTest::f_start;
  TfMain& f_start_search() { return f_start(f_fixture_text(QStringLiteral("search.txt"))); }

  // Types the text and searches as a person would: Enter for Russian input, the search button
  // otherwise (Enter searches Russian input only).
  static void s_search_typed(TfMain& f, const QString& text) {
    f.eInput->setText(text);
    if (f.rbInputMode0->isChecked()) {
      QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(f.eInput, &enter);
    } else {
      f.bFind->click();
    }
  }
};

}  // namespace lookup_testing
