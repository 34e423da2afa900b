// The main window started on an installation built from a test source, with scripted boxes.
#pragma once

#include "common/app_test.h"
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
};

}  // namespace lookup_testing
