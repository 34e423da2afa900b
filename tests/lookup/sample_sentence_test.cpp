// The sentence the README offers for the word-by-word page: on the bundled sample every word of it
// gets its entry, so the page links each one.
#include "lookup/lookup_fixture.h"
#include "lookup/sample_forms.h"
#include "lookup/text_tokens.h"
#include "mainwin/tf_main.h"

namespace {

class SampleSentence : public lookup_testing::LookupTest {};

TEST_F(SampleSentence, EveryWordOfTheReadmeSentenceHasItsEntry) {
  TfMain& f = f_start(testing_support::f_sample_source());
  f.st.user_dic_switch = 0;
  f.cbAnalForm->setChecked(true);
  std::vector<RuToken> tokens = f_split_text(f.st, QStringLiteral("мама читает новую книгу в городе"));
  const int count = static_cast<int>(tokens.size());
  ASSERT_EQ(count, 6);
  s_hyphen_parts(f.st, tokens, count);
  f_sample_forms(f, tokens, count);
  for (int k = 0; k < count; ++k) EXPECT_GT(tokens[k].form_count, 0) << tokens[k].vtanj.toStdString();
}

}  // namespace
