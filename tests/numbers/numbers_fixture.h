// The main window started on an installation built from a number-reader fixture source or from
// the bundled sample.
#pragma once

#include "common/app_test.h"

namespace numbers_testing {

class NumbersTest : public testing_support::AppTest {
 protected:
  using AppTest::f_start;
  // The small dictionary of numerals under tests/numbers/fixtures/.
  TfMain& f_start_numerals() {
    return f_start(testing_support::f_fixture_text(QStringLiteral("numbers/fixtures/numerals.txt")));
  }
  TfMain& f_start_sample() { return f_start(testing_support::f_sample_source()); }

  // A page file of the installation folder as text; empty when it cannot be read.
  QString f_page(const QString& file_name) {
    return QString::fromUtf8(testing_support::f_bytes(install->folder() + "/" + file_name));
  }
};

}  // namespace numbers_testing
