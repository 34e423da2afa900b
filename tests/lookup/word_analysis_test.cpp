// The word analysis on a small dictionary with real paradigms: stored forms, the ending analysis
// and its retries and filters, the reflexive ending, prefixes, a compound, a suffix and notes.
#include "lookup/word_analysis.h"

#include <QLabel>

#include "common/app_test.h"
#include "data/form_names.h"
#include "data/ru_markup.h"
#include "platform/widgets.h"

namespace {

using testing_support::f_items;

class WordAnalysisTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    const QString source = testing_support::f_fixture_text(QStringLiteral("lookup/fixtures/analysis.txt"));
    ASSERT_FALSE(source.isEmpty());
    f = &f_start(source);
    ASSERT_EQ(f->st.not_installed, 0);
    f->st.user_dic_switch = 0;
    f->st.lang_flag = 1;
  }

  std::vector<int> forms(int n) const {
    return std::vector<int>(f->st.scratch.begin(),
                            f->st.scratch.begin() + std::min<std::size_t>(n, f->st.scratch.size()));
  }
  QString page() const {
    return QString::fromUtf8(testing_support::f_bytes(install->folder() + QStringLiteral("/samp2.htm")));
  }

  TfMain* f = nullptr;
};

TEST_F(WordAnalysisTest, HeadwordItselfAndHeadwordThatIsAlsoAForm) {
  EXPECT_EQ(f_word_anal(*f, QStringLiteral("стол"), 0, 0), QStringLiteral("00164"));
  EXPECT_EQ(f->anal.candidates, std::vector<int>({100}));
  EXPECT_EQ(forms(1), std::vector<int>({9}));

  // "мой" is a headword and a stored form of "мыть": the headword first, with its own form.
  EXPECT_EQ(f_word_anal(*f, QStringLiteral("мой"), 0, 0), QStringLiteral("00264"));
  EXPECT_EQ(f->anal.candidates, std::vector<int>({107, 108}));
  EXPECT_EQ(forms(2), std::vector<int>({33, 712}));
}

TEST_F(WordAnalysisTest, EndingAnalysisFindsInflectedForms) {
  struct Case {
    const char* word;
    int flag;
    std::vector<int> ids;
    std::vector<int> forms;  // with flag 1
  };
  const std::vector<Case> cases = {
      {"столов", 1, {100}, {18}},         // genitive plural
      {"читала", 1, {102}, {808}},        // past tense
      {"рыбы", 1, {101, 101}, {10, 17}},  // one entry, two forms
      {"рыбы", 0, {101}, {}},
      {"ножницам", 0, {106}, {}},  // 9 gives no word: 17 is tried with flag 0 ...
      {"ножницам", 1, {}, {}},     // ... and not with flag 1
      {"синего", 0, {105}, {}},    // 33 gives no word: 57 with either flag
      {"синего", 1, {105}, {34}},
      {"кота", 0, {}, {}},  // s_pt with a non-zero first byte: dropped
  };
  for (const Case& c : cases) {
    const int n = f_gb_anal(*f, QString::fromUtf8(c.word), c.flag);
    EXPECT_EQ(n, static_cast<int>(c.ids.size())) << c.word << " flag " << c.flag;
    EXPECT_EQ(f->anal.candidates, c.ids) << c.word;
    if (c.flag == 1) {
      EXPECT_EQ(forms(n), c.forms) << c.word;
    }
  }
}

TEST_F(WordAnalysisTest, ParticiplesAndSuperlativesAreTracedBackToTheirVerbOrAdjective) {
  // The rebuilt dictionary forms (читающий, новейший) are no headwords; their own endings lead
  // to the participle base 0x500 of читать and the superlative of новый. With flag 1 the form
  // is the typed form's number in its paradigm (34) plus the base, or plus 0x4000.
  struct Case {
    const char* word;
    int flag;
    std::vector<int> ids;
    std::vector<int> forms;
  };
  const std::vector<Case> cases = {
      {"читающего", 1, {102}, {34 + 0x500}},
      {"читающего", 0, {102}, {}},
      {"новейшего", 1, {111}, {34 + 0x4000}},
      {"новейшего", 0, {111}, {}},
  };
  for (const Case& c : cases) {
    const int n = f_gb_anal(*f, QString::fromUtf8(c.word), c.flag);
    EXPECT_EQ(f->anal.candidates, c.ids) << c.word << " flag " << c.flag;
    if (c.flag == 1) {
      EXPECT_EQ(forms(n), c.forms) << c.word;
    }
  }
}

TEST_F(WordAnalysisTest, AWordLongerThanAnyKeyIsNotAnalysed) {
  f->lbWordSelect->addItem(QStringLiteral("старое"));
  const QString word = QString(QStringLiteral("стол")).repeated(8192);  // 32,768 characters
  EXPECT_EQ(f_word_anal(*f, word, 0, 1), QStringLiteral("000"));
  EXPECT_EQ(f_gb_anal(*f, word, 1), 0);
  EXPECT_EQ(f_affix_anal(*f, word, 0, 0, 1, {}), QStringLiteral("000"));
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({QStringLiteral("старое")}));
  EXPECT_EQ(f->lbSelA->text(), QStringLiteral("[0/0]"));
  // The longest word a key can hold is still analysed.
  EXPECT_EQ(f_word_anal(*f, QString(255, QChar(u'ы')), 0, 0), QStringLiteral("000"));
}

