#include "lookup/sample_page.h"

#include <QPushButton>

#include "common/file_bytes.h"
#include "lookup/find_ru.h"
#include "lookup/sample_page_numbering.h"
#include "lookup_fixture.h"
#include "platform/page_view.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

class SamplePageTest : public LookupTest {
 protected:
  TfMain& f_start_sample() {
    TfMain& f = f_start(lookup_testing::f_fixture_text(QStringLiteral("sample_page.txt")));
    f.st.user_dic_switch = 0;
    f.st.lang_flag = 0;
    f.cbAnalForm->setChecked(true);
    f.cbConstNotForm->setChecked(true);
    return f;
  }
  QByteArray f_page(TfMain& f, const char* name) {
    return testing_support::f_bytes(f.st.install_folder + QString::fromLatin1(name));
  }
  QByteArray f_golden(const char* name) {
    return testing_support::f_bytes(QStringLiteral(NELVO_SOURCE_DIR "/tests/lookup/golden/") +
                                    QString::fromLatin1(name));
  }
  // The form entries of every token of `text`, as "headword:form".
  QStringList f_forms(TfMain& f, const char* text) {
    std::vector<RuToken> tokens = f_split_text(f.st, QString::fromUtf8(text));
    const int count = static_cast<int>(tokens.size());
    s_hyphen_parts(f.st, tokens, count);
    QStringList out;
    for (const SampleForm& e : f_sample_forms(f, tokens, count))
      out << QString::number(e.mid) + u':' + QString::number(e.hen);
    return out;
  }
};

TEST_F(SamplePageTest, FormEntriesFollowAnimacyAndGoverningPrepositions) {
  TfMain& f = f_start_sample();
  // Inanimate: the nominative also reads as the accusative, once each.
  EXPECT_EQ(f_forms(f, "дом"), QStringList({"100:9", "100:12"}));
  // Animate: the genitive also reads as the accusative.
  EXPECT_EQ(f_forms(f, "кота"), QStringList({"101:10", "101:12"}));
  // The prepositional form only after its preposition.
  EXPECT_EQ(f_forms(f, "доме в"), QStringList({"103:2"}));
  EXPECT_EQ(f_forms(f, "в доме"), QStringList({"103:2", "100:14"}));
  // Nothing known: no entries.
  EXPECT_EQ(f_forms(f, "абв"), QStringList());
}

TEST_F(SamplePageTest, AnInflectedHeadwordGoesThroughTheAnalysisOnly) {
  TfMain& f = f_start_sample();
  s_find_ru(f, QStringLiteral("кота"));
  EXPECT_EQ(f_items(*f.lbWordSelect), QStringList({"кот"}));
  EXPECT_EQ(f.lbSelA->text(), QStringLiteral("[1/1]"));
  EXPECT_TRUE(f.WebBrowser1->history().isEmpty());
  EXPECT_TRUE(f.word_page_buffer.isEmpty());
}

TEST_F(SamplePageTest, TwoWordsOfAStoredPhraseListThePhrase) {
  TfMain& f = f_start_sample();
  s_find_ru(f, QStringLiteral("новый дом"));
  EXPECT_EQ(f_items(*f.lbWordSelect), QStringList({"новый дом"}));
  EXPECT_EQ(f_items(*f.lbSelect), QStringList({"200"}));
  EXPECT_EQ(f.lbSelA->text(), QStringLiteral("[1/1]"));
  EXPECT_TRUE(f.WebBrowser1->history().isEmpty());
  EXPECT_EQ(f_items(*f.lbHistoryRu).value(0), QStringLiteral("новый дом"));
}

TEST_F(SamplePageTest, AnUnknownSingleWordOffersSpellingSuggestions) {
  TfMain& f = f_start_sample();
  s_find_ru(f, QStringLiteral("кат"));
  EXPECT_EQ(f.lbSelA->text(), QStringLiteral("[0/0]"));
  EXPECT_TRUE(f_items(*f.lbAssistSelect).contains(QStringLiteral("кот")))
      << f_items(*f.lbAssistSelect).join(u' ').toStdString();
  EXPECT_TRUE(f.WebBrowser1->history().isEmpty());
}

