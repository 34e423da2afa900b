// The bundled sample's entry pages, reached by typing and searching as a person would.

#include "lookup/lookup_fixture.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

using testing_support::f_sample_source;

class EntryEndToEnd : public LookupTest {
 protected:
  // Types the text and presses Enter (Russian) or the search button (Japanese); the page written.
  QString f_search(TfMain& f, const QString& text) {
    s_search_typed(f, text);
    QFile page(install->folder() + "/samp2.htm");
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
  }
};

TEST_F(EntryEndToEnd, RussianHeadwordShowsTranslationsReadingAndPhrases) {
  TfMain& f = f_start(f_sample_source());
  f.show();
  const QString page = f_search(f, "книга");
  EXPECT_TRUE(page.contains("本 [ほん]")) << page.toStdString();
  EXPECT_TRUE(page.contains("[クニーガ]"));
  EXPECT_TRUE(page.contains("новая"));
  EXPECT_EQ(f_items(*f.lbWordTrans), QStringList({"本 [ほん]"}));
  EXPECT_EQ(f.re_tan_gen->toPlainText().isEmpty(), true);
  EXPECT_EQ(f_items(*f.lbWordPhrase).size(), 3);
}

TEST_F(EntryEndToEnd, JapaneseWordAndItsInflectedFormsShowTheSamePage) {
  TfMain& f = f_start(f_sample_source());
  f.show();
  for (const QString& typed : {QStringLiteral("読む"), QStringLiteral("読んだ"), QStringLiteral("よんで")}) {
    const QString page = f_search(f, typed);
    EXPECT_TRUE(page.contains("読む [よむ]")) << typed.toStdString();
    EXPECT_EQ(f_items(*f.lbWordSelect), QStringList({"読む [よむ]"})) << typed.toStdString();
    // The equivalents: the two verbs, then the sample sentences translated with 読む.
    EXPECT_EQ(f_items(*f.lbWordTrans),
              QStringList({"читать", "прочитать", "я читаю книгу.", "он читает книгу."}));
  }
  const QString page = f_search(f, "大きかった");
  EXPECT_TRUE(page.contains("大きい [おおきい]"));
  EXPECT_EQ(f_items(*f.lbWordTrans), QStringList({"большой"}));
}

}  // namespace
