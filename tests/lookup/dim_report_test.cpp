// The dimension report of the Russian lookup: with the maintenance switch and "dimension check"
// on, a search that builds the sample page appends one line per work array to Memo2.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <map>

#include "lookup/find_ru.h"
#include "lookup/sample_forms.h"
#include "lookup/text_tokens.h"
#include "lookup_fixture.h"
#include "platform/widgets.h"

namespace {

// The work arrays in report order, with their capacities.
const std::vector<std::pair<QString, int>> kArrays = {
    {"vn_ser", 1999},    {"ki_mid", 30},       {"i_mid_m", 950},  {"i_mid_m1", 1050},     {"vi_address", 950},
    {"vpi_tan", 250},    {"vpi_mid", 250},     {"vtanj", 250},    {"vtan", 250},          {"i_el", 251},
    {"vs_delim", 251},   {"i_hyph", 251},      {"g_el_s", 500},   {"g_i_hen", 500},       {"n_el_hen", 250},
    {"g_el_hen", 500},   {"g_hin4", 500},      {"h_el_s", 251},   {"i_mid_m1_chk", 1050}, {"i_mid_m1_s", 950},
    {"i_mid_m1_n", 950}, {"vmark_i_mid", 150}, {"gn_ser", 1999},  {"vgs_hen", 999},       {"gs_hen", 999},
    {"i_mid", 1999},     {"i_address", 1999},  {"vgi_tan", 1999}, {"vgi_mid", 1999},      {"gi_mid_m", 1999},
};

const QStringList kTokenFields = {"vpi_tan",  "vpi_mid", "vtanj",    "vtan",  "i_el",
                                  "vs_delim", "i_hyph",  "n_el_hen", "h_el_s"};
const QStringList kFormFields = {"g_el_s", "g_i_hen", "g_el_hen", "g_hin4"};

class DimReportTest : public lookup_testing::LookupTest {
 protected:
  TfMain& f_start_sample() {
    TfMain& f = f_start(lookup_testing::f_fixture_text(QStringLiteral("sample_page.txt")));
    f.st.user_dic_switch = 0;
    f.cbAnalForm->setChecked(true);
    return f;
  }
  static void s_switches(TfMain& f, bool mainte, bool dim) {
    (mainte ? f.rbMainte1 : f.rbMainte0)->setChecked(true);
    f.cb_dim_chk->setChecked(dim);
  }
  static QStringList f_memo_lines(TfMain& f) {
    return f.Memo2->toPlainText().split(QRegularExpression(QStringLiteral("\r?\n")));
  }
  // The report lines that follow `before` lines of Memo2, checked for order, format and capacity;
  // the highest count of each array by name.
  static std::map<QString, int> f_report(TfMain& f, int before) {
    const QStringList lines = f_memo_lines(f);
    std::map<QString, int> imax;
    EXPECT_EQ(lines.size(), before + static_cast<int>(kArrays.size()));
    if (lines.size() != before + static_cast<int>(kArrays.size())) return imax;
    const QRegularExpression form(QStringLiteral("^ (\\w+)_imax=(\\d+)\\((\\d+)\\)$"));
    for (std::size_t i = 0; i < kArrays.size(); ++i) {
      const QString& line = lines[before + static_cast<int>(i)];
      const QRegularExpressionMatch m = form.match(line);
      EXPECT_TRUE(m.hasMatch()) << line.toStdString();
      EXPECT_EQ(m.captured(1), kArrays[i].first) << line.toStdString();
      EXPECT_EQ(m.captured(3).toInt(), kArrays[i].second) << line.toStdString();
      imax[m.captured(1)] = m.captured(2).toInt();
    }
    return imax;
  }
};

TEST_F(DimReportTest, ASamplePageReportsEveryArrayInOrderWithTheCountsItUsed) {
  TfMain& f = f_start_sample();
  const QString text = QStringLiteral("в доме кот и новый дом");
  std::vector<RuToken> tokens = f_split_text(f.st, text);
  const int count = static_cast<int>(tokens.size());
  ASSERT_EQ(count, 6);
  s_hyphen_parts(f.st, tokens, count);
  const int entries = static_cast<int>(f_sample_forms(f, tokens, count).size());
  ASSERT_GT(entries, 0);

  s_switches(f, true, true);
  f.Memo2->setPlainText(QStringLiteral("kept"));
  s_find_ru(f, text);
  ASSERT_EQ(f.PageControl2->currentWidget(), f.ts_browser);
  EXPECT_EQ(f_memo_lines(f).front(), QStringLiteral("kept"));
  std::map<QString, int> imax = f_report(f, 1);
  for (const QString& name : kTokenFields) EXPECT_EQ(imax[name], count) << name.toStdString();
  for (const QString& name : kFormFields) EXPECT_EQ(imax[name], entries) << name.toStdString();
  // The phrase search: "в доме" begins phrase 202 (one candidate) and кот ends it; доме is a form
  // of дом, which both phrases hold, so pass 1 hits two phrases for it. Each word form here is a
  // form of one headword.
  EXPECT_EQ(imax["i_mid_m"], 1);
  EXPECT_EQ(imax["gn_ser"], 2);
  EXPECT_EQ(imax["gi_mid_m"], 2);
  EXPECT_EQ(imax["ki_mid"], 1);
  // Blocks for в, доме and кот (новый has no stored form, и is unknown, дом links to the line of
  // доме's headword): three anchors and three related words; of the two phrases that hold дом,
  // only "в доме" is made of words of the text.
  EXPECT_EQ(imax["vmark_i_mid"], 3);
  EXPECT_EQ(imax["i_mid_m1"], 3);
  EXPECT_EQ(imax["i_mid_m1_chk"], 3);
  EXPECT_EQ(imax["i_mid_m1_n"], 2);
  EXPECT_EQ(imax["i_mid_m1_s"], 1);
  EXPECT_GE(imax["vn_ser"], 2);
  EXPECT_EQ(imax["i_mid"], imax["vn_ser"]);
  EXPECT_EQ(imax["i_address"], imax["vn_ser"]);

  // The next search reports its own counts, behind the first report.
  s_find_ru(f, QStringLiteral("новый дом кот"));
  imax = f_report(f, 1 + static_cast<int>(kArrays.size()));
  EXPECT_EQ(imax["vtan"], 3);
  EXPECT_EQ(imax["vmark_i_mid"], 2);
}

TEST_F(DimReportTest, TheTokenTableCountsHyphenPartsAndTheSingleWordSplit) {
  TfMain& f = f_start_sample();
  s_switches(f, true, true);
  const struct {
    const char* text;
    int tokens;
  } cases[] = {
      // Three tokens, the unknown one cut into two parts behind them.
      {"кот и дом-кота", 5},
      // One word that nothing reads: its hyphen split gives two words.
      {"дом-кота", 2},
  };
  for (const auto& c : cases) {
    f.Memo2->clear();
    s_find_ru(f, QString::fromUtf8(c.text));
    std::map<QString, int> imax = f_report(f, 1);
    EXPECT_EQ(imax["vtan"], c.tokens) << c.text;
  }
}

TEST_F(DimReportTest, NothingIsWrittenWithASwitchOffOrWithoutASamplePage) {
  TfMain& f = f_start_sample();
  const struct {
    bool mainte;
    bool dim;
    const char* text;
  } cases[] = {
      {false, true, "кот в доме и новый дом"},
      {true, false, "кот в доме и новый дом"},
      {false, false, "кот в доме и новый дом"},
      {true, true, "кота"},       // a single word shown through the analysis
      {true, true, "новый дом"},  // a stored phrase
      {true, true, "1998"},       // the number page
      {true, true, "-"},          // no token
  };
  for (const auto& c : cases) {
    s_switches(f, c.mainte, c.dim);
    f.Memo2->setPlainText(QStringLiteral("kept"));
    s_find_ru(f, QString::fromUtf8(c.text));
    EXPECT_EQ(f.Memo2->toPlainText(), QStringLiteral("kept")) << c.text << " " << c.mainte << c.dim;
  }
}

}  // namespace
