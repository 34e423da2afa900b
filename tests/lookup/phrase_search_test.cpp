#include "lookup/phrase_search.h"

#include "lookup_fixture.h"

namespace {

using lookup_testing::LookupTest;

class PhraseSearchTest : public LookupTest {
 protected:
  std::vector<int> f_search(TfMain& f, const char* text) {
    std::vector<RuToken> tokens = f_split_text(f.st, QString::fromUtf8(text));
    return f_phrase_search(f, tokens, static_cast<int>(tokens.size()));
  }
};

TEST_F(PhraseSearchTest, PassesFromFormsAtTheirPlacesToHeadwordsAnywhere) {
  TfMain& f = f_start(lookup_testing::f_fixture_text(QStringLiteral("sample_page.txt")));
  f.st.user_dic_switch = 0;
  // The first words of a longer phrase, by word form.
  EXPECT_EQ(f_search(f, "новый"), std::vector<int>({200}));
  EXPECT_EQ(f_search(f, "новый дом"), std::vector<int>({200}));
  // Another form of the headword at its place: the headword pass.
  EXPECT_EQ(f_search(f, "в дома"), std::vector<int>({202}));
  // Reordered words: only the last pass.
  EXPECT_EQ(f_search(f, "дом новый"), std::vector<int>({200}));
  // A number or an unknown word has no hits.
  EXPECT_TRUE(f_search(f, "новый 5").empty());
  EXPECT_TRUE(f_search(f, "новый абв").empty());
}

TEST_F(PhraseSearchTest, UserPhrasesComeFirstWhileTheUserDictionaryIsOn) {
  TfMain& f = f_start(lookup_testing::f_fixture_text(QStringLiteral("sample_page.txt")));
  f.st.user_dic_switch = 1;
  EXPECT_EQ(f_search(f, "новый дом"), std::vector<int>({0x2000001, 200}));
  f.st.user_dic_switch = 0;
  EXPECT_EQ(f_search(f, "новый дом"), std::vector<int>({200}));
}

}  // namespace