TEST_F(WordAnalysisTest, ReflexiveEndingListsTheVerbWithItsEnding) {
  f->eInput->setText(QStringLiteral("несся"));
  EXPECT_EQ(f_word_anal(*f, QStringLiteral("несся"), 0, 1), QStringLiteral("001"));
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({QStringLiteral("нестись")}));  // "сь" after "ти"
  EXPECT_EQ(f->lPrePos->text(), QStringLiteral("80"));
  EXPECT_TRUE(page().contains(QStringLiteral("-ся/-сь")));

  EXPECT_EQ(f_word_anal(*f, QStringLiteral("читался"), 0, 1), QStringLiteral("001"));
  EXPECT_EQ(f_items(*f->lbWordSelect).first(), QStringLiteral("читаться"));
  EXPECT_EQ(f->lPrePos->text(), QStringLiteral("48"));
}

TEST_F(WordAnalysisTest, ListModesTwoAndZero) {
  f->lbWordSelect->addItem(QStringLiteral("старое"));
  f->lbSelect->addItem(QStringLiteral("1"));
  EXPECT_EQ(f_base_forms(*f, QStringLiteral("рыбы"), {}, {}, 0, 0, {}), 1);
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({QStringLiteral("старое")}));
  EXPECT_EQ(f->analysis_kind, 32);
  EXPECT_EQ(f_base_forms(*f, QStringLiteral("рыбы"), {}, {}, 0, 2, {}), 0);
  EXPECT_TRUE(f_items(*f->lbWordSelect).isEmpty());
  EXPECT_EQ(f->analysis_kind, 32);
}

TEST_F(WordAnalysisTest, PrefixedVerbAndPrefixWithCompound) {
  EXPECT_EQ(f_word_anal(*f, QStringLiteral("перечитал"), 0, 0), QStringLiteral("001"));
  EXPECT_EQ(f->analysis_kind, 33);

  f->eInput->setText(QStringLiteral("переход"));
  EXPECT_EQ(f_word_anal(*f, QStringLiteral("переход"), 0, 1), QStringLiteral("001"));
  EXPECT_EQ(f_items(*f->lbSelect), QStringList({QStringLiteral("-2")}));
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({QStringLiteral("переход")}));
  EXPECT_EQ(f->lPrePos->text(), QStringLiteral("5"));
  EXPECT_EQ(f->lbSelA->text(), QStringLiteral("[1/1]"));

  EXPECT_EQ(f_affix_anal(*f, QStringLiteral("пере-ход"), 0, 0, 0, {}), QStringLiteral("001"));
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({QStringLiteral("пере-ход")}));
  EXPECT_EQ(f->anal.text, QStringLiteral("пере-ход"));
}

TEST_F(WordAnalysisTest, SuffixStopsAtTheFirstAlternativeThatSucceeds) {
  // Both "учитель" (first alternative) and "учительник" (second) are headwords.
  EXPECT_EQ(f_affix_anal(*f, QStringLiteral("учительница"), 0, 0, 1, {}), QStringLiteral("001"));
  EXPECT_EQ(f_items(*f->lbSelect), QStringList({QStringLiteral("109")}));
  EXPECT_EQ(f_items(*f->lbWordSelect), QStringList({QStringLiteral("учительница")}));
  EXPECT_EQ(f->analysis_kind, 72);
  EXPECT_EQ(forms(2), std::vector<int>({9, 0}));

  const QString notes = f_affix_anal(*f, QStringLiteral("учительницы"), 1, 0, 0, {});
  EXPECT_TRUE(notes.contains(QStringLiteral("<b>-ница</b>"))) << notes.toStdString();
  EXPECT_TRUE(notes.contains(QStringLiteral("&nbsp;女性を表す<br>"))) << notes.toStdString();
  EXPECT_FALSE(notes.contains(QStringLiteral("男性を表す"))) << notes.toStdString();
}

TEST_F(WordAnalysisTest, NotesAreCutAtTwentyLinesAndTwentyFormNames) {
  QStringList lines;
  for (int i = 1; i <= 25; ++i) lines << QStringLiteral("L%1").arg(i);
  f->st.scratch.assign(25, 10);
  f->st.scratch.push_back(0);
  const QString html = f_affix_html(*f, QStringLiteral("-ник"), 1, QStringLiteral("a"), QStringLiteral("b"),
                                    lines.join(QLatin1Char(':')), 5);
  EXPECT_EQ(html.count(QStringLiteral("&nbsp;L")), 20);
  EXPECT_TRUE(html.contains(QStringLiteral("&nbsp;L20<br>")));
  EXPECT_EQ(html.count(QStringLiteral("(") + data::f_hen_name(f->st, 10) + QStringLiteral(")|")), 20);

  EXPECT_EQ(
      f_affix_html(*f, QStringLiteral("пере-"), 0, {}, {}, QStringLiteral("再び:やり直す"), 3),
      QStringLiteral("<p class=MsoNormal><b>пере-</b>") + f->st.html.jp_span +
          QStringLiteral("&nbsp;&nbsp;&nbsp; &lt;接頭辞&gt;<br>&nbsp;再び<br>&nbsp;やり直す<br></span></p>"));
}

