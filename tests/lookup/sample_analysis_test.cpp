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
      {"городов", "город", "64"},          // genitive plural, a stored form of the full table
      {"писал", "писать", "32"},           // past tense
      {"говорил", "говорить", "64"},       // past tense, a stored form of the full table
      {"прочитал", "прочитать", "32"},     // past tense of a verb whose forms are not stored
      {"прочитанную", "прочитать", "32"},  // a declined participle, traced back to its verb
      {"красива", "красивый", "32"},       // short form
      {"красивейшей", "красивый", "32"},   // a declined superlative
      {"учусь", "учиться", "80"},
      {"прошу", "просить",
       "32"},  // first person with the stem consonant changed          // reflexive, after a sibilant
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
