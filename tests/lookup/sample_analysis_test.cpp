// Inflected forms of the bundled sample's headwords, typed and searched, reach their headwords.
#include <QFile>
#include <QRegularExpression>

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

// The form names each line of the entry page gives the typed word: an inanimate masculine's
// genitive is no accusative, an animate one's is; a feminine's names do not hang on its animacy.
TEST_F(SampleAnalysis, AccusativeReadingsFollowTheNounsAnimacy) {
  TfMain& f = f_start(f_sample_source());
  const struct {
    const char* typed;
    QStringList names;
  } cases[] = {
      {"городов", {"|複数生格"}},
      {"домов", {"|複数生格"}},
      {"города", {"|単数生格", "|複数主格|複数対格"}},
      {"котов", {"|複数生格|複数対格"}},
      {"кота", {"|単数生格|単数対格"}},
      {"книги", {"|単数生格|複数主格|複数対格"}},
  };
  const QRegularExpression names("<span lang=JP[^>]*>(\\|[^<]*)</span>");
  for (const auto& c : cases) {
    f.eInput->setText(QString::fromUtf8(c.typed));
    s_find_ru(f, QString::fromUtf8(c.typed));
    QFile page(install->folder() + "/samp2.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << c.typed;
    QStringList found;
    for (const auto& match : names.globalMatch(QString::fromUtf8(page.readAll()))) found << match.captured(1);
    EXPECT_EQ(found, c.names) << c.typed;
  }
}

}  // namespace