TEST_F(WordAnalysisTest, ReflexiveNoteText) {
  EXPECT_EQ(f_sja_note(*f), QStringLiteral("<p class=MsoNormal><br><b>-ся/-сь</b>") + f->st.html.jp_span +
                                QStringLiteral("&nbsp;&nbsp;&nbsp; &lt;接尾辞&gt;<br>"
                                               "&nbsp;「～される」の意味(被動形)<br>"
                                               "&nbsp;「自分に～する」の意味<br>"
                                               "&nbsp;「互いに～し合う」の意味<br></span></p>"));
}

TEST_F(WordAnalysisTest, FormLinesNameTheFormsOfTheWordLeftByTheAnalysis) {
  // After a prefix or a reflexive ending the form line spells the word without them: an
  // estimated form keeps the headword's stress (читать: 3), a stored one has its record's.
  f->cbAnalForm->setChecked(true);
  f->cbConstNotForm->setChecked(false);
  const struct {
    const char* typed;
    const char* word;
    int stress;
    QString label;
  } cases[] = {
      {"перечитал", "читал", 3, "|(" + data::f_hen_name(f->st, 800) + ")"},  // prefix
      {"читался", "читал", 3, "|(" + data::f_hen_name(f->st, 800) + ")"},    // reflexive ending
      {"несся", "нес", 0, "|" + data::f_hen_name(f->st, 800)},               // stored form
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    f->eInput->setText(typed);
    ASSERT_EQ(f_word_anal(*f, typed, 0, 1).left(3), QStringLiteral("001")) << c.typed;
    const QString line =
        data::f_ru_html(QString::fromUtf8(c.word), c.stress, 0, 0, 0) + f->st.html.jp_span + c.label;
    EXPECT_TRUE(page().contains(line)) << c.typed << "\n" << page().toStdString();
  }
}

TEST_F(WordAnalysisTest, OneSpellingOfTwoStoredFormsIsOneLineWithTwoLabels) {
  // окна is the genitive singular and the nominative plural of окно, spelt and stressed alike.
  f->cbConstNotForm->setChecked(false);
  f->eInput->setText(QStringLiteral("окна"));
  ASSERT_EQ(f_word_anal(*f, QStringLiteral("окна"), 0, 1), QStringLiteral("00164"));
  const QString p = page();
  const QString spelling = data::f_ru_html(QStringLiteral("окна"), 2, 0, 0, 0) + f->st.html.jp_span;
  ASSERT_EQ(p.count(spelling), 1) << p.toStdString();
  const qsizetype from = p.indexOf(spelling) + spelling.size();
  const QString labels = p.mid(from, p.indexOf(QStringLiteral("</span>"), from) - from);
  EXPECT_TRUE(labels.startsWith(QStringLiteral("|") + data::f_hen_name(f->st, 10) + QStringLiteral("|")))
      << labels.toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("|") + data::f_hen_name(f->st, 17))) << labels.toStdString();
}

TEST_F(WordAnalysisTest, NotesOfARerunThatFindsNoSplitAreEmpty) {
  // The caller's kind says "prefix" and an earlier search left a form list: neither may turn
  // into a note when the word has no affix.
  f->analysis_kind = 33;
  f->st.scratch = {10, 0};
  EXPECT_EQ(f_affix_anal(*f, QStringLiteral("стол"), 1, 0, 0, {}), QString());
  EXPECT_EQ(f->analysis_kind, 33);
  f->analysis_kind = 72;
  EXPECT_EQ(f_affix_anal(*f, QStringLiteral("рыба"), 1, 0, 0, {}), QString());
}

TEST_F(WordAnalysisTest, EntryPageShowsNotesAndFormLinesOfAnInflectedWord) {
  f->cbAnalForm->setChecked(true);
  f->eInput->setText(QStringLiteral("перечитал"));
  ASSERT_EQ(f_word_anal(*f, QStringLiteral("перечитал"), 0, 1), QStringLiteral("001"));
  EXPECT_EQ(f_items(*f->lbWordSelect).first(), QStringLiteral("перечитать"));
  const QString p = page();
  EXPECT_TRUE(p.contains(QStringLiteral("<b>пере-</b>"))) << p.toStdString();
  EXPECT_TRUE(p.contains(QStringLiteral("&lt;接頭辞&gt;"))) << p.toStdString();

  // An estimated form is named in parentheses.
  f->eInput->setText(QStringLiteral("столов"));
  ASSERT_EQ(f_word_anal(*f, QStringLiteral("столов"), 0, 1), QStringLiteral("00132"));
  EXPECT_TRUE(page().contains(QStringLiteral("|(") + data::f_hen_name(f->st, 18) + QStringLiteral(")")))
      << page().toStdString();
}

}  // namespace
