// The bundled sample's word-forms pages, one word of each Japanese conjugation class and of each
// Russian table kind, searched and shown through the main window's word-forms button, against
// their golden pages.
#include "common/app_test.h"
#include "lookup/search_dispatcher.h"
#include "platform/widgets.h"
#include "wordforms/tf_henka.h"
#include "wordforms_fixture.h"

namespace {

class SamplePages : public testing_support::AppTest {
 protected:
  // Searches the word and opens its word-forms window; false when the button stays disabled.
  bool s_show(TfMain& f, const char* word) {
    fHenka->hide();
    f.eInput->setText(QString::fromUtf8(word));
    s_find(f);
    if (!f.b_henka->isEnabled()) return false;
    f.b_henka->click();
    return fHenka->isVisible();
  }

  void s_expect_golden(const QString& name) const {
    wordforms_testing::s_expect_golden_page(install->folder() + QStringLiteral("/samp3.htm"), name);
  }
};

TEST_F(SamplePages, EachJapaneseClassShowsItsTable) {
  TfMain& f = f_start(testing_support::f_sample_source());
  // Verbs show the short table first and the plain and polite forms behind b_saisho.
  const struct {
    const char* word;
    int jp_class;
    bool details;
  } cases[] = {
      {"大きい", 21, false},   {"静かな", 22, false}, {"優れた", 23, false},   {"意味のある", 24, false},
      {"本物", 25, false},     {"良い", 26, false},   {"買う", 101, true},     {"書く", 102, true},
      {"泳ぐ", 103, true},     {"話す", 104, true},   {"待つ", 105, true},     {"死ぬ", 106, true},
      {"遊ぶ", 107, true},     {"読む", 108, true},   {"帰る", 109, true},     {"ある", 110, true},
      {"くださる", 111, true}, {"食べる", 122, true}, {"勉強する", 160, true}, {"来る", 161, true},
      {"行く", 170, true},     {"感ずる", 163, true}, {"ない", 201, false},    {"たい", 202, false},
      {"ます", 203, false},    {"だ", 204, false},    {"です", 205, false},    {"た", 206, false},
      {"ぬ", 207, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    ASSERT_TRUE(s_show(f, c.word));
    EXPECT_EQ(f.entry.jp_class, c.jp_class);
    const QString name = QStringLiteral("sample_jp_%1").arg(c.jp_class);
    s_expect_golden(name + QStringLiteral(".htm"));
    if (c.details) {
      ASSERT_TRUE(fHenka->b_saisho->isVisible());
      fHenka->b_saisho->click();
      s_expect_golden(name + QStringLiteral("_details.htm"));
    }
  }
}

TEST_F(SamplePages, EachRussianTableKindIsComplete) {
  TfMain& f = f_start(testing_support::f_sample_source());
  const struct {
    const char* word;
    const char* golden;
  } cases[] = {
      {"книга", "sample_ru_noun.htm"},
      {"большой", "sample_ru_adjective.htm"},
      {"триллион", "sample_ru_numeral.htm"},
      {"читать", "sample_ru_verb.htm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    ASSERT_TRUE(s_show(f, c.word));
    s_expect_golden(QString::fromLatin1(c.golden));
  }
  // The verb's four participles, each declined in full behind its button.
  const struct {
    QPushButton* button;
    const char* golden;
  } participles[] = {
      {fHenka->b_nogen, "sample_ru_participle_1.htm"},
      {fHenka->b_noka, "sample_ru_participle_2.htm"},
      {fHenka->b_higen, "sample_ru_participle_3.htm"},
      {fHenka->b_hika, "sample_ru_participle_4.htm"},
  };
  for (const auto& p : participles) {
    SCOPED_TRACE(p.golden);
    ASSERT_TRUE(p.button->isEnabled());
    p.button->click();
    s_expect_golden(QString::fromLatin1(p.golden));
  }
}

}  // namespace
