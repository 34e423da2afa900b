// The noun declension table: cells, person-marked pronouns, the fixed prepositional forms,
// widths and the window size.
#include "wordforms/noun_table.h"

#include <QRegularExpression>

#include "data/ru_markup.h"
#include "wordforms/henka_dispatch.h"
#include "wordforms_fixture.h"

namespace {

using wordforms_testing::FormsTest;

// The text of every form cell (the cells after the heading column), row by row.
QStringList f_form_cells(const QString& page) {
  QStringList cells;
  const QRegularExpression cell(
      QStringLiteral("<td width=\\d+>(<p class=MsoNormal>(?!<span lang=JP).*?)</p></td>"));
  for (const auto& m : cell.globalMatch(page)) cells << m.captured(1);
  return cells;
}

class NounTable : public FormsTest {};

TEST_F(NounTable, NounPageMatchesItsGoldenFile) {
  s_entry("12", 100);
  f_henka_show(*fHenka);
  s_expect_golden("noun.htm");
  EXPECT_EQ(fHenka->WebBrowser1->current_path(), f_page_path());
}

TEST_F(NounTable, NoStoredFormsGiveAbsenceMarksAtTheMinimumWidths) {
  fHenka->resize(10, 10);
  const QString page = f_henka_noun(*f, 555, 0);
  EXPECT_EQ(page.count("&nbsp;-----"), 12);
  EXPECT_TRUE(page.startsWith(f->st.html.page_head +
                              "<table border=1 width=168><tr><td width=56 bgcolor=#C0C0C0>" +
                              f_heading("&nbsp;格") + "</td>"));
  EXPECT_TRUE(page.endsWith("</table></body></html>"));
  EXPECT_EQ(fHenka->width(), 248);
  EXPECT_EQ(fHenka->height(), 258);
  EXPECT_EQ(fHenka->b_close->x(), 248 - 59);
}

TEST_F(NounTable, TwoVariantsWidenTheirColumn) {
  // книгой, книгою: 6 + 2 + 6 = 14 characters, a column of 15; the plural's widest cell is
  // the absence mark and книгам, 4 + 2 + 6, a column of 13.
  const QString page = f_henka_noun(*f, 100, 0);
  EXPECT_TRUE(page.contains("<td width=120 bgcolor=#C0C0C0>" + f_heading("&nbsp;単数")));
  EXPECT_EQ(fHenka->width(), (7 + 15 + 13) * 8 + 80);
}

TEST_F(NounTable, PersonalPronounsReadPersonMarkedForms) {
  const QStringList cells = f_form_cells(f_henka_noun(*f, 61019, 0));
  ASSERT_EQ(cells.size(), 12);
  // Cells alternate singular, plural by row.
  EXPECT_EQ(cells[0], "<p class=MsoNormal>" + data::f_ru_html("я", 0, 0, 0, 0));
  EXPECT_EQ(cells[1], "<p class=MsoNormal>" + data::f_ru_html("мы", 0, 0, 0, 0));
  EXPECT_EQ(cells[2], "<p class=MsoNormal>" + data::f_ru_html("меня", 4, 0, 0, 0));
  EXPECT_EQ(cells[3], "<p class=MsoNormal>&nbsp;-----");
}

TEST_F(NounTable, NegativePronounsGetTheirFixedPrepositionalUnlessOneIsStored) {
  const struct {
    int mid;
    QString html;
  } cases[] = {
      {27649, "н<span style='color:red'>е</span> о к<span style='color:blue'>о</span>м"},
      {28888, "ни о ч<span style='color:red'>ё</span>м"},
      {28643, data::f_ru_html("не о ком", 2, 0, 0, 1)},  // the stored form wins, with the mask
      {28832, data::f_ru_html("ни о ком", 7, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    const QStringList cells = f_form_cells(f_henka_noun(*f, c.mid, 1));
    ASSERT_EQ(cells.size(), 12) << c.mid;
    EXPECT_EQ(cells[10], "<p class=MsoNormal>" + c.html) << c.mid;
  }
}

TEST_F(NounTable, TheWindowFollowsTheScale) {
  f->rbDisplayScale1->setChecked(true);
  f->ud_font_size->set_position(12);
  f_henka_noun(*f, 555, 0);
  EXPECT_EQ(fHenka->height(), 312);
}

}  // namespace
