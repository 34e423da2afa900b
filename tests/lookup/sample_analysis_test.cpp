// Inflected forms of the bundled sample's headwords, typed and searched, reach their headwords.
#include <QFile>

#include "lookup/find_ru.h"
#include "lookup/lookup_fixture.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

using testing_support::f_sample_source;

class SampleAnalysis : public LookupTest {};

TEST_F(SampleAnalysis, TypicalInflectedFormsFindTheirHeadwords) {
  TfMain& f = f_start(f_sample_source());
  struct Case {
    const char* typed;
    const char* first_hit;
    const char* kind;
  };
  const Case cases[] = {
      {"городов", "город", "32"},         // genitive plural
      {"писал", "писать", "32"},          // past tense
      {"говорил", "говорить", "32"},      // past tense of another verb class
      {"читался", "читаться", "80"},      // reflexive, on a stored form
      {"переписал", "переписать", "33"},  // prefixed verb
      {"книги", "книга", "64"},           // a stored form
  };
  for (const Case& c : cases) {
    f.eInput->setText(QString::fromUtf8(c.typed));
    s_find_ru(f, QString::fromUtf8(c.typed));
    EXPECT_EQ(f_items(*f.lbWordSelect).value(0), QString::fromUtf8(c.first_hit)) << c.typed;
    EXPECT_EQ(f.lPrePos->text(), QString::fromUtf8(c.kind)) << c.typed;
  }
}

}  // namespace
