// A search that finds nothing says so on the detail page, in the interface language, and leaves
// no earlier entry standing as its answer: not on the page, not behind the entry buttons.
#include <vector>

#include "lookup/list_windows.h"
#include "lookup/lookup_fixture.h"
#include "platform/page_view.h"
#include "tutor/tf_tutor.h"
#include "wordforms/tf_henka.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;
using testing_support::f_sample_source;

class NotFound : public LookupTest {
 protected:
  TfMain& f_sample() {
    TfMain& f = f_start(f_sample_source());
    f.show();
    return f;
  }

  QString f_page() const {
    return QString::fromUtf8(testing_support::f_bytes(install->folder() + QStringLiteral("/samp2.htm")));
  }

  static void s_language(TfMain& f, bool japanese) {
    (japanese ? f.rbDispMode1 : f.rbDispMode0)->setChecked(true);
  }

  static std::vector<QPushButton*> f_entry_buttons(TfMain& f) {
    return {f.b_detail, f.b_voice, f.b_henka, f.b_sep};
  }

  // What the window shows after a search for `text` that found nothing: `message` on the detail
  // page, the hit list of the search before with none of its lines selected, and no entry.
  void s_expect_not_found(TfMain& f, const QString& message, const QStringList& hits) {
    const QString page = f_page();
    EXPECT_TRUE(page.contains("<p class=MsoNormal>" + message + "</p>")) << page.toStdString();
    EXPECT_EQ(f.wbTrans->current_path(), install->folder() + "/samp2.htm");
    EXPECT_EQ(f.PageControl3->currentWidget(), f.ts_detail);
    EXPECT_EQ(f.lbSelA->text(), "[0/0]");
    EXPECT_EQ(f_items(*f.lbWordSelect), hits);
    EXPECT_EQ(f.lbWordSelect->currentRow(), -1);
    EXPECT_EQ(f.lbWordTrans->count(), 0);
    EXPECT_TRUE(f.p_impf_tan->isHidden());
    for (QPushButton* b : f_entry_buttons(f)) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(f.b_detail->text(), f.detail_caption);
    // The related phrases of the entry before are no answer either, here or in their window.
    EXPECT_EQ(f.PageControl3->tabText(f.PageControl3->indexOf(f.ts_phrase)), f.phrase_caption);
    EXPECT_EQ(f.lbWordPhrase->count(), 0);
    EXPECT_EQ(f.lbPhrase->count(), 0);
    EXPECT_EQ(fWordPhrase->lbWordPhrase->count(), 0);
    EXPECT_EQ(fWordTrans->lbWordTrans->count(), 0);
    // Nor does the tutor's add button take the entry shown before.
    const QStringList own = f_items(*fTutor->lbLevel4);
    fTutor->b_addClick();
    EXPECT_EQ(f_items(*fTutor->lbLevel4), own);
  }
};

TEST_F(NotFound, ARussianWordNotFoundIsToldAndTheNextFoundWordShowsItsEntryAgain) {
  TfMain& f = f_sample();
  const struct {
    bool japanese;
    QString message;
  } cases[] = {{true, "「детей」は見つかりませんでした。"}, {false, "\"детей\" was not found."}};
  for (const auto& c : cases) {
    s_language(f, c.japanese);
    s_search_typed(f, "книга");
    ASSERT_TRUE(f_page().contains("本")) << c.japanese;
    ASSERT_TRUE(f.b_henka->isEnabled());
    const QStringList phrases = f_items(*f.lbWordPhrase);
    ASSERT_FALSE(phrases.isEmpty());
    // The separate list windows are open when the next search comes.
    if (!fWordTrans->isVisible()) f.b_sep->click();
    ASSERT_TRUE(fWordPhrase->isVisible());
    ASSERT_EQ(f_items(*fWordPhrase->lbWordPhrase), phrases);
    // The word-forms window of книга is open when the next search comes.
    f.b_henka->click();
    ASSERT_TRUE(fHenka->isVisible());

    s_search_typed(f, "детей");
    s_expect_not_found(f, c.message, {"книга"});
    EXPECT_FALSE(f_page().contains("本")) << c.japanese;
    EXPECT_FALSE(fHenka->isVisible());
    EXPECT_TRUE(f_items(*f.lbHistoryRu).contains("детей"));

    s_search_typed(f, "книга");
    EXPECT_TRUE(f_page().contains("本")) << c.japanese;
    EXPECT_EQ(f.lbSelA->text(), "[1/1]");
    EXPECT_EQ(f.lbWordSelect->currentRow(), 0);
    EXPECT_EQ(f_items(*f.lbWordTrans), QStringList({"本 [ほん]"}));
    EXPECT_TRUE(f.b_henka->isEnabled());
    EXPECT_TRUE(f.b_sep->isEnabled());
    EXPECT_EQ(f_items(*f.lbWordPhrase), phrases);
    EXPECT_EQ(f_items(*fWordPhrase->lbWordPhrase), phrases);
    EXPECT_EQ(f.PageControl3->tabText(f.PageControl3->indexOf(f.ts_phrase)),
              f.phrase_caption + QStringLiteral("(%1)").arg(phrases.size()));
  }
}

TEST_F(NotFound, AJapaneseTextNoAttemptFindsIsToldEscapedWhileANumberKeepsItsPage) {
  TfMain& f = f_sample();
  const struct {
    bool japanese;
    QString message;
  } cases[] = {{true, "「&lt;b&gt;山&lt;/b&gt;」は見つかりませんでした。"},
               {false, "\"&lt;b&gt;山&lt;/b&gt;\" was not found."}};
  for (const auto& c : cases) {
    s_language(f, c.japanese);
    s_search_typed(f, "読む");
    ASSERT_EQ(f_items(*f.lbWordSelect), QStringList({"読む [よむ]"}));
    ASSERT_TRUE(f.b_henka->isEnabled()) << c.japanese;

    s_search_typed(f, "<b>山</b>");
    ASSERT_TRUE(f.rbInputMode1->isChecked());
    s_expect_not_found(f, c.message, {"読む [よむ]"});
    EXPECT_TRUE(f_items(*f.lbHistoryJp).contains("<b>山</b>"));

    // A number no attempt finds as a word still has its reading shown.
    s_search_typed(f, "21");
    EXPECT_FALSE(f_page().contains(c.japanese ? "見つかりませんでした" : "was not found")) << c.japanese;

    s_search_typed(f, "読む");
    EXPECT_EQ(f.lbSelA->text(), "[1/1]");
    EXPECT_TRUE(f_page().contains("読む [よむ]"));
    EXPECT_TRUE(f.b_henka->isEnabled());
    EXPECT_TRUE(f.b_sep->isEnabled());
  }
}

}  // namespace
