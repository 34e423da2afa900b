// The numeral case tables of the word-forms window, chosen by the numeral kind, and their sizing.
#include "numbers/case_tables.h"

#include <QRegularExpression>

#include "numbers/num_results.h"
#include "numbers/numeral_words.h"
#include "numbers_fixture.h"
#include "wordforms/tf_henka.h"

namespace {

using numbers_testing::NumbersTest;

QString f_plain(const QString& html) {
  QString text = html;
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text.simplified();
}

// The text of each table cell (the label and form cells), markup removed.
QStringList f_cells(const QString& html) {
  QStringList cells;
  const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
  for (const auto& m : cell.globalMatch(html)) cells << f_plain(m.captured(1));
  return cells;
}

class CaseTables : public NumbersTest {
 protected:
  // The kind the page reading leaves, as the word-forms window finds it.
  QString f_tables(TfMain& f, const QString& integer, const QString& fraction) {
    f_num_words(f, integer, fraction, 1, 0, 0, 0);
    return f_num_tables(f, integer, fraction);
  }
};

TEST_F(CaseTables, RowIsItsLabelCellAndItsFormCell) {
  TfMain& f = f_start_numerals();
  const QString jp = f.st.html.jp_span;
  const QString ru = f.st.html.ru_span;
  f_num_words(f, "5", "", 1, 0, 1, 0);
  const QString genitive = f.num_results.words;
  EXPECT_EQ(f_case_row(f, 2, "<tr>", "生格", "5", "", 1, 0, 1, 0),
            "<tr><td width=90 colspan=2 align=center bgcolor=#C0C0C0>" + jp + "生格</span></td><td>" + ru +
                genitive + "</span></td></tr>");
  EXPECT_EQ(f_case_row(f, 1, "</td>", "対格", "5", "", 1, 1, kCaseSameAsNomGen, 0),
            "</td><td width=60 align=center bgcolor=#C0C0C0>" + jp + "対格</span></td><td>" + jp +
                " 主格/生格</span></td></tr>");
  // A refused number keeps its row with an empty cell.
  EXPECT_EQ(f_case_row(f, 1, "<tr>", "主格", "5x", "", 1, 0, 0, 0),
            "<tr><td width=60 align=center bgcolor=#C0C0C0>" + jp + "主格</span></td><td>" + ru +
                "</span></td></tr>");
}

TEST_F(CaseTables, KindOneGetsTheGenderTableWithAnimacyAndTheOrdinalTable) {
  TfMain& f = f_start_numerals();
  fHenka->resize(10, 10);
  const QString text = f_tables(f, "21", "");
  const QStringList cells = f_cells(text);
  // Masculine: header, six cases with the accusative split into inanimate and animate.
  EXPECT_EQ(cells.mid(0, 10), QStringList({"男性", "主格", "двадцать один", "生格", "двадцати одного", "与格",
                                           "двадцати одному", "対格", "不活", "двадцать один"}));
  EXPECT_EQ(cells.mid(10, 2), QStringList({"活動", "двадцати одного"}));
  EXPECT_EQ(text.count("rowspan=7"), 2);  // masculine and plural of the cardinal table
  EXPECT_TRUE(text.contains("21й<br>"));  // the ordinal table's caption
  EXPECT_TRUE(text.startsWith("<table border=1 width=100%>21<br>"));
  // The ordinal table: rowspan 6 in every group, the note in the masculine and plural accusative.
  const QString ordinal = text.mid(text.indexOf("</table><br>"));
  EXPECT_EQ(ordinal.count("rowspan=6"), 4);
  EXPECT_EQ(ordinal.count(" 主格/生格"), 2);
  EXPECT_TRUE(f_cells(ordinal).contains("двадцать первая"));

  const int font_size = f.st.html.font_size_text[0].toInt();
  EXPECT_EQ(fHenka->height(), static_cast<int>(54 * font_size * 1.95));
  EXPECT_EQ(fHenka->width(), 3 * font_size * 8);
}

TEST_F(CaseTables, TwoShowsTheAccusativeByGenderAndLoneTwoTheNote) {
  TfMain& f = f_start_numerals();
  const QStringList twenty_two = f_cells(f_tables(f, "22", ""));
  // Nominative group, genitive, dative, then the accusative group.
  EXPECT_EQ(twenty_two.mid(0, 11),
            QStringList({"主格", "男性", "двадцать два", "女性", "двадцать две", "中性", "двадцать два",
                         "生格", "двадцати двух", "与格", "двадцати двум"}));
  EXPECT_EQ(twenty_two.mid(11, 7),
            QStringList({"対格", "男性", "двадцать два", "女性", "двадцать две", "中性", "двадцать два"}));

  const QString two = f_tables(f, "2", "");
  const QString cardinal = two.left(two.indexOf("</table>"));
  EXPECT_EQ(cardinal.count(" 主格/生格"), 3);
}

TEST_F(CaseTables, OneColumnTablesAndDecimals) {
  TfMain& f = f_start_numerals();
  // Three alone: plural column with the note in the accusative.
  const QString three = f_tables(f, "3", "");
  EXPECT_EQ(f_cells(three.left(three.indexOf("</table>"))),
            QStringList({"主格", "три", "生格", "трёх", "与格", "трём", "対格", "主格/生格", "造格", "тремя",
                         "前置格", "трёх"}));
  // A decimal gets its column and no ordinal table.
  fHenka->resize(10, 10);
  const QString decimal = f_tables(f, "2", "5");
  EXPECT_EQ(decimal.count("<table"), 1);
  EXPECT_TRUE(decimal.startsWith("<table border=1 width=100%>2,5<br>"));
  EXPECT_TRUE(f_cells(decimal).contains("двух целых пяти десятых"));
  const int font_size = f.st.html.font_size_text[0].toInt();
  EXPECT_EQ(fHenka->height(), static_cast<int>(8 * font_size * 1.95));
  EXPECT_EQ(fHenka->width(), (2 + 2) * font_size * 8);
  // The window never shrinks.
  fHenka->resize(5000, 4000);
  f_tables(f, "21", "");
  EXPECT_EQ(fHenka->width(), 5000);
  EXPECT_EQ(fHenka->height(), 4000);
}

TEST_F(CaseTables, SignificantLengthAndFormLine) {
  EXPECT_EQ(f_num_siglen("", false), 0);
  EXPECT_EQ(f_num_siglen("1000", false), 2);
  EXPECT_EQ(f_num_siglen("1234", false), 5);
  EXPECT_EQ(f_num_siglen("000", false), 1);
  EXPECT_EQ(f_num_siglen("0012", true), 3);
  EXPECT_EQ(f_num_siglen("0012", false), 5);

  TfMain& f = f_start_numerals();
  const QString jp = f.st.html.jp_span;
  f_num_words(f, "21", "", 1, 1, 0, 0);
  const QString first = f.num_results.words;
  EXPECT_EQ(f_num_line(f, "21", false, 1, 1, 0, ""), "21й<br>" + first + jp + "</span><br>");
  EXPECT_EQ(f_num_line(f, "21", true, 1, 1, 0, "x"), first + jp + "x</span><br>");
  EXPECT_EQ(f_num_line(f, "2a", false, 1, 1, 0, ""), "");
}

}  // namespace