TEST_F(SamplePageTest, AnUnreadWordWithAHyphenBesideItIsSplitAsTypedAndShownAsText) {
  // The first split drops the lone hyphen; the hyphen split of the whole text keeps it, gives two
  // tokens and so the sample page.
  TfMain& f = f_start_sample();
  for (const char* text : {"кат -", "abc-"}) {
    const auto shown = f.WebBrowser1->history().size();
    s_find_ru(f, QString::fromUtf8(text));
    EXPECT_EQ(f.WebBrowser1->history().size(), shown + 1) << text;
    EXPECT_EQ(f.WebBrowser1->current_path(), f.st.install_folder + QStringLiteral("sample.htm")) << text;
    EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_browser) << text;
  }
}

// Text pasted from a web page carries no-break spaces, a Japanese input method types ideographic
// spaces: between words they are blanks, and the words give the page they give with a blank.
TEST_F(SamplePageTest, WordsApartByAnyBlankGiveTheWordByWordPage) {
  TfMain& f = f_start_sample();
  s_find_ru(f, QStringLiteral("кот и кота"));
  ASSERT_EQ(f.WebBrowser1->current_path(), f.st.install_folder + QStringLiteral("sample.htm"));
  const QByteArray blank_page = f_page(f, "samp0.htm");
  for (const char* text : {"кот\u00a0и\u00a0кота", "кот\u3000и\u3000кота", "кот \u3000и\u00a0\u00a0кота"}) {
    const auto shown = f.WebBrowser1->history().size();
    s_find_ru(f, QString::fromUtf8(text));
    EXPECT_EQ(f.WebBrowser1->history().size(), shown + 1) << text;
    EXPECT_EQ(f.WebBrowser1->current_path(), f.st.install_folder + QStringLiteral("sample.htm")) << text;
    EXPECT_EQ(f_page(f, "samp0.htm"), blank_page) << text;
  }
}

TEST_F(SamplePageTest, ASentenceWithAnUnknownWordBecomesTheSamplePage) {
  TfMain& f = f_start_sample();
  f.bNumDisp->setText(QStringLiteral("ON"));
  const QString entry_hin = f.st.entry_hin;
  s_find_ru(f, QStringLiteral("кот и дом-кота кот в доме"));
  EXPECT_EQ(f.lbSelA->text(), QStringLiteral("[0/0]"));
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_browser);
  EXPECT_EQ(f.WebBrowser1->current_path(), f.st.install_folder + QStringLiteral("sample.htm"));
  EXPECT_EQ(f.st.entry_hin, entry_hin);
  EXPECT_EQ(f_page(f, "samp0.htm"), f_golden("samp0_on.htm"));
  EXPECT_EQ(f_page(f, "samp1.htm"), f_golden("samp1.htm"));

  // The number display button takes the numbers out and puts them back.
  bNumDispClick(f);
  EXPECT_EQ(f.bNumDisp->text(), QStringLiteral("OFF"));
  EXPECT_EQ(f_page(f, "samp0.htm"), f_golden("samp0_off.htm"));
  EXPECT_EQ(f.WebBrowser1->history().size(), 2);
  bNumDispClick(f);
  EXPECT_EQ(f_page(f, "samp0.htm"), f_golden("samp0_on.htm"));

  // Built with numbering off, the page is the one the button makes.
  f.bNumDisp->setText(QStringLiteral("OFF"));
  s_find_ru(f, QStringLiteral("кот и дом-кота кот в доме"));
  EXPECT_EQ(f_page(f, "samp0.htm"), f_golden("samp0_off.htm"));
}

TEST_F(SamplePageTest, TypedTextIsEscapedAndLineMarkersBreakLines) {
  TfMain& f = f_start_sample();
  f.bNumDisp->setText(QStringLiteral("OFF"));
  s_find_ru(f, QStringLiteral("кот <b>\"x\"&amp; | дом"));
  const QString page = f.word_page_buffer;
  EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;&quot;x&quot;&amp;amp; <br> "))) << page.toStdString();
  EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
  // The rewrite still finds its links.
  bNumDispClick(f);
  EXPECT_TRUE(f.word_page_buffer.contains(QStringLiteral("<a name=#1>кот</a>")));
}

TEST_F(SamplePageTest, TheNumberButtonDoesNothingWithoutAPage) {
  TfMain& f = f_start_sample();
  f.bNumDisp->setText(QStringLiteral("ON"));
  bNumDispClick(f);
  EXPECT_EQ(f.bNumDisp->text(), QStringLiteral("ON"));
  EXPECT_TRUE(f.WebBrowser1->history().isEmpty());
}

}  // namespace
